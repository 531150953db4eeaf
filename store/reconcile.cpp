#include "store/reconcile.h"

#include "store/outlinemodel.h"

#include <QSet>

#include <algorithm>
#include <unordered_map>

namespace store {

std::array<int, 6> looksOf(const NoteRecord &record)
{
    return {record.Color_FG, record.Color_BG, record.Color_Title, record.Icon_Number, record.Font_Type,
            record.Font_Size};
}

RowComparison compareRows(const std::vector<KnownRow> &known, const LoadedRows &rows)
{
    RowComparison comparison;
    bool same = rows.size() == known.size();
    for (size_t k = 0; k < rows.size() && same; ++k) {
        const NoteRecord &row = rows[k];
        const KnownRow &was = known[k];
        same = row.ID == was.id && row.file.known == was.file.known && row.file.position == was.file.position &&
               row.file.level == was.file.level;
        if (row.file.state != was.file.state)
            comparison.states.push_back({was.position, was.id, row.file.state});
        if (comparison.selectedPosition < 0 && (row.file.state & OutlineModel::stateSelectedFlag)) {
            comparison.selectedPosition = was.position;
            comparison.selectedId = was.id;
        }
        if (same && (!sameText(row.Title, was.title) || !sameText(row.Full_Text, was.text) ||
                     looksOf(row) != was.looks || row.Font_Name != was.fontName)) {
            // Copies of their own: the texts read may lie in blocks that go with the read. A NULL stays null.
            NoteRecord fresh = row;
            if (!row.Title.isNull())
                fresh.Title = QString(row.Title.constData(), row.Title.size());
            if (!row.Full_Text.isNull())
                fresh.Full_Text = QByteArray(row.Full_Text.constData(), row.Full_Text.size());
            comparison.changed.push_back({was.position, std::move(fresh)});
        }
    }
    comparison.sameShape = same;
    return comparison;
}

std::vector<qint64> changedNotes(const std::vector<NoteState> &before, const std::vector<NoteState> &after)
{
    // Each note of after with its place among its siblings.
    std::unordered_map<qint64, std::pair<const NoteState *, size_t>> now;
    now.reserve(after.size());
    std::unordered_map<qint64, size_t> siblings;
    for (const NoteState &note : after)
        now.emplace(note.id, std::make_pair(&note, siblings[note.parent]++));
    std::vector<qint64> changed;
    // The notes still under their parent, by parent, with their places there now, in their old order.
    std::unordered_map<qint64, std::vector<std::pair<size_t, qint64>>> stayed;
    for (const NoteState &note : before) {
        const auto found = now.find(note.id);
        if (found == now.end() || !(*found->second.first == note))
            changed.push_back(note.id);
        else
            stayed[note.parent].emplace_back(found->second.second, note.id);
    }
    // Among siblings, the longest run whose order is kept stayed; the others moved.
    for (const auto &siblingsOfOne : stayed) {
        const std::vector<std::pair<size_t, qint64>> &notes = siblingsOfOne.second;
        std::vector<size_t> tails; // the index in notes of the smallest tail of each run length
        std::vector<size_t> previous(notes.size(), size_t(-1));
        for (size_t k = 0; k < notes.size(); ++k) {
            const auto at = std::lower_bound(tails.begin(), tails.end(), notes[k].first,
                                             [&](size_t t, size_t place) { return notes[t].first < place; });
            if (at != tails.begin())
                previous[k] = *(at - 1);
            if (at == tails.end())
                tails.push_back(k);
            else
                *at = k;
        }
        std::vector<bool> kept(notes.size(), false);
        for (size_t k = tails.empty() ? size_t(-1) : tails.back(); k != size_t(-1); k = previous[k])
            kept[k] = true;
        for (size_t k = 0; k < notes.size(); ++k) {
            if (!kept[k])
                changed.push_back(notes[k].second);
        }
    }
    return changed;
}

QString conflictTitle(const QString &title, const QDateTime &now, int maxLength)
{
    return QString(title + QStringLiteral(" (conflict ") + now.toString(QStringLiteral("yyyy/MM/dd hh:mm")) + u')')
        .left(maxLength);
}

} // namespace store
