/*
 * Lists a note's stored revisions and compares the chosen one with the text the note had when the
 * window was opened. Rows of the list and entries of m_revisions share one index, and selection,
 * comparison and line counts all rely on it. Filling the list selects its first row, which draws
 * the comparison and sets the buttons, while a timer fills in the line counts afterwards. Texts
 * are fetched by revision id through the caller's Actions, which also carry out restoring,
 * copying, keeping and removing; this code stores nothing itself.
 */
#include "app/notehistorywindow.h"

#include "base/notetext.h"
#include "base/textdiff.h"
#include "store/textarena.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTextBlock>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Below 1024 the exact byte count is shown, from there on kilobytes with one decimal: 1023 gives
// "1023 B", 1536 gives "1.5 KB". There is no larger unit, so 1048576 gives "1024.0 KB".
QString sizeText(qint64 bytes)
{
    return bytes < 1024 ? NoteHistoryWindow::tr("%1 B").arg(bytes)
                        : NoteHistoryWindow::tr("%1 KB").arg(QString::number(double(bytes) / 1024, 'f', 1));
}

QTextCharFormat background(const QColor &color)
{
    QTextCharFormat format;
    format.setBackground(color);
    return format;
}

} // namespace

// The final fill() needs the list, comparison, buttons and connections in place, since it selects
// a row and the handler of that selection uses them all. m_current is not changed after this, so
// comparisons keep to the text passed in here.
NoteHistoryWindow::NoteHistoryWindow(const QString &title, std::vector<store::Revision> revisions, QString current,
                                     Actions actions, QWidget *parent)
    : QDialog(parent), m_revisions(std::move(revisions)), m_current(std::move(current)), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("NoteHistoryWindow"));
    setWindowTitle(tr("Note History: %1").arg(title));
    resize(900, 520);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("RevisionList"));
    m_list->setAccessibleName(tr("Revisions"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({tr("When"), tr("Size"), tr("Lines"), tr("Machine")});
    m_list->setColumnWidth(0, 130);
    m_list->setColumnWidth(1, 70);
    m_list->setColumnWidth(2, 70);
    m_comparison = new QPlainTextEdit(this);
    m_comparison->setObjectName(QStringLiteral("RevisionComparison"));
    m_comparison->setAccessibleName(tr("Changes since the revision"));
    m_comparison->setReadOnly(true);
    m_comparison->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *split = new QSplitter(this);
    split->addWidget(m_list);
    split->addWidget(m_comparison);
    split->setStretchFactor(1, 1);
    m_restore = new QPushButton(tr("Restore"), this);
    m_restore->setObjectName(QStringLiteral("RestoreRevision"));
    m_restore->setToolTip(tr("Puts this text on the page as an edit; the text now is kept in the history"));
    m_copy = new QPushButton(tr("Copy to a New Note"), this);
    m_copy->setObjectName(QStringLiteral("CopyRevision"));
    m_keep = new QPushButton(tr("Keep for Good..."), this);
    m_keep->setObjectName(QStringLiteral("KeepRevision"));
    auto *removeNote = new QPushButton(tr("Remove This Note's History..."), this);
    removeNote->setObjectName(QStringLiteral("RemoveNoteHistory"));
    auto *removeAll = new QPushButton(tr("Remove All History..."), this);
    removeAll->setObjectName(QStringLiteral("RemoveAllHistory"));
    auto *close = new QPushButton(tr("Close"), this);
    connect(m_restore, &QPushButton::clicked, this, &NoteHistoryWindow::restoreSelected);
    connect(m_copy, &QPushButton::clicked, this, &NoteHistoryWindow::copySelected);
    connect(m_keep, &QPushButton::clicked, this, [this] {
        if (const store::Revision *revision = selected())
            m_actions.keepForGood(*revision);
    });
    // The revisions that are left replace the old ones before the list is rebuilt from them. Both
    // connections keep their own copy of this lambda, because the local one is gone once the
    // constructor returns.
    const auto remove = [this](bool wholeFile) {
        m_revisions = m_actions.remove(wholeFile);
        fill();
    };
    connect(removeNote, &QPushButton::clicked, this, [remove] { remove(false); });
    connect(removeAll, &QPushButton::clicked, this, [remove] { remove(true); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // Runs for selections made by fill() as well as by the user. With no current item the row is
    // -1, which empties the comparison and disables the buttons.
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this] {
        showRevision(m_list->indexOfTopLevelItem(m_list->currentItem()));
        setButtonsEnabled();
    });
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {m_restore, m_copy, m_keep, removeNote, removeAll})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(split);
    layout->addLayout(buttons);
    // An interval of 0 fires whenever the event loop has nothing else waiting, so a long history
    // does not hold up the window.
    m_counting.setInterval(0);
    connect(&m_counting, &QTimer::timeout, this, &NoteHistoryWindow::countSome);
    fill();
}

void NoteHistoryWindow::fill()
{
    m_list->clear();
    for (const store::Revision &revision : m_revisions) {
        // Names and machines are shown as typed, never read as markup.
        auto *item = new QTreeWidgetItem(m_list, {revision.time.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")),
                                                  sizeText(revision.size), QString(), revision.machine});
        if (!revision.name.isEmpty())
            item->setToolTip(0, tr("Kept for good: %1").arg(revision.name));
    }
    // Counting starts over with the new rows, as m_counted indexes both them and m_revisions. With
    // no revisions the first tick just stops the timer.
    m_counted = 0;
    m_counting.start();
    if (!m_revisions.empty())
        m_list->setCurrentItem(m_list->topLevelItem(0));
    else
        m_comparison->clear();
    // A first fill without revisions changes no current item, so no signal would disable the
    // buttons.
    setButtonsEnabled();
}

void NoteHistoryWindow::countSome()
{
    // Each revision against the one that followed it (the newest against the text now), a few at a time.
    for (int k = 0; k < 8 && m_counted < m_revisions.size(); ++k, ++m_counted) {
        // Row 0 is compared with m_current, row 3 with revision 2. Twenty revisions take three
        // ticks: 8, 8 and 4.
        const std::optional<QByteArray> older = m_actions.text(m_revisions[m_counted].id);
        std::optional<QByteArray> newer = m_counted == 0 ? std::optional<QByteArray>(m_current.toUtf8())
                                                         : m_actions.text(m_revisions[m_counted - 1].id);
        QTreeWidgetItem *item = m_list->topLevelItem(int(m_counted));
        // Either side missing leaves nothing to count, so an unreadable revision 2 marks rows 2
        // and 3. The loop still advances, and the row is not tried again.
        if (!older || !newer) {
            item->setText(2, tr("damaged"));
            continue;
        }
        const base::TextDiff diff = base::diffTexts(store::textFromUtf8(*older), store::textFromUtf8(*newer));
        item->setText(2, QStringLiteral("+%1 -%2").arg(diff.added).arg(diff.removed));
    }
    // Left running, a timer without an interval would keep the event loop busy for nothing.
    if (m_counted >= m_revisions.size())
        m_counting.stop();
}

// The pointer leads into m_revisions and is valid only until a removal replaces that vector. It is
// null when no row is current.
const store::Revision *NoteHistoryWindow::selected() const
{
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    return row >= 0 && size_t(row) < m_revisions.size() ? &m_revisions[size_t(row)] : nullptr;
}

void NoteHistoryWindow::setButtonsEnabled()
{
    const store::Revision *revision = selected();
    // Readability is found out by fetching the text. Restoring and copying need that text; keeping
    // needs only the revision's record, so it stays available for a damaged one.
    const bool readable = revision && m_actions.text(revision->id);
    m_restore->setEnabled(readable);
    m_copy->setEnabled(readable);
    m_keep->setEnabled(revision != nullptr);
}

void NoteHistoryWindow::showRevision(int row)
{
    m_comparison->clear();
    if (row < 0 || size_t(row) >= m_revisions.size())
        return;
    const std::optional<QByteArray> text = m_actions.text(m_revisions[size_t(row)].id);
    if (!text) {
        m_comparison->setPlainText(tr("This revision is damaged: its text cannot be read."));
        return;
    }
    // The revision's lines and the lines of the text now in one list: removed ones (only in the revision) marked
    // red, added ones (only now) green, the words that differ within a changed line darker.
    const base::TextDiff diff = base::diffTexts(store::textFromUtf8(*text), m_current);
    QStringList lines;
    for (const base::DiffLine &line : diff.lines) {
        const QChar mark = line.kind == base::DiffLine::Kind::Same      ? u' '
                           : line.kind == base::DiffLine::Kind::Removed ? u'-'
                                                                        : u'+';
        // Each line gets a two-character prefix, which the word positions below have to allow for.
        lines << mark + QStringLiteral(" ") + line.text;
    }
    // One text block per diff line: block k belongs to diff.lines[k], which the marking loop
    // depends on.
    m_comparison->setPlainText(lines.join(u'\n'));
    QList<QTextEdit::ExtraSelection> marks;
    QTextDocument *document = m_comparison->document();
    for (size_t k = 0; k < diff.lines.size(); ++k) {
        const base::DiffLine &line = diff.lines[k];
        if (line.kind == base::DiffLine::Kind::Same)
            continue;
        const bool removed = line.kind == base::DiffLine::Kind::Removed;
        const QTextBlock block = document->findBlockByNumber(int(k));
        QTextCursor whole(block);
        whole.select(QTextCursor::LineUnderCursor);
        whole.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextEdit::ExtraSelection lineMark{whole, background(removed ? QColor(255, 220, 220) : QColor(215, 250, 215))};
        // Colours the full width of the view, not just the part with text.
        lineMark.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks << lineMark;
        for (const auto &[start, length] : line.changed) {
            QTextCursor word(block);
            // The 2 skips the prefix. In a block at position 100, a change starting at 4 with
            // length 3 is marked from 106 to 109. Word marks follow their line's mark in the list
            // so that the darker colour is painted over it.
            word.setPosition(block.position() + 2 + start);
            word.setPosition(block.position() + 2 + start + length, QTextCursor::KeepAnchor);
            marks << QTextEdit::ExtraSelection{word, background(removed ? QColor(255, 160, 160) : QColor(150, 230, 150))};
        }
    }
    m_comparison->setExtraSelections(marks);
}

// The text is fetched afresh, and without a selection or a readable text nothing happens and the
// window stays open. The page receives decoded text, whereas copySelected() hands on the stored
// bytes.
void NoteHistoryWindow::restoreSelected()
{
    const store::Revision *revision = selected();
    const std::optional<QByteArray> text = revision ? m_actions.text(revision->id) : std::nullopt;
    if (!text)
        return;
    m_actions.restore(*revision, store::textFromUtf8(*text));
    close();
}

// The window stays open afterwards, so further revisions can be copied.
void NoteHistoryWindow::copySelected()
{
    const store::Revision *revision = selected();
    const std::optional<QByteArray> text = revision ? m_actions.text(revision->id) : std::nullopt;
    if (text)
        m_actions.copyToNewNote(*revision, *text);
}
