#pragma once

#include "store/notedatabase.h"

#include <QString>

#include <deque>
#include <optional>

// The steps of outline edits that can be undone and redone, newest last. A step keeps what it needs to
// undo and redo its command: the note it acted on, its place before and after, and the columns of its row
// the command changed; never a copy of the outline.
namespace store {

struct HistoryStep
{
    enum class Kind { Add, PutBack, Delete, Move, Left, Drop, Rename, TitleColor, Icon, Font, Colors };
    Kind kind = Kind::Add;
    // The note, by the serial its record carries while the file is open, and its row's ID.
    quint32 serial = 0;
    qint64 id = 0;
    // Its place in the outline before and after the command.
    int positionBefore = -1;
    int levelBefore = 0;
    bool expandedBefore = false;
    // The file's level of a note shown shallower than the file nests it, before it was moved.
    std::optional<int> heldLevel;
    int positionAfter = -1;
    int levelAfter = 0;
    bool expandedAfter = false;
    // The selected note as the order was stored before and after the command (0: none).
    quint32 selectedBefore = 0;
    quint32 selectedAfter = 0;
    bool selectedAfterKnown = false;
    // The whole row of a deleted (or undone added) note; for the other commands the columns they changed,
    // as they were before and after.
    RowValues rowBefore;
    RowValues rowAfter;
    // NoteFile::foreignWrites() when the step was last stored.
    quint64 foreignWrites = 0;
};

// What the menu calls a step: "Undo " or "Redo " and this.
QString stepName(HistoryStep::Kind kind);

class History
{
public:
    // The steps kept: older ones are forgotten.
    static constexpr size_t limit = 200;

    void clear()
    {
        m_undo.clear();
        m_redo.clear();
    }
    // A new command: it can be undone, and nothing undone before can be redone any more.
    void push(HistoryStep step);
    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    HistoryStep *nextUndo() { return m_undo.empty() ? nullptr : &m_undo.back(); }
    const HistoryStep *peekUndo() const { return m_undo.empty() ? nullptr : &m_undo.back(); }
    const HistoryStep *peekRedo() const { return m_redo.empty() ? nullptr : &m_redo.back(); }
    HistoryStep *nextRedo() { return m_redo.empty() ? nullptr : &m_redo.back(); }
    // The next undo was done: it can be redone.
    void undone();
    void redone();
    size_t size() const { return m_undo.size() + m_redo.size(); }

private:
    std::deque<HistoryStep> m_undo;
    std::deque<HistoryStep> m_redo;
};

} // namespace store
