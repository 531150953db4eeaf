#pragma once

#include <array>

// Every command of the menus, toolbar, keys and outline popup, by its number, and the operation each runs.
namespace app {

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
    int command; // 0 marks a separator
    Place place;
    const char *objectName;
    const char *text; // the item text, or the tooltip of a toolbar button
    int image;        // catalogue number, 0 for none
    bool toggle;
};

// In the order the menus, the toolbar and the popup show them.
inline constexpr std::array<CommandEntry, 69> commandTable = {{
    {1, Place::FileMenu, "FileNew", "Ne&w...", 5, false},
    {2, Place::FileMenu, "FileOpen", "&Open...", 32, false},
    {3, Place::FileMenu, "FileClose", "&Close", 33, false},
    {4, Place::FileMenu, "FileRename", "Rename...", 21, false},
    {5, Place::FileMenu, "FileBackup", "Create &Backup", 25, false},
    {0, Place::FileMenu, nullptr, nullptr, 0, false},
    {6, Place::FileMenu, "FileRecent1", "1.", 0, false},
    {7, Place::FileMenu, "FileRecent2", "2.", 0, false},
    {8, Place::FileMenu, "FileRecent3", "3.", 0, false},
    {9, Place::FileMenu, "FileRecent4", "4.", 0, false},
    {10, Place::FileMenu, "FileRecent5", "5.", 0, false},
    {11, Place::FileMenu, "FileRecent6", "6.", 0, false},
    {0, Place::FileMenu, nullptr, nullptr, 0, false},
    {12, Place::FileMenu, "FileQuit", "&Quit\tControl + Q", 19, false},
    {13, Place::EditMenu, "EditFont", "Font Name and Size", 16, false},
    {14, Place::EditMenu, "EditForeground", "Foreground Color", 26, false},
    {15, Place::EditMenu, "EditBackground", "Backgound Color", 17, false},
    {16, Place::EditMenu, "EditResetColors", "Reset Colors", 27, false},
    {17, Place::EditMenu, "EditConfiguration", "Configuration (Edit INI)", 22, false},
    {18, Place::HelpMenu, "HelpWebSite", "Open WebSite", 20, false},
    {19, Place::HelpMenu, "HelpCheckVersion", "Check Version", 30, false},
    {20, Place::HelpMenu, "HelpEmail", "Email Author", 28, false},
    {0, Place::HelpMenu, nullptr, nullptr, 0, false},
    {21, Place::HelpMenu, "HelpAbout", "About...", 18, false},
    {22, Place::Toolbar, "ToolNewDatabase", "NEw Database", 5, false},
    {23, Place::Toolbar, "ToolOpenDatabase", "Open DataBase File", 32, false},
    {24, Place::Toolbar, "ToolCloseDatabase", "Close Database (Disconnect)", 33, false},
    {0, Place::Toolbar, nullptr, nullptr, 0, false},
    {25, Place::Toolbar, "ToolNewNote", "New Note - F3", 34, false},
    {26, Place::Toolbar, "ToolDeleteNote", "Delete Note", 23, false},
    {27, Place::Toolbar, "ToolRenameNote", "Rename Note", 31, false},
    {28, Place::Toolbar, "ToolMoveUp", "Move Up", 7, false},
    {29, Place::Toolbar, "ToolMoveDown", "Move Down", 8, false},
    {30, Place::Toolbar, "ToolMoveLeft", "Move Left", 9, false},
    {31, Place::Toolbar, "ToolMoveRight", "Move Right", 10, false},
    {32, Place::Toolbar, "ToolExpandAll", "Expand all trees", 11, false},
    {33, Place::Toolbar, "ToolCollapseAll", "Collapse all trees", 12, false},
    {0, Place::Toolbar, nullptr, nullptr, 0, false},
    {34, Place::Toolbar, "ToolSearch", "Search (CTRL+F)", 13, false},
    {35, Place::Toolbar, "ToolClearSearch", "Clear Search", 14, false},
    {0, Place::Toolbar, nullptr, nullptr, 0, false},
    {36, Place::Toolbar, "ToolClipboardEditor", "Edit Clipboard Content", 35, false},
    {37, Place::Toolbar, "ToolPasteAtEnd", "Paste Clipboard at end", 24, false},
    {38, Place::Toolbar, "ToolCopyAll", "Copy all Text to Clipboard", 36, false},
    {0, Place::Toolbar, nullptr, nullptr, 0, false},
    {39, Place::Toolbar, "ToolSetFont", "Set Font", 16, false},
    {40, Place::Toolbar, "ToolBullet", "Bullet point", 37, false},
    {41, Place::Toolbar, "ToolTextColor", "Text Color", 26, false},
    {42, Place::Toolbar, "ToolBackgroundColor", "Background Color", 17, false},
    {43, Place::Toolbar, "ToolResetColors", "Reset Colors", 27, false},
    {44, Place::Toolbar, "ToolWordWrap", "Word Wrap", 29, true},
    {45, Place::Toolbar, "ToolSwitchTextHtml", "Switch Text / HTML source", 38, true},
    {0, Place::Toolbar, nullptr, nullptr, 0, false},
    {46, Place::Toolbar, "ToolOnTop", "On Top", 15, true},
    {47, Place::Toolbar, "ToolSaveNote", "Save Note - F5 or Shift+Return", 6, false},
    {48, Place::Key, "KeyRename", "F2", 0, false},
    {49, Place::Key, "KeyAdd", "F3", 0, false},
    {50, Place::Key, "KeySave", "F4 F5 Ctrl+S Shift+Return", 0, false},
    {55, Place::Popup, "PopupAdd", "Add", 0, false},
    {56, Place::Popup, "PopupRename", "Rename", 0, false},
    {57, Place::Popup, "PopupTitleColor", "Color of Title", 0, false},
    {58, Place::Popup, "PopupChangeIcon", "Change Icon", 0, false},
    {0, Place::Popup, nullptr, nullptr, 0, false},
    {59, Place::Popup, "PopupMoveRight", "Move to Right", 0, false},
    {60, Place::Popup, "PopupMoveLeft", "Move to Left", 0, false},
    {0, Place::Popup, nullptr, nullptr, 0, false},
    {61, Place::Popup, "PopupDelete", "Delete", 0, false},
}};

// The operation a command number runs; numbers without one (4, 13 and any unknown) run nothing.
constexpr Operation operationFor(int command)
{
    switch (command) {
    case 1: case 22: return Operation::NewDatabase;
    case 2: case 23: return Operation::OpenDatabaseFile;
    case 3: case 24: return Operation::DisconnectDatabase;
    case 5: return Operation::CreateBackup;
    case 6: case 7: case 8: case 9: case 10: case 11: return Operation::OpenRecentFile;
    case 12: return Operation::QuitApplication;
    case 14: case 41: return Operation::SetNoteTextColor;
    case 15: case 42: return Operation::SetNoteBackColor;
    case 16: case 43: return Operation::ResetNoteColors;
    case 17: return Operation::EditSettingsFile;
    case 18: return Operation::OpenWebSite;
    case 19: return Operation::CheckVersion;
    case 20: return Operation::EmailAuthor;
    case 21: return Operation::OpenAboutWindow;
    case 25: case 49: case 55: return Operation::AddNote;
    case 26: case 61: return Operation::DeleteNote;
    case 27: case 48: case 56: return Operation::RenameNote;
    case 28: return Operation::MoveUp;
    case 29: return Operation::MoveDown;
    case 30: case 60: return Operation::MoveLeft;
    case 31: case 59: return Operation::MoveRight;
    case 32: return Operation::ExpandAll;
    case 33: return Operation::CollapseAll;
    case 34: return Operation::FindNotes;
    case 35: return Operation::ClearSearchHighlight;
    case 36: return Operation::OpenClipboardEditor;
    case 37: return Operation::PasteAtEnd;
    case 38: return Operation::CopyAllText;
    case 39: return Operation::SetNoteFont;
    case 40: return Operation::AppendBullet;
    case 44: return Operation::ToggleWordWrap;
    case 45: return Operation::SwitchTextHtml;
    case 46: return Operation::ToggleOnTop;
    case 47: case 50: return Operation::SaveNote;
    case 57: return Operation::SetTitleColor;
    case 58: return Operation::OpenIconChooser;
    default: return Operation::None;
    }
}

} // namespace app
