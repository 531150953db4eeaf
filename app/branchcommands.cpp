// The main window's handlers of the commands on a note with all its sub-notes: each asks the user where it
// must, calls the notebook once and paints what it answers.
#include "app/mainwindow.h"

#include "page/prompts.h"
#include "outline/outlineview.h"
#include "page/notepage.h"
#include "search/titleorder.h"

#include <QLabel>

// The title and the size of the branch are read before the delete, while target still points at
// the note.
void MainWindow::deleteBranch(int target)
{
    store::Notebook &book = notebook();
    if (target < 0 || target >= book.count())
        return;
    // The branch size counts the note itself, so a note with two sub-notes has size 3 and 2 below
    // it.
    const int below = book.branchSize(target) - 1;
    const QString title = book.model().text(target);
    // Title and number go in through one arg call, so a title that contains "%2" is shown as it
    // is; chained calls would put the number into it.
    const QString question =
        below == 0 ? tr("Delete the note \"%1\"? They are kept in Deleted Notes for 30 days.").arg(title)
        : below == 1
            ? tr("Delete the note \"%1\" and its 1 sub-note? They are kept in Deleted Notes for 30 days.").arg(title)
            : tr("Delete the note \"%1\" and its %2 sub-notes? They are kept in Deleted Notes for 30 days.")
                  .arg(title, QString::number(below));
    if (!m_prompts.message(tr("Delete Branch"), question, Prompts::Buttons::YesNo, Prompts::Icon::Warning))
        return;
    const store::DeleteOutcome deleted = book.deleteBranch(target, *m_page);
    if (deleted.result == store::DeleteOutcome::Result::EditsKept)
        return;
    showStatementStatus(deleted.statements);
    if (deleted.result != store::DeleteOutcome::Result::Deleted)
        return;
    tellArchiveFailure(deleted.archived);
    // The page is emptied only when it is no longer bound to a note; a page showing a note outside
    // the branch stays.
    if (book.pagePosition() < 0) {
        m_page->clear();
        m_banner->clear();
    }
    storeOrder();
    // Selects the note above the deleted branch. With 8 notes, deleting 3 notes from position 3
    // leaves 5, and min(3, 5) - 1 is 2. Deleting from position 0 gives -1, which is no selection.
    m_outline->setSelection(std::min(target, book.count()) - 1);
    showSelectedNote();
}

void MainWindow::moveBranch(store::MoveDirection direction)
{
    if (!m_page->savePendingEdits())
        return;
    // The selection is read after the save, because the save may make a note and shift the
    // positions.
    const int moved = notebook().moveBranch(m_outline->selection(), direction);
    if (moved < 0)
        return;
    m_outline->setSelection(moved);
    storeOrder();
    m_outline->setFocus();
}

// Nothing moves yet: the cut only remembers the branch, which stays in the outline until
// pasteBranch() moves it.
void MainWindow::cutBranch(int target)
{
    store::Notebook &book = notebook();
    if (target < 0 || target >= book.count())
        return;
    // The serial is kept instead of the position, because positions shift when notes are added,
    // moved or deleted before the paste.
    m_cutBranch = book.note(target).serial;
    const int below = book.branchSize(target) - 1;
    const QString title = book.model().text(target);
    showStatus(1, tr("Cut: %1").arg(title),
               below > 0 ? tr("Cut: %1 with %2 sub-notes. Select a note, then Paste Branch After or Under.")
                               .arg(title, QString::number(below))
                         : tr("Cut: %1. Select a note, then Paste Branch After or Under.").arg(title));
}

void MainWindow::pasteBranch(int target, bool under)
{
    store::Notebook &book = notebook();
    // Looked up before the save, so that a missing cut is reported before anything else happens.
    // The position is not reused for the paste.
    const int source = book.positionOfSerial(m_cutBranch);
    if (source < 0) {
        showStatus(1, tr("Cut a branch first"), tr("Cut a branch first (Tools > Cut Branch)."));
        return;
    }
    if (target < 0 || target >= book.count())
        return;
    // The save may make a note, which shifts the others.
    const quint32 targetSerial = book.note(target).serial;
    if (!m_page->savePendingEdits())
        return;
    // Both positions are looked up again by serial, since those from before the save may now
    // belong to other notes.
    target = book.positionOfSerial(targetSerial);
    const int moved = book.pasteBranch(book.positionOfSerial(m_cutBranch), target, under);
    // The cut stays remembered here, so the user can select another note and paste again.
    if (moved < 0) {
        showStatus(1, tr("Not into its own branch"), tr("A branch cannot go into itself."));
        return;
    }
    // The cut is used up only by a paste that worked; the next paste needs a new cut.
    m_cutBranch = 0;
    m_outline->setSelection(moved);
    storeOrder();
    showSelectedNote();
}

void MainWindow::duplicateBranch(int target)
{
    if (target < 0 || target >= notebook().count())
        return;
    // Carries the note across the save, which may shift its position.
    const quint32 serial = notebook().note(target).serial;
    if (!m_page->savePendingEdits())
        return;
    const int copy = notebook().duplicateBranch(notebook().positionOfSerial(serial), m_state.clock->now());
    if (copy < 0) {
        showStatus(1, store::updateError());
        return;
    }
    m_outline->setSelection(copy);
    storeOrder();
    showSelectedNote();
}

// The selection ends on the note whose sub-notes were sorted, found by its serial both after the
// save and after the reordering.
void MainWindow::sortSubNotes(int target)
{
    store::Notebook &book = notebook();
    if (target < 0 || target >= book.count())
        return;
    const quint32 serial = book.note(target).serial;
    if (!m_page->savePendingEdits())
        return;
    const int position = book.positionOfSerial(serial);
    // The titles are read after the save, so a pending edit counts in the order, and from the same
    // position that is then reordered.
    if (book.reorderSubNotes(position, search::sortedByTitle(book.subNoteTitles(position))) < 0) {
        showStatus(1, store::updateError());
        return;
    }
    m_outline->setSelection(book.positionOfSerial(serial));
    storeOrder();
}
