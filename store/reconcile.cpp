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

namespace {

// A note still under its parent: the parent, its place among the siblings now, its ID.
struct Stayed
{
    qint64 parent;
    size_t place;
    qint64 id;
};

// Among siblings that stayed under their parent (in their old order), the longest run whose order is kept stayed;
// the others moved, and are added to moved.
void addMovedSiblings(const Stayed *siblings, size_t count, std::vector<qint64> &moved)
{
    std::vector<size_t> tails; // the index among the siblings of the smallest tail of each run length
    std::vector<size_t> previous(count, size_t(-1));
    for (size_t k = 0; k < count; ++k) {
        const auto at = std::lower_bound(tails.begin(), tails.end(), siblings[k].place,
                                         [&](size_t t, size_t place) { return siblings[t].place < place; });
        if (at != tails.begin())
            previous[k] = *(at - 1);
        if (at == tails.end())
            tails.push_back(k);
        else
            *at = k;
    }
    std::vector<bool> kept(count, false);
    for (size_t k = tails.empty() ? size_t(-1) : tails.back(); k != size_t(-1); k = previous[k])
        kept[k] = true;
    for (size_t k = 0; k < count; ++k) {
        if (!kept[k])
            moved.push_back(siblings[k].id);
    }
}

} // namespace

std::vector<qint64> changedNotes(const std::vector<NoteState> &before, const std::vector<NoteState> &after)
{
    // Sorted vectors, not hash maps: at 100 000 notes a read anew holds a tenth of the memory for them.
    // Each note of after with its place among its siblings: its rank among the notes of its parent.
    std::vector<size_t> byParent(after.size());
    for (size_t k = 0; k < after.size(); ++k)
        byParent[k] = k;
    std::stable_sort(byParent.begin(), byParent.end(),
                     [&after](size_t a, size_t b) { return after[a].parent < after[b].parent; });
    std::vector<size_t> placeAmongSiblings(after.size());
    for (size_t k = 0, rank = 0; k < byParent.size(); ++k) {
        rank = k > 0 && after[byParent[k]].parent == after[byParent[k - 1]].parent ? rank + 1 : 0;
        placeAmongSiblings[byParent[k]] = rank;
    }
    // The notes of after by ID (a repeated ID finds the first).
    std::vector<size_t> byId = std::move(byParent);
    std::stable_sort(byId.begin(), byId.end(), [&after](size_t a, size_t b) { return after[a].id < after[b].id; });
    const auto find = [&](qint64 id) -> const size_t * {
        const auto found = std::lower_bound(byId.begin(), byId.end(), id,
                                            [&after](size_t k, qint64 wanted) { return after[k].id < wanted; });
        return found != byId.end() && after[*found].id == id ? &*found : nullptr;
    };
    std::vector<qint64> changed;
    // The notes still under their parent, with their places there now, in their old order.
    std::vector<Stayed> stayed;
    for (const NoteState &note : before) {
        const size_t *found = find(note.id);
        if (!found || !(after[*found] == note))
            changed.push_back(note.id);
        else
            stayed.push_back({note.parent, placeAmongSiblings[*found], note.id});
    }
    byId = {};
    placeAmongSiblings = {};
    std::stable_sort(stayed.begin(), stayed.end(), [](const Stayed &a, const Stayed &b) { return a.parent < b.parent; });
    for (size_t first = 0; first < stayed.size();) {
        size_t last = first;
        while (last < stayed.size() && stayed[last].parent == stayed[first].parent)
            ++last;
        addMovedSiblings(&stayed[first], last - first, changed);
        first = last;
    }
    return changed;
}

QString conflictTitle(const QString &title, const QDateTime &now, int maxLength)
{
    return QString(title + QStringLiteral(" (conflict ") + now.toString(QStringLiteral("yyyy/MM/dd hh:mm")) + u')')
        .left(maxLength);
}

} // namespace store
