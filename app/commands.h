#pragma once

#include "base/images.h"

class MainWindow;

// Every command of the menus, toolbar, keys and outline popup by its fixed number; the table of what each
// offers and runs is app/commandtable.h.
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
    // The program's own commands, beyond the ones above: the Tools menu and its keys.
    ToolsUndo = 100,
    ToolsRedo = 101,
    KeyUndo = 102,
    KeyRedo = 103,
    ToolsDeletedNotes = 104,
    ToolsGoToNote = 105,
    ToolsFindReplace = 106,
    KeyNextMatch = 107,
    KeyPreviousMatch = 108,
    ToolsExportFolder = 109,
    ToolsExportHtml = 110,
    ToolsExportPdf = 111,
    ToolsImportFolder = 112,
    ToolsDeleteBranch = 113,
    ToolsMoveBranchUp = 114,
    ToolsMoveBranchDown = 115,
    ToolsMoveBranchLeft = 116,
    ToolsMoveBranchRight = 117,
    ToolsCutBranch = 118,
    ToolsPasteBranchAfter = 119,
    ToolsPasteBranchUnder = 120,
    ToolsDuplicateBranch = 121,
    ToolsSortSubNotes = 122,
    ToolsNextMatch = 123,
    ToolsPreviousMatch = 124,
    ToolsNoteHistory = 125,
    // Keys of the outline that users try first.
    KeyShowNote = 126,
    KeyDeleteNote = 127,
    KeyDeleteBranch = 128,
    ToolsHelp = 129,
};

// Where a command is offered.
// Key: keys wherever the window has the keyboard; OutlineKey: keys only while the outline has it, so that
// the editor keeps the same keys for itself.
enum class Place { FileMenu, EditMenu, ToolsMenu, HelpMenu, Toolbar, Popup, Key, OutlineKey };

// What a command is given when it runs: which command it is, and the note selected when it was given
// (a right click selects first).
struct CommandCall
{
    Command command;
    int target;
};

struct CommandEntry
{
    Command command;
    Place place;
    const char *objectName;
    const char *text; // the item text, or the tooltip of a toolbar button
    Image image;
    bool toggle;
    const char *keys; // key sequences that run it before the focused widget sees them, "; " between
    // What it runs; nothing for a command offered without a handler.
    void (*run)(MainWindow &window, const CommandCall &call);
    // Its keys act only while the outline has the keyboard, so that the editor keeps the same keys.
    bool outlineKeys = false;
};

} // namespace app
