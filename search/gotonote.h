#pragma once

#include "store/noterecord.h"

#include <QString>

#include <vector>

// Reaching a note by its title: the typed words, in any order, each a part of the title, with accents and case
// not mattering ("cafe" finds "Café"), as the search treats letters.
namespace search {

class TitleFinder
{
public:
    // The titles are folded once, here; the finder then answers each keystroke from them.
    explicit TitleFinder(const NotesByPosition &notes);

    int count() const { return int(m_folded.size()); }
    // The positions of the matching notes, at most limit of them: the recent ones first (as given, most recent
    // first), then the others in outline order. Nothing typed matches every note.
    std::vector<int> find(const QString &typed, const std::vector<int> &recent, size_t limit) const;

private:
    std::vector<QString> m_folded;
};

} // namespace search
