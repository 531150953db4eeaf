#pragma once

#include "base/colors.h"

#include <QColor>
#include <QString>

// The program's defaults, each stated once: the faces and sizes of its fonts, its colours, what the settings file
// holds when it is made, and the limits of what it keeps.
namespace base {

// The face the program's monospaced texts use (the outline, a note without a font of its own, the clipboard
// editor), and the face of its labels.
inline const QString MonospaceFace = QStringLiteral("Consolas");
inline const QString LabelFace = QStringLiteral("Verdana");
// A note without a font of its own is shown in this size of the monospaced face.
constexpr int NoteFontSize = 10;
// The editor's face when the settings file names none; the file the program makes names the monospaced face.
inline const QString EditorFaceWithoutSetting = LabelFace;

// A note's text and back colour where its row holds none.
constexpr int DefaultNoteTextColor = rgb(0, 64, 128);
constexpr int DefaultNoteBackColor = rgb(255, 255, 215);
// The editor's colours before a note is shown.
constexpr int EditorTextColor = 0;
constexpr int EditorBackColor = rgb(255, 255, 200);
// The colour that marks what the search found: the outline's items and the words in a note.
inline const QColor SearchMarkColor{169, 236, 9};

// The window's place before the settings file tells one.
constexpr int WindowX = 100;
constexpr int WindowY = 100;
constexpr int WindowWidth = 700;
constexpr int WindowHeight = 500;
// The day of the last version check when none was made yet.
inline const QString NeverCheckedDay = QStringLiteral("00000000");
// How many recent files the File menu keeps.
constexpr int RecentFileCount = 6;

} // namespace base
