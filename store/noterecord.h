#pragma once

#include <QByteArray>
#include <QString>

#include <deque>
#include <vector>

// The in-memory copy of one Notes row.
struct NoteRecord
{
    // The row's ID; meaningful only once the note has a row (hasRow; a new note has none yet). Any
    // 64-bit value a file holds is a real ID, 0 and negative ones included.
    qint64 ID = 0;
    QString Title;
    // Date_C and Date_M are not kept (100 000 notes would hold 13 MB of them): the page shows them
    // from the note's row when the note is shown.
    int Color_FG = 0;
    int Color_BG = 0;
    int Color_Title = 0;
    int Icon_Number = 0;
    int Font_Type = 0;
    QString Font_Name;
    int Font_Size = 0;
    bool hasRow = false;
    // Tells the note from every other while its file is open, whether or not it has a row.
    quint32 serial = 0;
    // The file nests the note deeper than the outline shows (OutlineModel::maxLevel): storing the
    // order keeps the file's level until the user moves the note.
    bool levelHeld = false;
    // The row's ID is no integer (a REAL, a TEXT or NULL in a table made elsewhere): asking for the row by ID would
    // find another row or none, so the note is shown as the load read it and the file is not written.
    bool oddId = false;
    // The text as the file stores it, UTF-8: half the memory of UTF-16, and what the search reads.
    QByteArray Full_Text;

    // The note's place as its row holds it in Level_V, Level_H and Expanded, as loaded or last stored (the
    // outline's own place and expand state are the model's). Storing the order skips rows that already hold
    // their values; unknown values are always written.
    struct FilePlace
    {
        bool known = false;
        // A place between two others is a fraction until the order is stored whole (Notebook::storeOrderStep).
        double position = 0;
        int level = 0;
        int state = 0;
    } file;
};

// Records in outline order, index k belonging to the item at position k. A deque grows in blocks, so a
// load of 100 000 notes never holds two copies of the list while it grows.
using NoteList = std::deque<NoteRecord>;

// Rows read from a file, each where it was read (lists never copied, so a record keeps its address), and every
// one of them in stored order. An outline takes them as they lie (OutlineModel::appendRecords).
struct LoadedRows
{
    LoadedRows() = default;
    LoadedRows(const LoadedRows &) = delete;
    LoadedRows &operator=(const LoadedRows &) = delete;
    LoadedRows(LoadedRows &&) = default;
    LoadedRows &operator=(LoadedRows &&) = default;

    // A deque of lists: one more never moves the others.
    std::deque<NoteList> lists;
    std::vector<NoteRecord *> order;

    size_t size() const { return order.size(); }
    NoteRecord &operator[](size_t k) const { return *order[k]; }
    void clear()
    {
        order = {};
        lists = {};
    }
};

// Notes read by position, in outline order: a list of records, or an outline's records where they lie. It
// refers to them, so it serves while the list or the outline stays as it is (a search, the folding of titles).
class NotesByPosition
{
public:
    NotesByPosition(const NoteList &list) : m_list(&list) {}
    explicit NotesByPosition(std::vector<const NoteRecord *> records) : m_records(std::move(records)) {}
    size_t size() const { return m_list ? m_list->size() : m_records.size(); }
    const NoteRecord &operator[](size_t k) const { return m_list ? (*m_list)[k] : *m_records[k]; }

private:
    const NoteList *m_list = nullptr;
    std::vector<const NoteRecord *> m_records;
};

// Whether two texts are the same: at once when they share their characters (a text read anew that the
// reader already held), else by comparing them.
inline bool sameText(const QByteArray &a, const QByteArray &b)
{
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}
inline bool sameText(const QString &a, const QString &b)
{
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

// The image number of a note's item: its icon, or 0 for the default note image.
inline int imageOf(const NoteRecord &record)
{
    return record.Icon_Number > 0 ? record.Icon_Number : 0;
}
