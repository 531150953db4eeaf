#pragma once

// How many note icons there are (numbered 1 to NoteIconCount; a note's icon 0 or below shows the default note).
constexpr int NoteIconCount = 30;

// The pictures of the user interface by their fixed numbers.
enum class Image {
    None = 0,
    DefaultNote = 1,
    ModifiedBadge = 2,
    BlankBadge = 3,
    NoteIconStrip = 4,
    NewDatabase = 5,
    SaveNote = 6,
    MoveUp = 7,
    MoveDown = 8,
    MoveLeft = 9,
    MoveRight = 10,
    ExpandAll = 11,
    CollapseAll = 12,
    Search = 13,
    ClearSearch = 14,
    OnTop = 15,
    Font = 16,
    BackColor = 17,
    About = 18,
    Quit = 19,
    WebSite = 20,
    RenameFile = 21,
    Configuration = 22,
    DeleteNote = 23,
    PasteAtEnd = 24,
    Backup = 25,
    TextColor = 26,
    ResetColors = 27,
    Email = 28,
    WordWrap = 29,
    CheckVersion = 30,
    RenameNote = 31,
    OpenDatabase = 32,
    CloseDatabase = 33,
    NewNote = 34,
    ClipboardEditor = 35,
    CopyAll = 36,
    Bullet = 37,
    SwitchTextHtml = 38,
    Back = 39,
    Reload = 40,
    GoToUrl = 41,
    CancelLoad = 42,
    Compiler = 43,
    Program = 44,
    IconChart = 45,
};

// The fixed fonts by their numbers.
enum class FontRole {
    EditorStart = 0, // the editor's face from the settings file
    NoteDefault = 1, // the face of notes without one of their own
    Banner = 2,
    Outline = 3,
    HtmlAddress = 4,
    AboutTitle = 5,
    AboutCredits = 6,
    AboutVersion = 7,
    IconChooser = 8,
    ClipboardEditor = 9,
};
