#pragma once

#include "store/history.h"
#include "store/noterows.h"
#include "store/notefile.h"
#include "store/orderstore.h"
#include "store/outlineeditor.h"
#include "store/outlinemodel.h"
#include "store/pagebinding.h"
#include "store/reconcile.h"
#include "store/revisions.h"
#include "store/tableread.h"
#include "store/textarena.h"

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

// Filling the outline from its file: the load (with what the start read ahead), and the outline read anew after
// another writer's commits, keeping what the user has (the selection, every note's expand state, the page's
// binding with its pending edits), on the window's time or from a read on a thread of its own.
namespace store {

enum class LoadResult {
    Loaded,
    NoFile,    // no database file at the current path: the caller offers to create one
    NotLoaded, // the file is no note database or could not be opened; nothing is loaded
};

// What reading the file anew after another writer's change kept of what the user had.
struct ReloadOutcome
{
    bool reloaded = false;
    // The note that was selected, at its new place; -1 when it is gone.
    int selected = -1;
    // The page's note changed and the page had no pending edits: show it anew.
    bool showPageAnew = false;
    // The page's note is gone and the page had no pending edits: the page belongs to no note now.
    bool pageReleased = false;
    // What another machine's version of the file brought, when it took the path: a line, and the whole list.
    QString cameIn;
    QString cameInList;
};

// The serials the notes of an outline had, by note ID, each given back once: a file whose IDs repeat gets new
// serials for the repeats. A sorted list: a read anew of 100 000 notes holds a tenth of a hash map's memory.
class SerialsById
{
public:
    void reserve(size_t count) { m_entries.reserve(count); }
    void add(qint64 id, quint32 serial) { m_entries.push_back({id, serial, false}); }
    // Sorted by ID once all are added; a repeated ID keeps the serial added first.
    void sort();
    // The serial of the note of that ID, once; 0 when there is none or it was given already.
    quint32 take(qint64 id);
    // The serial of the note of that ID, or 0.
    quint32 of(qint64 id) const;

private:
    struct Entry
    {
        qint64 id;
        quint32 serial;
        bool given;
    };
    // The entry of that ID, or the count of entries.
    size_t indexOf(qint64 id) const;
    std::vector<Entry> m_entries;
};

class OutlineReader
{
public:
    // storedSelection: the note the file holds as selected, which the reads tell.
    OutlineReader(OutlineModel &model, NoteFile &file, OrderStore &order, PageBinding &page, OutlineEditor &editor,
                  History &history, quint32 &storedSelection)
        : m_model(model), m_file(file), m_order(order), m_page(page), m_editor(editor), m_history(history),
          m_storedSelection(storedSelection)
    {
    }

    // Fills the empty outline from the current file, from what was read ahead when the file is still as it was.
    LoadResult load();
    void readAhead();
    bool readAheadDone() const { return m_readAhead && m_readAhead->isDone(); }
    // Ends every read under way and lets go of the loaded texts (the outline is emptied).
    void clear();
    // Reads the outline anew (othersWrote: the notes whose rows differ were changed by another writer, which
    // the history learns).
    // wasHeld, when given, receives the notes with rows as the outline held them before (othersWrote only).
    ReloadOutcome reread(int selected, bool othersWrote, TableRead *given = nullptr,
                         std::vector<NoteState> *wasHeld = nullptr);
    bool startInBackground(std::function<void()> done);
    bool backgroundRunning() const { return m_background != nullptr; }
    bool backgroundDone() const { return m_background && m_background->isDone(); }
    void dropBackgroundRead() { m_background.reset(); }
    std::optional<ReloadOutcome> finishInBackground(int selected);

    // The versions of notes another writer's change replaced (their titles or texts) or removed, as the last read
    // anew found them; handed on once.
    std::vector<RevisionState> takeReplaced() { return std::exchange(m_replaced, {}); }

    // The outline's titles, texts and font names by note ID, for a read to share; valid while the outline stays
    // as it is.
    KnownContents heldContents() const;

    int heldLevels() const { return m_heldLevels; }
    bool readHtml() const { return m_readHtml; }
    const std::vector<qint64> &repeatedIds() const { return m_repeatedIds; }
    // How many notes the last load found whose ID is no integer.
    int oddIds() const { return m_oddIds; }

private:
    struct FileRead
    {
        LoadResult result = LoadResult::NotLoaded;
        bool opened = false;
    };
    // Every row of the file at the path, with the texts not shared with known kept in texts; rows is empty when
    // the read failed.
    FileRead readFile(LoadedRows &rows, TextArena &texts, const KnownContents *known);
    // Fills the empty outline from the file, or from what a read on a thread gave; the notes whose IDs serials
    // names keep those serials.
    LoadResult readOutline(SerialsById *serials, TableRead *given);
    void fillOutline(LoadedRows &rows, SerialsById *serials);
    // Each record read gets its serial: its old one while no other record took it, else a new one.
    void giveSerials(LoadedRows &rows, SerialsById *serials,
                     std::vector<qint64> &ids);
    // The rows become the outline's records where they lie, with the levels held and the stored expand states.
    void appendRows(LoadedRows &rows);
    void findRepeatedIds(std::vector<qint64> &ids);
    // Notes the versions of the changed notes whose titles or texts another writer replaced, or that it removed.
    void noteReplaced(const std::vector<NoteState> &before, const std::vector<qint64> &changedIds);
    // What the outline holds of each note with a row, to tell another writer's changes.
    std::vector<NoteState> noteStates() const;
    // Whether the page is to be shown anew: anything of its row changed since before, the stamp alone included.
    bool pageChanged(const NoteRecord &before, const std::optional<QString> &stamp);
    // The page's binding after the outline was read anew; before: its note's record as it was.
    // place: where the page's note stood among the notes around it.
    void keepPage(std::optional<NoteRecord> page, const Place &place, const PageBinding &binding,
                  ReloadOutcome &outcome);
    std::optional<ReloadOutcome> takeBackgroundRead(int selected);
    // Takes in a background read that found only contents changed; false when the outline moved meanwhile.
    bool takeInPlace(const TableRead &job);

    OutlineModel &m_model;
    NoteFile &m_file;
    OrderStore &m_order;
    PageBinding &m_page;
    OutlineEditor &m_editor;
    History &m_history;
    quint32 &m_storedSelection;
    std::unique_ptr<TableRead> m_background;
    std::unique_ptr<TableRead> m_readAhead;
    // The loaded texts; emptied only with the outline whose records read from it.
    TextArena m_texts;
    int m_heldLevels = 0;
    std::vector<qint64> m_repeatedIds;
    int m_oddIds = 0;
    bool m_readHtml = false;
    std::vector<RevisionState> m_replaced;
};

} // namespace store
