// The main window's handlers of the commands on a note with all its sub-notes: each asks the user where it
// must, calls the notebook once and paints what it answers.
#include "app/mainwindow.h"

#include "page/prompts.h"
#include "outline/outlineview.h"
#include "page/notepage.h"
#include "search/titleorder.h"

#include <QLabel>

void MainWindow::deleteBranch(int target)
{
    store::Notebook &book = notebook();
    if (target < 0 || target >= book.count())
        return;
    const int below = book.branchSize(target) - 1;
    const QString question =
        QStringLiteral("Delete the note \"") + book.model().text(target) +
        (below == 0 ? QStringLiteral("\"?")
                    : QStringLiteral("\" and its ") + QString::number(below) +
                          (below == 1 ? QStringLiteral(" sub-note?") : QStringLiteral(" sub-notes?"))) +
        QStringLiteral(" They are kept in Deleted Notes for 30 days.");
    if (!m_prompts.message(QStringLiteral("Delete Branch"), question, Prompts::Buttons::YesNo,
                           Prompts::Icon::Warning))
        return;
    const store::DeleteOutcome deleted = book.deleteBranch(target, *m_page);
    if (deleted.result == store::DeleteOutcome::Result::EditsKept)
        return;
    showStatementStatus(deleted.statements);
    if (deleted.result != store::DeleteOutcome::Result::Deleted)
        return;
    tellArchiveFailure(deleted.archived);
    if (book.pagePosition() < 0) {
        m_page->clear();
        m_banner->clear();
    }
    storeOrder();
    m_outline->setSelection(std::min(target, book.count()) - 1);
    showSelectedNote();
}

void MainWindow::moveBranch(store::MoveDirection direction)
{
    if (!m_page->savePendingEdits())
        return;
    const int moved = notebook().moveBranch(m_outline->selection(), direction);
    if (moved < 0)
        return;
    m_outline->setSelection(moved);
    storeOrder();
    m_outline->setFocus();
}

void MainWindow::cutBranch(int target)
{
    store::Notebook &book = notebook();
    if (target < 0 || target >= book.count())
        return;
    m_cutBranch = book.note(target).serial;
    const int below = book.branchSize(target) - 1;
    showStatus(1, QStringLiteral("Cut: ") + book.model().text(target),
               QStringLiteral("Cut: ") + book.model().text(target) +
                   (below > 0 ? QStringLiteral(" with ") + QString::number(below) + QStringLiteral(" sub-notes")
                              : QString()) +
                   QStringLiteral(". Select a note, then Paste Branch After or Under."));
}

void MainWindow::pasteBranch(int target, bool under)
{
    store::Notebook &book = notebook();
    const int source = book.positionOfSerial(m_cutBranch);
    if (source < 0) {
        showStatus(1, QStringLiteral("Cut a branch first"), QStringLiteral("Cut a branch first (Tools > Cut Branch)."));
        return;
    }
    if (target < 0 || target >= book.count())
        return;
    // The save may make a note, which shifts the others.
    const quint32 targetSerial = book.note(target).serial;
    if (!m_page->savePendingEdits())
        return;
    target = book.positionOfSerial(targetSerial);
    const int moved = book.pasteBranch(book.positionOfSerial(m_cutBranch), target, under);
    if (moved < 0) {
        showStatus(1, QStringLiteral("Not into its own branch"), QStringLiteral("A branch cannot go into itself."));
        return;
    }
    m_cutBranch = 0;
    m_outline->setSelection(moved);
    storeOrder();
    showSelectedNote();
}

void MainWindow::duplicateBranch(int target)
{
    if (target < 0 || target >= notebook().count())
        return;
    const quint32 serial = notebook().note(target).serial;
    if (!m_page->savePendingEdits())
        return;
    const int copy = notebook().duplicateBranch(notebook().positionOfSerial(serial), m_state.clock->now());
    if (copy < 0) {
        showStatus(1, store::updateError);
        return;
    }
    m_outline->setSelection(copy);
    storeOrder();
    showSelectedNote();
}

void MainWindow::sortSubNotes(int target)
{
    store::Notebook &book = notebook();
    if (target < 0 || target >= book.count())
        return;
    const quint32 serial = book.note(target).serial;
    if (!m_page->savePendingEdits())
        return;
    const int position = book.positionOfSerial(serial);
    if (book.reorderSubNotes(position, search::sortedByTitle(book.subNoteTitles(position))) < 0) {
        showStatus(1, store::updateError);
        return;
    }
    m_outline->setSelection(book.positionOfSerial(serial));
    storeOrder();
}
