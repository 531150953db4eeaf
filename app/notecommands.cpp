// The main window's handlers of the outline and note commands: each reads the widgets, asks the
// notebook and paints what it answers.
#include "app/mainwindow.h"

#include "base/colors.h"
#include "base/notetext.h"
#include "page/prompts.h"
#include "outline/iconchooser.h"
#include "outline/outlineview.h"
#include "page/noteeditor.h"
#include "search/accentsearch.h"
#include "search/findnotes.h"

#include <QScopeGuard>
#include <QAction>
#include <QLabel>

void MainWindow::showSelectedNote()
{
    // When the pending edits cannot be stored they stay on the page, and the outline shows whose they are.
    if (!m_page->show(m_outline->selection())) {
        m_outline->setSelection(notebook().pagePosition());
        return;
    }
    // The last search's matches are marked in the note, and the first is brought into sight.
    m_page->markMatches(m_searchPattern, true);
    if (m_searchPattern)
        m_page->findInRenderedPage(m_searchTyped, false);
}

void MainWindow::saveNote()
{
    m_page->save(m_outline->selection() >= 0);
}

void MainWindow::storeOrder()
{
    showStatementStatus(notebook().storeOrder(m_outline->selection()));
}

void MainWindow::showStatementStatus(const store::StatementOutcome &outcome)
{
    const QString status = store::statementStatus(outcome);
    if (!status.isEmpty())
        showStatus(1, status);
}

void MainWindow::addNote()
{
    if (!m_page->savePendingEdits())
        return;
    m_banner->clear();
    m_page->clear();
    m_page->setColors(base::DefaultNoteTextColor, base::DefaultNoteBackColor);
    const QString title = m_prompts.askText(tr("Set Title"), tr("What should we call this Note?"), QString());
    if (title.isEmpty())
        return;
    const QDateTime now = m_state.clock->now();
    const int position = notebook().addNote(title);
    if (position < 0)
        return;
    m_page->updateEditable();
    m_outline->setSelection(position);
    // The new note is plain text: its empty editor is shown and takes the typing, whatever page was shown before.
    m_page->showKind(base::NoteKind::Plain, QString());
    m_editor->setFocus();
    // The save gives the new note its row.
    if (!m_page->save(true))
        return;
    const NoteRecord &record = notebook().note(position);
    showStatus(1, record.Title);
    showStatus(2, tr("C %1").arg(base::timeStamp(now)));
    showStatus(3, tr("New"));
    showStatus(4, tr("ID SQL: %1").arg(record.ID));
}

void MainWindow::renameNote(int target)
{
    store::Notebook &book = notebook();
    if (target < 0 || target >= book.count())
        return;
    // The title is saved together with the page, so the page must be this note's own.
    if (target != book.pagePosition()) {
        const quint32 serial = book.note(target).serial;
        if (!m_page->savePendingEdits())
            return;
        // The save may have made a note before it (another writer changed the page's note).
        target = book.positionOfSerial(serial);
        m_outline->setSelection(target);
        showSelectedNote();
        if (book.pagePosition() != target)
            return;
    }
    const QString title = m_prompts.askText(tr("Renome"), tr("New Name ?"), book.note(target).Title);
    if (title.isEmpty())
        return;
    if (book.renameNote(target, title, *m_page))
        m_outline->setSelection(target);
}

void MainWindow::deleteNote(int target)
{
    store::Notebook &book = notebook();
    switch (book.leaving(target)) {
    case store::Leaving::NoNote: return;
    case store::Leaving::HasSubNotes:
        m_prompts.message(tr("Sorry can't move"), tr("Note have sub-notes. Move them first"), Prompts::Buttons::Ok,
                          Prompts::Icon::Warning);
        return;
    case store::Leaving::Allowed: break;
    }
    if (!m_prompts.message(tr("Confirmation"),
                           tr("Do you wand to Delete thos Note ?: %1").arg(book.model().text(target)),
                           Prompts::Buttons::YesNo, Prompts::Icon::Information))
        return;
    const store::DeleteOutcome deleted = book.deleteNote(target, *m_page);
    showStatementStatus(deleted.statements);
    if (deleted.result != store::DeleteOutcome::Result::Deleted)
        return;
    tellArchiveFailure(deleted.archived);
    m_page->clear();
    m_banner->clear();
    storeOrder();
    m_outline->setSelection(target - 1);
    showSelectedNote();
}

void MainWindow::tellArchiveFailure(bool archived)
{
    if (archived || m_archiveFailureTold)
        return;
    m_archiveFailureTold = true;
    m_prompts.message(tr("Deleted Notes"),
                      tr("The deleted note could not be kept to be put back later:\r\n%1").arg(m_deletedNotes->path()),
                      Prompts::Buttons::Ok, Prompts::Icon::Warning);
}

void MainWindow::moveNote(store::MoveDirection direction)
{
    const int moved = notebook().moveNote(m_outline->selection(), direction);
    if (moved < 0)
        return;
    m_outline->setSelection(moved);
    // Stored at once, so the move is not lost should the program end before the next store.
    storeOrder();
    m_outline->setFocus();
}

void MainWindow::dropNote(int source, int target, bool wholeBranch)
{
    // The order left to store afterwards, a part at a time.
    const auto later = qScopeGuard([this] { storeOrderLater(); });
    if (wholeBranch) {
        if (!m_page->savePendingEdits())
            return;
        const quint32 serial = notebook().note(source).serial;
        if (notebook().dropBranch(source, target) != store::Dropped::Moved)
            return;
        const int moved = notebook().positionOfSerial(serial);
        m_outline->setSelection(moved);
        storeOrder();
        showSelectedNote();
        return;
    }
    switch (notebook().dropNote(source, target)) {
    case store::Dropped::NoNote: return;
    case store::Dropped::HasSubNotes:
        m_prompts.message(tr("Sorry"), tr("This branch contains other branches. Move them first."),
                          Prompts::Buttons::Ok, Prompts::Icon::Warning);
        showStatus(1, tr("Hold Shift to move a branch"),
                   tr("Hold Shift while dropping to move a note with its sub-notes."));
        return;
    case store::Dropped::Unchanged:
    case store::Dropped::Moved: break;
    }
    storeOrder();
    m_outline->setSelection(target);
    showSelectedNote();
}

void MainWindow::findNotes()
{
    const QString typed = m_prompts.askText(tr("Find"), tr("String to Find"), QString());
    if (typed.isEmpty())
        return;
    m_outline->expandEverything();
    const int count = search::highlightMatchingNotes(notebook(), typed);
    if (count < 0)
        return;
    if (count == 0) {
        m_searchPattern.reset();
        m_page->markMatches(nullptr, false);
        m_prompts.message(tr("Sorry"), tr("No Note with Text\r\n\r\n%1").arg(typed), Prompts::Buttons::Ok);
        return;
    }
    showStatus(1, search::occurrenceText(typed, count));
    // The matches are marked inside the shown note too.
    std::optional<search::NotePattern> pattern = search::NotePattern::forTyped(typed);
    m_searchPattern = pattern ? std::make_shared<const search::NotePattern>(std::move(*pattern)) : nullptr;
    m_searchTyped = typed;
    m_page->markMatches(m_searchPattern, true);
}

void MainWindow::clearSearchHighlight()
{
    search::clearHighlight(notebook());
    m_searchPattern.reset();
    m_page->markMatches(nullptr, false);
    m_page->findInRenderedPage(QString(), false);
}

void MainWindow::setTitleColor()
{
    const int position = m_outline->selection();
    if (position < 0)
        return;
    const auto chosen = m_prompts.pickColor(base::colorFromValue(notebook().note(position).Color_Title));
    if (!chosen)
        return;
    showStatementStatus(notebook().setTitleColor(position, base::valueFromColor(*chosen)));
}

void MainWindow::openIconChooser()
{
    const int position = m_outline->selection();
    if (position < 0)
        return;
    const int icon = notebook().note(position).Icon_Number;
    // One chooser at a time: choosing again opens it anew with the current preset.
    if (m_iconChooser)
        m_iconChooser->close();
    // Icon 6 is the picture notes without an icon of their own show.
    m_iconChooser = new IconChooser(m_catalogue, icon == 0 ? 6 : std::clamp(icon, 0, 30), this);
    connect(m_iconChooser, &IconChooser::applied, this, &MainWindow::applyChosenIcon);
    m_iconChooser->show();
}

void MainWindow::applyChosenIcon()
{
    if (!m_iconChooser)
        return;
    const int icon = m_iconChooser->chosenIcon();
    m_iconChooser->close();
    // The note selected when OK is pressed gets the icon; the outline could be used meanwhile.
    const int position = m_outline->selection();
    if (position < 0)
        return;
    const store::StatementOutcome stored = notebook().setIcon(position, icon);
    showStatus(1, store::statementStatus(stored.ok));
}
