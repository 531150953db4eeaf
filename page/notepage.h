#pragma once

#include <QColor>
#include <QString>

class MainWindow;

// Showing the selected note on the page and writing the page back into its note.
// The page belongs to one note, the current record; whatever the outline selection does in between,
// the page is only ever written into that note's row.
namespace page {

inline const QString savedText = QStringLiteral("OK. Note Saved.");
inline const QString createdText = QStringLiteral("CREATE - OK. Note Saved");
inline const QString saveFailedText = QStringLiteral("SAVE ERROR! Note NOT saved.");

void showNote(MainWindow &window);
// ref 0 saves the page's note, any other value the note of that ID. False when nothing was stored.
bool saveNote(MainWindow &window, int ref);
// Before the page is replaced or emptied, its unsaved edits go into their own note.
// False when they could not be stored; the page then stays as it is.
bool savePendingEdits(MainWindow &window);
// Empties the editor; the page then belongs to no note.
void clearPage(MainWindow &window);
void setEditorColors(MainWindow &window, const QColor &text, const QColor &background);
// Puts text into the editor as the program, not as typing.
void setPageText(MainWindow &window, const QString &text);

// The toolbar toggle between the rendered page and the source in the editor.
void switchTextHtml(MainWindow &window);

void onEditorChanged(MainWindow &window);
// Marks the page modified as the user's edit of its note; nothing while the page belongs to no note.
void noteEdited(MainWindow &window);
void onEditorFocusLost(MainWindow &window);

} // namespace page
