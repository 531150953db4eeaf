/*
 * Lists the archive's deleted notes and lets the user put one back or remove it for good. Each row
 * carries the archive's entry number and the full path of its note file as hidden data, which the
 * buttons read from the current row. Putting back is left to the callback given at construction,
 * while forgetting goes straight to the archive. After either, the list is read anew, so it shows
 * what the archive holds and not what the action was expected to do.
 */
#include "app/deletednoteswindow.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// The archive is held by reference and has to outlive the window, which deletes itself when
// closed.
DeletedNotesWindow::DeletedNotesWindow(store::DeletedNotes &archive, PutBack putBack, QWidget *parent)
    : QDialog(parent), m_archive(archive), m_putBack(std::move(putBack))
{
    setObjectName(QStringLiteral("DeletedNotesWindow"));
    setWindowTitle(tr("Deleted Notes"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(640, 360);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("DeletedNotesList"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({tr("Title"), tr("Note file"), tr("Deleted"), tr("First line")});
    m_list->header()->setStretchLastSection(true);
    m_list->setColumnWidth(0, 160);
    m_list->setColumnWidth(1, 120);
    m_list->setColumnWidth(2, 130);
    m_putBackButton = new QPushButton(tr("Put Back"), this);
    m_putBackButton->setObjectName(QStringLiteral("PutBack"));
    m_putBackButton->setToolTip(tr("As a new note at the end of the open file's outline"));
    m_putBackUnderButton = new QPushButton(tr("Put Back Under Selected Note"), this);
    m_putBackUnderButton->setObjectName(QStringLiteral("PutBackUnder"));
    m_forgetButton = new QPushButton(tr("Delete for Good"), this);
    m_forgetButton->setObjectName(QStringLiteral("DeleteForGood"));
    auto *close = new QPushButton(tr("Close"), this);
    connect(m_putBackButton, &QPushButton::clicked, this, [this] { putBackSelected(false); });
    connect(m_putBackUnderButton, &QPushButton::clicked, this, [this] { putBackSelected(true); });
    connect(m_forgetButton, &QPushButton::clicked, this, &DeletedNotesWindow::deleteSelectedForGood);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_putBackButton);
    buttons->addWidget(m_putBackUnderButton);
    buttons->addWidget(m_forgetButton);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    // Comes last because it fills the list and sets the state of the three buttons created above.
    refresh();
}

// Clearing deletes the row items, so no item pointer may be kept across a call.
void DeletedNotesWindow::refresh()
{
    m_list->clear();
    for (const store::DeletedNotes::Entry &entry : m_archive.entries(QDateTime::currentDateTime())) {
        // Titles and texts are shown as typed, never read as markup.
        auto *item =
            new QTreeWidgetItem(m_list, {entry.title, QFileInfo(entry.noteFile).fileName(),
                                         entry.deleted.toString(QStringLiteral("yyyy/MM/dd hh:mm")), entry.firstLine});
        // The column shows only the file name; the tooltip gives the full path, which tells files
        // of the same name in different folders apart.
        item->setToolTip(1, entry.noteFile);
        // Data under UserRole is not displayed. Column 0 holds the entry number for
        // selectedEntry(), column 1 the path for putBackSelected().
        item->setData(0, Qt::UserRole, entry.entry);
        item->setData(1, Qt::UserRole, entry.noteFile);
    }
    // The first row becomes current, so the buttons have a note to act on without a click. This
    // also happens after each action, whichever row was current before.
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    const bool any = m_list->topLevelItemCount() > 0;
    m_putBackButton->setEnabled(any);
    m_putBackUnderButton->setEnabled(any);
    m_forgetButton->setEnabled(any);
}

// Returns 0 when no row is current, and the callers take 0 as nothing to do.
qint64 DeletedNotesWindow::selectedEntry() const
{
    const QTreeWidgetItem *item = m_list->currentItem();
    return item ? item->data(0, Qt::UserRole).toLongLong() : 0;
}

void DeletedNotesWindow::putBackSelected(bool underSelected)
{
    const qint64 entry = selectedEntry();
    // A nonzero entry also proves that there is a current item, which the call below uses without
    // checking.
    if (!entry)
        return;
    // Kept until it is back in a note file, which the notebook tells the archive.
    m_putBack(entry, m_list->currentItem()->data(1, Qt::UserRole).toString(), underSelected);
    // The callback's answer is not needed here: a note that could not be put back is listed again
    // if the archive still has it.
    refresh();
}

void DeletedNotesWindow::deleteSelectedForGood()
{
    if (const qint64 entry = selectedEntry())
        m_archive.forget(entry);
    // Runs even when nothing was selected, which just reads the list again.
    refresh();
}
