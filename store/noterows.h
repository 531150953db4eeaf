#pragma once

#include "base/notetext.h"
#include "store/notedatabase.h"
#include "store/noterecord.h"
#include "store/textarena.h"
#include "store/schema.h"

#include <QAnyStringView>
#include <QString>

#include <algorithm>
#include <iterator>
#include <vector>
#include <utility>

// How a row of the Notes table is read into a record, for every read of the file: its columns found by name, its
// depth bounded, its place as ORDER BY Level_V sorts it.
namespace store {

// A depth as a file from elsewhere may hold it (any 64-bit value), bounded so that every sum with it stays an int:
// far deeper than any outline shows, and exact for every depth this program writes.
inline int storedDepth(qint64 depth)
{
    constexpr qint64 deepest = 1 << 20;
    return int(std::clamp(depth, -deepest, deepest));
}

// The titles and texts a reader already holds, by note ID: a row read whose title and text are these shares them
// instead of copies of its own, so reading a file anew costs memory for what changed only. It refers to the
// strings it is given, which must outlive every read it serves; a repeated ID keeps the first.
class KnownContents
{
public:
    void reserve(size_t count) { m_notes.reserve(count); }
    void add(qint64 id, const QString &title, const QByteArray &text, const QString &fontName)
    {
        m_notes.push_back({id, &title, &text, &fontName});
    }
    // Once every note is added, before the first read (which may look from several threads at once).
    void sort()
    {
        std::stable_sort(m_notes.begin(), m_notes.end(), [](const Held &a, const Held &b) { return a.id < b.id; });
    }

    // Fills the record's title and text with the held ones when the row holds them; false when it does not.
    bool share(qint64 id, QByteArrayView title, QByteArrayView text, NoteRecord &record) const
    {
        const Held *found = find(id);
        // Read without them, a NULL title or text would be a null string and an empty one an empty string.
        if (!found || found->text->isNull() != text.isNull() || found->title->isNull() != title.isNull() ||
            QByteArrayView(*found->text) != text ||
            !QAnyStringView::equal(QStringView(*found->title), QUtf8StringView(title)))
            return false;
        record.Title = *found->title;
        record.Full_Text = *found->text;
        return true;
    }
    // The held font name of the note when the row holds it, else the row's.
    QString fontName(qint64 id, const NoteDatabase &db, int place) const
    {
        const Held *found = find(id);
        const QByteArrayView name = db.utf8View(place);
        if (found && found->fontName->isNull() == name.isNull() &&
            QAnyStringView::equal(QStringView(*found->fontName), QUtf8StringView(name)))
            return *found->fontName;
        return db.textColumn(place);
    }

private:
    struct Held
    {
        qint64 id;
        const QString *title;
        const QByteArray *text;
        const QString *fontName;
    };
    // Sorted by ID (a third of a hash map's memory at 100 000 notes).
    const Held *find(qint64 id) const
    {
        const auto found = std::lower_bound(m_notes.begin(), m_notes.end(), id,
                                            [](const Held &held, qint64 wanted) { return held.id < wanted; });
        return found != m_notes.end() && found->id == id ? &*found : nullptr;
    }
    std::vector<Held> m_notes;
};

// The columns a note record is read from, found by name in each result, so a file whose table has
// its columns in another order, or more of them, is read all the same.
struct Places
{
    int id, title, levelV, levelH, created, modified, textColor, backColor, expanded, titleColor, text, icon, fontType,
        fontName, fontSize;

    explicit Places(const NoteDatabase &db)
    {
        static const QString *const names[] = {
            &column::ID,       &column::Title,    &column::Level_V,     &column::Level_H,   &column::Date_C,
            &column::Date_M,   &column::Color_FG, &column::Color_BG,    &column::Expanded,  &column::Color_Title,
            &column::Full_Text, &column::Icon_Number, &column::Font_Type, &column::Font_Name, &column::Font_Size};
        int *const places[] = {&id,       &title,     &levelV,    &levelH,     &created,
                               &modified, &textColor, &backColor, &expanded,   &titleColor,
                               &text,     &icon,      &fontType,  &fontName,   &fontSize};
        db.columnPlaces(names, places, int(std::size(places)));
    }

    // The stamps, which only the shown note needs.
    std::pair<QString, QString> stamps(const NoteDatabase &db) const
    {
        return {db.textColumn(created), db.textColumn(modified)};
    }

    // texts, when given, keeps the note's text instead of an allocation of its own; known, when given, is shared
    // where it holds the row's title and text.
    void read(const NoteDatabase &db, NoteRecord &record, TextArena *texts = nullptr,
              const KnownContents *known = nullptr) const
    {
        record.ID = db.int64Column(id);
        record.oddId = !db.isIntColumn(id);
        record.hasRow = true;
        if (!known || record.oddId || !known->share(record.ID, db.utf8View(title), db.utf8View(text), record)) {
            record.Title = texts ? texts->keepText(db.utf8View(title)) : db.textColumn(title);
            record.Full_Text = texts ? texts->keep(db.utf8View(text)) : db.utf8Column(text);
        }
        record.Color_FG = db.intColumn(textColor);
        record.Color_BG = db.intColumn(backColor);
        record.Color_Title = db.intColumn(titleColor);
        record.Icon_Number = db.intColumn(icon);
        record.Font_Type = db.intColumn(fontType);
        record.Font_Name = known && !record.oddId ? known->fontName(record.ID, db, fontName) : db.textColumn(fontName);
        record.Font_Size = db.intColumn(fontSize);
        // NULL or non-integer values differ from anything the store would write, so they count as unknown.
        // A place may be a fraction: the order of a big outline is stored whole a while after a command.
        record.file.known = db.isNumberColumn(levelV) && db.isIntColumn(levelH) && db.isIntColumn(expanded);
        record.file.position = db.doubleColumn(levelV);
        record.file.level = storedDepth(db.int64Column(levelH));
        record.file.state = db.intColumn(expanded);
    }
};

// A row's stored place as ORDER BY Level_V sorts it: NULL first, then the numbers by value, an integer and a
// real compared exactly. Texts and blobs sort after them by the column's collation, which only the engine knows.
struct PlaceKey
{
    enum Kind { Null, Integer, Real, Other } kind = Null;
    qint64 integer = 0;
    double real = 0;

    static PlaceKey of(const NoteDatabase &db, int place)
    {
        if (db.isNullColumn(place))
            return {};
        if (db.isIntColumn(place))
            return {Integer, db.int64Column(place), 0};
        if (db.isNumberColumn(place))
            return {Real, 0, db.doubleColumn(place)};
        return {Other, 0, 0};
    }

    // -1, 0 or 1 as integer compares with real (never NaN: the engine stores NaN as NULL).
    static int compare(qint64 integer, double real)
    {
        if (real < -9223372036854775808.0)
            return 1;
        if (real >= 9223372036854775808.0)
            return -1;
        const auto whole = qint64(real);
        if (integer != whole)
            return integer < whole ? -1 : 1;
        const auto asReal = double(integer);
        return asReal < real ? -1 : asReal > real ? 1 : 0;
    }

    bool operator<(const PlaceKey &other) const
    {
        if (kind == Null || other.kind == Null)
            return kind == Null && other.kind != Null;
        if (kind == Integer && other.kind == Integer)
            return integer < other.integer;
        if (kind == Real && other.kind == Real)
            return real < other.real;
        return kind == Integer ? compare(integer, other.real) < 0 : compare(other.integer, real) > 0;
    }
};


// Whether the note is HTML, told while its text's first bytes are still at hand.
inline bool holdsHtml(const NoteRecord &record)
{
    return base::noteKind(QByteArrayView(record.Full_Text)) == base::NoteKind::Html;
}

} // namespace store
