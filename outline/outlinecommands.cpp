/*
 * Carries out the commands that add, rename, delete, move and drop notes, and that expand or
 * collapse the outline. Moves act on the selection, rename and delete on state.commandTarget, and
 * drops on the drag positions in the state. Item p and state.notes[p] must stay the same note, so
 * a structural change is made in the view and then repeated in the list through the notelist
 * functions, which also correct state.currentRecord. After a delete, move or drop,
 * storeOutlineOrder() writes the new places to the file.
 */
#include "outline/outlinecommands.h"

#include "app/mainwindow.h"
#include "app/prompts.h"
#include "outline/notelist.h"
#include "outline/outline.h"
#include "outline/outlineview.h"
#include "page/noteeditor.h"
#include "page/notepage.h"
#include "page/notetext.h"
#include "store/runstatement.h"
#include "store/statements.h"

#include <QAction>
#include <QLabel>

namespace outline {

namespace {

// Re-creates the note's item at another place: a copy with the same text, image, ID and title colour.
// Returns the position the copy took.
int copyItem(OutlineView &view, const NoteRecord &record, int from, int at, int requestedLevel)
{
    // All values are read before the insert, because a copy placed at or above the original pushes
    // it to from + 1, and from would then name another item.
    const QString text = view.text(from);
    const qint64 id = view.noteId(from);
    const QColor front = view.frontColor(from);
    const QColor back = view.outline()->backColor(from);
    const int position = view.insert(at, text, imageOf(record), requestedLevel);
    view.setNoteId(position, id);
    view.setFrontColor(position, front);
    view.setBackColor(position, back);
    return position;
}

} // namespace

void addNote(MainWindow &window)
{
    AppState &state = window.state();
    OutlineView &view = *window.outlineView();
    // Must come before clearPage(), which would otherwise take unsaved text off the page. A false
    // result ends the command with the page untouched.
    if (!page::savePendingEdits(window))
        return;
    window.titleBanner()->clear();
    page::clearPage(window);
    page::setEditorColors(window, page::colorFromValue(app::DefaultNoteTextColor),
                          page::colorFromValue(app::DefaultNoteBackColor));
    const QString title = window.prompts().askText(QStringLiteral("Set Title"),
                                                   QStringLiteral("What should we call this Note?"), QString());
    if (title.isEmpty())
        return;
    const int n = view.count();
    view.insert(n, title, 0);
    view.setSelection(n);
    NoteRecord record;
    // Read back from the item, so the record holds the title as the view keeps it.
    record.Title = view.text(n);
    record.Level_V = n;
    record.Date_C = page::timeStamp(state.clock->now());
    // Appending shifts no existing record, so the current index is unchanged here and has to be
    // set to the new note separately.
    insertRecord(state.notes, state.currentRecord, n, record);
    state.currentRecord = n;
    // The new item has no row yet, so the save inserts one and names the item after it.
    // The new note is plain text: its empty editor is shown and takes the typing, whatever page was shown before.
    window.commandAction(45)->setEnabled(false);
    window.showEditorPanel(true);
    window.noteEditor()->setFocus();
    // After a failed save the item and its record stay in the outline; only the status texts are
    // skipped.
    if (!page::saveNote(window, 0))
        return;
    window.showStatus(1, state.notes[size_t(n)].Title);
    window.showStatus(2, QStringLiteral("C ") + state.notes[size_t(n)].Date_C);
    window.showStatus(3, QStringLiteral("New"));
    window.showStatus(4, QStringLiteral("ID SQL: ") + QString::number(state.lastInsertedNoteId));
}

void renameNote(MainWindow &window)
{
    AppState &state = window.state();
    OutlineView &view = *window.outlineView();
    const int p = state.commandTarget;
    if (p < 0 || p >= view.count())
        return;
    // The title is saved together with the page, so the page must be this note's own.
    if (p != state.currentRecord) {
        if (!page::savePendingEdits(window))
            return;
        view.setSelection(p);
        page::showNote(window);
        // Goes on only if the page really switched to this note; otherwise the save at the end
        // would work on another note's page.
        if (state.currentRecord != p)
            return;
    }
    const QString title = window.prompts().askText(QStringLiteral("Renome"), QStringLiteral("New Name ?"),
                                                   state.notes[size_t(p)].Title);
    if (title.isEmpty())
        return;
    view.setText(p, title);
    state.notes[size_t(p)].Title = view.text(p);
    view.setSelection(p);
    page::saveNote(window, 0);
}

void deleteNote(MainWindow &window)
{
    AppState &state = window.state();
    OutlineView &view = *window.outlineView();
    const int p = state.commandTarget;
    if (p < 0 || p >= view.count())
        return;
    // Only a single item, record and row are removed below, so a note with sub-notes is refused.
    if (view.outline()->hasSubItems(p)) {
        window.prompts().message(QStringLiteral("Sorry can't move"), QStringLiteral("Note have sub-notes. Move them first"),
                                 Prompts::Buttons::Ok, Prompts::Icon::Warning);
        return;
    }
    // Taken while the item still exists; the delete statement needs it after the item is gone.
    const qint64 id = view.noteId(p);
    if (!window.prompts().message(QStringLiteral("Confirmation"),
                                  QStringLiteral("Do you wand to Delete thos Note ?: ") + view.text(p),
                                  Prompts::Buttons::YesNo, Prompts::Icon::Information))
        return;
    // Edits on the page go into their own note first, unless that is the note going away.
    if (p == state.currentRecord)
        state.modifiedFlag = false;
    else if (!page::savePendingEdits(window))
        return;
    view.remove(p);
    // Deleting the current note sets currentRecord to -1; deleting one above it lowers the index
    // by one.
    removeRecord(state.notes, state.currentRecord, p);
    if (state.db.open(state.currentDatabasePath)) {
        state.db.setInt(0, int(id));
        store::runStatement(state, store::sql::deleteNote);
        state.db.finishQuery();
    }
    page::clearPage(window);
    window.titleBanner()->clear();
    // The notes below have moved up one place, so their rows need new positions. The view and the
    // list must both have lost the note by now, because the store pairs them by index.
    storeOutlineOrder(state, view);
    // Selects the note above. Deleting the first note gives -1, the value these commands take as
    // no selection.
    view.setSelection(p - 1);
    page::showNote(window);
}

void moveNote(MainWindow &window, MoveDirection direction)
{
    AppState &state = window.state();
    OutlineView &view = *window.outlineView();
    const int p = view.selection();
    const int n = view.count();
    // Only one item is copied by a move, so a note with sub-notes stays where it is.
    if (p < 0 || view.outline()->hasSubItems(p))
        return;
    // The first note has nothing above it to change places with or to go under.
    if ((direction == MoveDirection::Up || direction == MoveDirection::Right) && p == 0)
        return;
    if (direction == MoveDirection::Down && p == n - 1)
        return;
    if (direction == MoveDirection::Left) {
        // Going left changes the level but not the position, so the records keep their order and
        // moveRecord() is not needed.
        rebuildOutline(state, view, p);
        // Stored at once, so the move is not lost should the program end before the next store.
        storeOutlineOrder(state, view);
        view.setFocus();
        return;
    }
    const NoteRecord &record = state.notes[size_t(p)];
    int selected = p;
    switch (direction) {
    case MoveDirection::Up:
        // With p 3 the copy goes in at 2 and pushes the original to 4, so p + 1 is removed and the
        // copy stays at 2.
        copyItem(view, record, p, p - 1, 0);
        view.remove(p + 1);
        selected = p - 1;
        break;
    case MoveDirection::Down:
        // With p 3 the copy goes in at 5, behind the next note, and removing the original at 3
        // brings it to 4.
        copyItem(view, record, p, p + 2, 0);
        view.remove(p);
        selected = p + 1;
        break;
    case MoveDirection::Right:
        // The copy takes the same place one level deeper and pushes the original to p + 1.
        copyItem(view, record, p, p, view.level(p) + 1);
        view.remove(p + 1);
        break;
    case MoveDirection::Left:
        break;
    }
    // For a move to the right both indexes are equal and this changes nothing; the new level
    // reaches the file because the store reads it from the view.
    moveRecord(state.notes, state.currentRecord, p, selected);
    view.setSelection(selected);
    storeOutlineOrder(state, view);
    view.setFocus();
}

void dropNote(MainWindow &window)
{
    AppState &state = window.state();
    OutlineView &view = *window.outlineView();
    const int s = state.dragSourcePosition;
    const int t = state.dropTargetPosition;
    // Without a valid source and target nothing is moved or stored.
    if (t < 0 || s < 0 || s >= view.count() || t >= view.count())
        return;
    if (view.outline()->hasSubItems(s)) {
        window.prompts().message(QStringLiteral("Sorry"), QStringLiteral("This branch contains other branches. Move them first."),
                                 Prompts::Buttons::Ok, Prompts::Icon::Warning);
        return;
    }
    if (t != s) {
        // The copy goes in just below the target. With s 1 and t 3 it lands at 4 and the source
        // stays at 1; with s 4 and t 1 it lands at 2 and pushes the source to 5. The text is read
        // before the insert and uses s, while the ID and colours are read afterwards and need this
        // shifted index.
        const int source = t > s ? s : s + 1;
        const QString text = view.text(s);
        const int copy = view.insert(t + 1, text, imageOf(state.notes[size_t(s)]));
        view.setNoteId(copy, view.noteId(source));
        view.setFrontColor(copy, view.frontColor(source));
        view.setBackColor(copy, view.outline()->backColor(source));
        view.remove(source);
        // Removing a source that lay above the copy moves the copy up one: s 1 and t 3 end at 3,
        // while s 4 and t 1 end at 2. The record has to go to that same index.
        moveRecord(state.notes, state.currentRecord, s, t > s ? t : t + 1);
    }
    storeOutlineOrder(state, view);
    view.setSelection(t);
    page::showNote(window);
}

// This changes item states in the view, and storeOutlineOrder() reads them from there, so the next
// store takes them to the file.
void expandAll(MainWindow &window)
{
    window.outlineView()->expandEverything();
}

void collapseAll(MainWindow &window)
{
    window.outlineView()->collapseEverything();
}

} // namespace outline
