#pragma once

#include "base/images.h"


// Every command of the menus, toolbar, keys and outline popup: its fixed number, where it is offered,
// its item, picture, keys and the operation it runs.
namespace app {

// Commands by their fixed numbers; 0 marks a separator in the table.
enum class Command {
    Separator = 0,
    FileNew = 1,
    FileOpen = 2,
    FileClose = 3,
    FileRename = 4,
    FileBackup = 5,
    FileRecent1 = 6,
    FileRecent2 = 7,
    FileRecent3 = 8,
    FileRecent4 = 9,
    FileRecent5 = 10,
    FileRecent6 = 11,
    FileQuit = 12,
    EditFont = 13,
    EditForeground = 14,
    EditBackground = 15,
    EditResetColors = 16,
    EditConfiguration = 17,
    HelpWebSite = 18,
    HelpCheckVersion = 19,
    HelpEmail = 20,
    HelpAbout = 21,
    ToolNewDatabase = 22,
    ToolOpenDatabase = 23,
    ToolCloseDatabase = 24,
    ToolNewNote = 25,
    ToolDeleteNote = 26,
    ToolRenameNote = 27,
    ToolMoveUp = 28,
    ToolMoveDown = 29,
    ToolMoveLeft = 30,
    ToolMoveRight = 31,
    ToolExpandAll = 32,
    ToolCollapseAll = 33,
    ToolSearch = 34,
    ToolClearSearch = 35,
    ToolClipboardEditor = 36,
    ToolPasteAtEnd = 37,
    ToolCopyAll = 38,
    ToolSetFont = 39,
    ToolBullet = 40,
    ToolTextColor = 41,
    ToolBackgroundColor = 42,
    ToolResetColors = 43,
    ToolWordWrap = 44,
    ToolSwitchTextHtml = 45,
    ToolOnTop = 46,
    ToolSaveNote = 47,
    KeyRename = 48,
    KeyAdd = 49,
    KeySave = 50,
    PopupAdd = 55,
    PopupRename = 56,
    PopupTitleColor = 57,
    PopupChangeIcon = 58,
    PopupMoveRight = 59,
    PopupMoveLeft = 60,
    PopupDelete = 61,
};

enum class Operation {
    None,
    NewDatabase,
    OpenDatabaseFile,
    DisconnectDatabase,
    CreateBackup,
    OpenRecentFile,
    QuitApplication,
    SetNoteTextColor,
    SetNoteBackColor,
    ResetNoteColors,
    EditSettingsFile,
    OpenWebSite,
    CheckVersion,
    EmailAuthor,
    OpenAboutWindow,
    AddNote,
    DeleteNote,
    RenameNote,
    MoveUp,
    MoveDown,
    MoveLeft,
    MoveRight,
    ExpandAll,
    CollapseAll,
    FindNotes,
    ClearSearchHighlight,
    OpenClipboardEditor,
    PasteAtEnd,
    CopyAllText,
    SetNoteFont,
    AppendBullet,
    ToggleWordWrap,
    SwitchTextHtml,
    ToggleOnTop,
    SaveNote,
    SetTitleColor,
    OpenIconChooser,
};

// Where a command is offered.
enum class Place { FileMenu, EditMenu, HelpMenu, Toolbar, Popup, Key };

struct CommandEntry
{
    Command command;
    Place place;
    const char *objectName;
    const char *text; // the item text, or the tooltip of a toolbar button
    Image image;
    bool toggle;
    Operation operation; // None: offered, but runs nothing
    const char *keys;    // key sequences that run it before the focused widget sees them, "; " between
};

// In the order the menus, the toolbar and the popup show them.
inline constexpr CommandEntry commandTable[] = {
    {Command::FileNew, Place::FileMenu, "FileNew", "Ne&w...", Image::NewDatabase, false, Operation::NewDatabase, nullptr},
    {Command::FileOpen, Place::FileMenu, "FileOpen", "&Open...", Image::OpenDatabase, false, Operation::OpenDatabaseFile, nullptr},
    {Command::FileClose, Place::FileMenu, "FileClose", "&Close", Image::CloseDatabase, false, Operation::DisconnectDatabase, nullptr},
    {Command::FileRename, Place::FileMenu, "FileRename", "Rename...", Image::RenameFile, false, Operation::None, nullptr},
    {Command::FileBackup, Place::FileMenu, "FileBackup", "Create &Backup", Image::Backup, false, Operation::CreateBackup, nullptr},
    {Command::Separator, Place::FileMenu, nullptr, nullptr, Image::None, false, Operation::None, nullptr},
    {Command::FileRecent1, Place::FileMenu, "FileRecent1", "1.", Image::None, false, Operation::OpenRecentFile, nullptr},
    {Command::FileRecent2, Place::FileMenu, "FileRecent2", "2.", Image::None, false, Operation::OpenRecentFile, nullptr},
    {Command::FileRecent3, Place::FileMenu, "FileRecent3", "3.", Image::None, false, Operation::OpenRecentFile, nullptr},
    {Command::FileRecent4, Place::FileMenu, "FileRecent4", "4.", Image::None, false, Operation::OpenRecentFile, nullptr},
    {Command::FileRecent5, Place::FileMenu, "FileRecent5", "5.", Image::None, false, Operation::OpenRecentFile, nullptr},
    {Command::FileRecent6, Place::FileMenu, "FileRecent6", "6.", Image::None, false, Operation::OpenRecentFile, nullptr},
    {Command::Separator, Place::FileMenu, nullptr, nullptr, Image::None, false, Operation::None, nullptr},
    {Command::FileQuit, Place::FileMenu, "FileQuit", "&Quit\tControl + Q", Image::Quit, false, Operation::QuitApplication, "Ctrl+Q"},
    {Command::EditFont, Place::EditMenu, "EditFont", "Font Name and Size", Image::Font, false, Operation::None, nullptr},
    {Command::EditForeground, Place::EditMenu, "EditForeground", "Foreground Color", Image::TextColor, false, Operation::SetNoteTextColor, nullptr},
    {Command::EditBackground, Place::EditMenu, "EditBackground", "Backgound Color", Image::BackColor, false, Operation::SetNoteBackColor, nullptr},
    {Command::EditResetColors, Place::EditMenu, "EditResetColors", "Reset Colors", Image::ResetColors, false, Operation::ResetNoteColors, nullptr},
    {Command::EditConfiguration, Place::EditMenu, "EditConfiguration", "Configuration (Edit INI)", Image::Configuration, false, Operation::EditSettingsFile, nullptr},
    {Command::HelpWebSite, Place::HelpMenu, "HelpWebSite", "Open WebSite", Image::WebSite, false, Operation::OpenWebSite, nullptr},
    {Command::HelpCheckVersion, Place::HelpMenu, "HelpCheckVersion", "Check Version", Image::CheckVersion, false, Operation::CheckVersion, nullptr},
    {Command::HelpEmail, Place::HelpMenu, "HelpEmail", "Email Author", Image::Email, false, Operation::EmailAuthor, nullptr},
    {Command::Separator, Place::HelpMenu, nullptr, nullptr, Image::None, false, Operation::None, nullptr},
    {Command::HelpAbout, Place::HelpMenu, "HelpAbout", "About...", Image::About, false, Operation::OpenAboutWindow, nullptr},
    {Command::ToolNewDatabase, Place::Toolbar, "ToolNewDatabase", "NEw Database", Image::NewDatabase, false, Operation::NewDatabase, nullptr},
    {Command::ToolOpenDatabase, Place::Toolbar, "ToolOpenDatabase", "Open DataBase File", Image::OpenDatabase, false, Operation::OpenDatabaseFile, nullptr},
    {Command::ToolCloseDatabase, Place::Toolbar, "ToolCloseDatabase", "Close Database (Disconnect)", Image::CloseDatabase, false, Operation::DisconnectDatabase, nullptr},
    {Command::Separator, Place::Toolbar, nullptr, nullptr, Image::None, false, Operation::None, nullptr},
    {Command::ToolNewNote, Place::Toolbar, "ToolNewNote", "New Note - F3", Image::NewNote, false, Operation::AddNote, nullptr},
    {Command::ToolDeleteNote, Place::Toolbar, "ToolDeleteNote", "Delete Note", Image::DeleteNote, false, Operation::DeleteNote, nullptr},
    {Command::ToolRenameNote, Place::Toolbar, "ToolRenameNote", "Rename Note", Image::RenameNote, false, Operation::RenameNote, nullptr},
    {Command::ToolMoveUp, Place::Toolbar, "ToolMoveUp", "Move Up", Image::MoveUp, false, Operation::MoveUp, nullptr},
    {Command::ToolMoveDown, Place::Toolbar, "ToolMoveDown", "Move Down", Image::MoveDown, false, Operation::MoveDown, nullptr},
    {Command::ToolMoveLeft, Place::Toolbar, "ToolMoveLeft", "Move Left", Image::MoveLeft, false, Operation::MoveLeft, nullptr},
    {Command::ToolMoveRight, Place::Toolbar, "ToolMoveRight", "Move Right", Image::MoveRight, false, Operation::MoveRight, nullptr},
    {Command::ToolExpandAll, Place::Toolbar, "ToolExpandAll", "Expand all trees", Image::ExpandAll, false, Operation::ExpandAll, nullptr},
    {Command::ToolCollapseAll, Place::Toolbar, "ToolCollapseAll", "Collapse all trees", Image::CollapseAll, false, Operation::CollapseAll, nullptr},
    {Command::Separator, Place::Toolbar, nullptr, nullptr, Image::None, false, Operation::None, nullptr},
    {Command::ToolSearch, Place::Toolbar, "ToolSearch", "Search (CTRL+F)", Image::Search, false, Operation::FindNotes, "Ctrl+F"},
    {Command::ToolClearSearch, Place::Toolbar, "ToolClearSearch", "Clear Search", Image::ClearSearch, false, Operation::ClearSearchHighlight, nullptr},
    {Command::Separator, Place::Toolbar, nullptr, nullptr, Image::None, false, Operation::None, nullptr},
    {Command::ToolClipboardEditor, Place::Toolbar, "ToolClipboardEditor", "Edit Clipboard Content", Image::ClipboardEditor, false, Operation::OpenClipboardEditor, nullptr},
    {Command::ToolPasteAtEnd, Place::Toolbar, "ToolPasteAtEnd", "Paste Clipboard at end", Image::PasteAtEnd, false, Operation::PasteAtEnd, nullptr},
    {Command::ToolCopyAll, Place::Toolbar, "ToolCopyAll", "Copy all Text to Clipboard", Image::CopyAll, false, Operation::CopyAllText, nullptr},
    {Command::Separator, Place::Toolbar, nullptr, nullptr, Image::None, false, Operation::None, nullptr},
    {Command::ToolSetFont, Place::Toolbar, "ToolSetFont", "Set Font", Image::Font, false, Operation::SetNoteFont, nullptr},
    {Command::ToolBullet, Place::Toolbar, "ToolBullet", "Bullet point", Image::Bullet, false, Operation::AppendBullet, nullptr},
    {Command::ToolTextColor, Place::Toolbar, "ToolTextColor", "Text Color", Image::TextColor, false, Operation::SetNoteTextColor, nullptr},
    {Command::ToolBackgroundColor, Place::Toolbar, "ToolBackgroundColor", "Background Color", Image::BackColor, false, Operation::SetNoteBackColor, nullptr},
    {Command::ToolResetColors, Place::Toolbar, "ToolResetColors", "Reset Colors", Image::ResetColors, false, Operation::ResetNoteColors, nullptr},
    {Command::ToolWordWrap, Place::Toolbar, "ToolWordWrap", "Word Wrap", Image::WordWrap, true, Operation::ToggleWordWrap, nullptr},
    {Command::ToolSwitchTextHtml, Place::Toolbar, "ToolSwitchTextHtml", "Switch Text / HTML source", Image::SwitchTextHtml, true, Operation::SwitchTextHtml, nullptr},
    {Command::Separator, Place::Toolbar, nullptr, nullptr, Image::None, false, Operation::None, nullptr},
    {Command::ToolOnTop, Place::Toolbar, "ToolOnTop", "On Top", Image::OnTop, true, Operation::ToggleOnTop, nullptr},
    {Command::ToolSaveNote, Place::Toolbar, "ToolSaveNote", "Save Note - F5 or Shift+Return", Image::SaveNote, false, Operation::SaveNote, nullptr},
    {Command::KeyRename, Place::Key, "KeyRename", "F2", Image::None, false, Operation::RenameNote, "F2"},
    {Command::KeyAdd, Place::Key, "KeyAdd", "F3", Image::None, false, Operation::AddNote, "F3"},
    {Command::KeySave, Place::Key, "KeySave", "F4 F5 Ctrl+S Shift+Return", Image::None, false, Operation::SaveNote, "F4; F5; Ctrl+S; Shift+Return; Shift+Enter"},
    {Command::PopupAdd, Place::Popup, "PopupAdd", "Add", Image::None, false, Operation::AddNote, nullptr},
    {Command::PopupRename, Place::Popup, "PopupRename", "Rename", Image::None, false, Operation::RenameNote, nullptr},
    {Command::PopupTitleColor, Place::Popup, "PopupTitleColor", "Color of Title", Image::None, false, Operation::SetTitleColor, nullptr},
    {Command::PopupChangeIcon, Place::Popup, "PopupChangeIcon", "Change Icon", Image::None, false, Operation::OpenIconChooser, nullptr},
    {Command::Separator, Place::Popup, nullptr, nullptr, Image::None, false, Operation::None, nullptr},
    {Command::PopupMoveRight, Place::Popup, "PopupMoveRight", "Move to Right", Image::None, false, Operation::MoveRight, nullptr},
    {Command::PopupMoveLeft, Place::Popup, "PopupMoveLeft", "Move to Left", Image::None, false, Operation::MoveLeft, nullptr},
    {Command::Separator, Place::Popup, nullptr, nullptr, Image::None, false, Operation::None, nullptr},
    {Command::PopupDelete, Place::Popup, "PopupDelete", "Delete", Image::None, false, Operation::DeleteNote, nullptr},
};

// The operation a command runs; commands without one (and unknown numbers) run nothing.
constexpr Operation operationFor(Command command)
{
    for (const CommandEntry &entry : commandTable) {
        if (entry.command == command && command != Command::Separator)
            return entry.operation;
    }
    return Operation::None;
}

} // namespace app
