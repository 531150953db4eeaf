#pragma once

#include "base/defaults.h"

#include <QColor>
#include <QString>

namespace store {
class Notebook;
}

// The search over the open outline: which notes match the typed text, and their highlight.
namespace search {

inline const QColor highlightColor = base::SearchMarkColor;
inline const QColor clearedColor{255, 255, 255};

// Highlights the notes whose title or text matches and returns how many matched,
// or -1 when the typed text is no valid pattern.
int highlightMatchingNotes(store::Notebook &notebook, const QString &typed);
void clearHighlight(store::Notebook &notebook);
// The status text after a search that found count notes.
QString occurrenceText(const QString &typed, int count);

} // namespace search
