/*
 * Offers a list of notes that is refilled with each change of the typed text, and reports the
 * chosen one by its position in the outline. The keyboard stays in the text field throughout: the
 * event filter there moves the list's current row, chooses or closes. Both Enter and a click end
 * in choose(), which reads that current row.
 */
#include "app/gotonotebox.h"

#include "store/notebook.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

// The notebook is kept by reference and must outlive the box, while the recent positions are
// copied once, at opening.
GoToNoteBox::GoToNoteBox(const store::Notebook &notebook, QWidget *parent)
    : QFrame(parent), m_notebook(notebook), m_finder(notebook.model().records()), m_recent(notebook.recentlyShown())
{
    setObjectName(QStringLiteral("GoToNoteBox"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("GoToNoteField"));
    m_field->setPlaceholderText(tr("Go to note: a few letters of its title"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("GoToNoteList"));
    // A click in the list must not take the focus, or the field would lose the typing.
    m_list->setFocusPolicy(Qt::NoFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_field);
    layout->addWidget(m_list);
    m_field->installEventFilter(this);
    connect(m_field, &QLineEdit::textChanged, this, &GoToNoteBox::refresh);
    connect(m_list, &QListWidget::itemClicked, this, [this] { choose(); });
    // Over the upper middle of the window.
    const int width = std::min(parent->width() - 20, 460);
    // A parent 1000 wide gives a width of 460 at x 270; one 300 wide gives 280 at x 10.
    setGeometry((parent->width() - width) / 2, 40, width, std::min(parent->height() - 60, 320));
    // Filled by hand the first time, since no text change has happened yet.
    refresh();
    show();
    raise();
    m_field->setFocus();
}

void GoToNoteBox::refresh()
{
    m_list->clear();
    const OutlineModel &model = m_notebook.model();
    for (const int position : m_finder.find(m_field->text(), m_recent, shownLimit)) {
        const int parent = model.parentPosition(position);
        // Titles are shown as typed, never read as markup.
        auto *item =
            new QListWidgetItem(parent >= 0 ? model.text(position) + QStringLiteral("    \u2014 ") + model.text(parent)
                                            : model.text(position),
                                m_list);
        // The row number says nothing about the note's place in the outline, so the item carries
        // it.
        item->setData(Qt::UserRole, position);
    }
    // With the first row current, Enter takes the top match without an arrow key.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

void GoToNoteBox::choose()
{
    const QListWidgetItem *item = m_list->currentItem();
    // With no current row this is -1, and the box just closes. The position is read before closing
    // and sent after, so the receiver finds the box closed.
    const int position = item ? item->data(Qt::UserRole).toInt() : -1;
    close();
    if (position >= 0)
        emit chosen(position);
}

bool GoToNoteBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Escape: close(); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: choose(); return true;
        // Stops at the last row: with 3 rows, row 2 gives min(3, 2) and stays.
        case Qt::Key_Down: m_list->setCurrentRow(std::min(m_list->currentRow() + 1, m_list->count() - 1)); return true;
        case Qt::Key_Up: m_list->setCurrentRow(std::max(m_list->currentRow() - 1, 0)); return true;
        default: break;
        }
    }
    // Leaving the field closes the box, except with the pointer over the list, where a press has
    // yet to become a choice.
    if (watched == m_field && event->type() == QEvent::FocusOut && !m_list->underMouse())
        close();
    return QFrame::eventFilter(watched, event);
}
