#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

class QTextDocument;

// Small rules of the note page: time stamps, the HTML test and colours kept as integers.
namespace base {

// "%yyyy%mm%dd_%hh%ii%ss", as Date_C and Date_M hold it.
QString timeStamp(const QDateTime &now);
// The time a stamp of timeStamp() names; invalid when it names none.
QDateTime timeOfStamp(const QString &stamp);
// "%yyyy%mm%dd_%hh%ii", as backup names use it.
QString minuteStamp(const QDateTime &now);
// "%yyyy%mm%dd", as the version check's day.
QString dayStamp(const QDateTime &now);
// 20190404_153045 shown as 2019/04/04 15:30:45; pieces past the end of a short stamp are empty.
QString displayStamp(const QString &stamp);

// The text as an editor's document holds it: CR LF, CR, LF and U+2029 each become one LF, and a byte
// order mark at the start is left out (the document would drop it).
QString editorText(const QString &stored);
// The text of an editor's document, its blocks joined by LF, every other character as it stands.
QString documentText(const QTextDocument &document);
// The stored text with the edits that turned editorText(stored) into edited: untouched lines keep
// their line breaks byte for byte; new breaks take the stored text's first kind of CR LF, CR or LF
// (LF when it has none); a byte order mark at the start stays there.
QString mergeEdits(const QString &stored, const QString &edited);

// Whether the text holds more than limit characters in a row with no white space between them: wrapped at
// word boundaries first, such a run takes the toolkit's layout time that grows with its square.
bool hasUnbrokenRun(QStringView text, qsizetype limit);
// The longest run that still wraps at word boundaries in the editor; longer ones make it wrap anywhere.
inline constexpr qsizetype wordWrapRunLimit = 2000;

// The kinds of notes: a note whose text's first line, upper-cased, reads "<HTML>" is shown rendered; every
// other note is plain text.
enum class NoteKind { Plain, Html };
NoteKind noteKind(const QString &text);
// The same for a text as it is stored (UTF-8), looking at its first bytes only: nothing is decoded.
NoteKind noteKind(QByteArrayView utf8);

} // namespace base
