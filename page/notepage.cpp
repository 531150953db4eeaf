#include "page/notepage.h"

#include "base/clock.h"
#include "base/colors.h"
#include "base/defaults.h"
#include "base/fontflags.h"
#include "base/notetext.h"
#include "page/prompts.h"
#include "base/settings.h"
#include "page/clipboard.h"
#include "page/htmlpanel.h"
#include "page/htmlview.h"
#include "page/noteeditor.h"
#include "resources/imagecatalogue.h"
#include "store/textarena.h"

#include <QCoreApplication>
#include <QAction>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {
const QString bullet = QStringLiteral("\u2022 ");
} // namespace

NotePage::NotePage(store::Notebook &notebook, const Widgets &widgets, StatusLine &status, ImageCatalogue &catalogue,
                   Prompts &prompts, const Clock *const &clock, store::RecoveryWriter &recovery)
    : m_notebook(notebook), m_widgets(widgets), m_status(status), m_catalogue(catalogue), m_prompts(prompts),
      m_clock(clock), m_recovery(recovery)
{
    // Started by the first edit after a copy and not restarted by later ones, so steady typing is
    // copied once a delay as well.
    m_recoveryTimer.setSingleShot(true);
    m_recoveryTimer.setInterval(recoveryDelayMs);
    m_recoveryTimer.callOnTimeout([this] { keepRecoveryCopy(); });
    m_fillTimer.setInterval(0);
    m_fillTimer.callOnTimeout([this] { fillSlice(); });
}

void NotePage::keepRecoveryCopy()
{
    const int position = m_notebook.pagePosition();
    if (!m_notebook.isModified() || position < 0)
        return;
    finishFill();
    const NoteRecord &record = m_notebook.note(position);
    // Only the editor's text is taken here; the writer's thread lays the stored line breaks over it.
    m_recovery.write({m_notebook.path(),
                      record.ID,
                      record.hasRow,
                      record.Title,
                      m_clock->now(),
                      base::documentText(*m_widgets.editor->document()),
                      m_notebook.loadedIdentity(),
                      {}},
                     m_notebook.pageStoredText());
}

void NotePage::keepRecoveryCopyNow()
{
    m_recoveryTimer.stop();
    keepRecoveryCopy();
    m_recovery.finish();
}

QDateTime NotePage::now() const
{
    return m_clock->now();
}

void NotePage::editsDropped()
{
    m_recoveryTimer.stop();
    m_recovery.remove(m_notebook.path());
}

void NotePage::restoreText(const QString &text)
{
    setText(text);
    m_notebook.setRecoveredBase(text);
    // Recovered text is the user's own edit, editable at once.
    finishFill();
    noteEdited();
}

QString NotePage::text() const
{
    finishFill();
    return base::mergeEdits(store::textFromUtf8(m_notebook.pageStoredText()),
                            base::documentText(*m_widgets.editor->document()));
}

void NotePage::setText(const QString &text)
{
    cancelFill();
    m_loading = true;
    const QString shown = base::editorText(text);
    chooseWrapping(shown);
    // A long text is cut after a whole line; the rest starts with the line break it was cut at.
    const qsizetype cut = shown.size() > 2 * fillSliceLength ? shown.indexOf(u'\n', fillSliceLength) : -1;
    m_widgets.editor->setPlainText(cut < 0 ? shown : shown.left(cut));
    m_loading = false;
    if (cut < 0)
        return;
    m_fill = {shown, cut};
    m_widgets.editor->document()->setUndoRedoEnabled(false);
    updateEditable();
    m_fillTimer.start();
}

void NotePage::fillTo(qsizetype end) const
{
    m_loading = true;
    QTextCursor atEnd(m_widgets.editor->document());
    atEnd.movePosition(QTextCursor::End);
    atEnd.insertText(QStringView(m_fill.text).mid(m_fill.done, end - m_fill.done).toString());
    m_loading = false;
    m_fill.done = end;
    if (end == m_fill.text.size())
        cancelFill();
}

void NotePage::fillSlice() const
{
    if (!filling())
        return;
    const qsizetype next = m_fill.text.indexOf(u'\n', m_fill.done + fillSliceLength);
    fillTo(next < 0 ? m_fill.text.size() : next);
}

void NotePage::finishFill() const
{
    // The whole rest in one go: the user waits for it now.
    if (filling())
        fillTo(m_fill.text.size());
}

void NotePage::cancelFill() const
{
    if (!filling())
        return;
    m_fillTimer.stop();
    m_fill = {};
    m_widgets.editor->document()->setUndoRedoEnabled(true);
    updateEditable();
}

void NotePage::clear()
{
    setText({});
    m_notebook.releasePage();
    updateEditable();
}

void NotePage::updateEditable() const
{
    m_widgets.editor->setReadOnly(m_notebook.pagePosition() < 0 || filling() || m_notebook.isReadOnly());
}

void NotePage::setColors(int textColor, int backColor)
{
    paintColors(textColor, backColor);
    m_notebook.setPageColors(textColor, backColor);
}

void NotePage::paintColors(int textColor, int backColor)
{
    NoteEditor &editor = *m_widgets.editor;
    QPalette palette = editor.palette();
    palette.setColor(QPalette::Text, base::colorFromValue(textColor));
    palette.setColor(QPalette::Base, base::colorFromValue(backColor));
    editor.setPalette(palette);
}

void NotePage::setBannerColor(const QColor &color)
{
    QLabel &banner = *m_widgets.banner;
    QPalette palette = banner.palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::WindowText, Qt::black);
    banner.setPalette(palette);
}

void NotePage::showKind(base::NoteKind kind, const QString &text)
{
    const bool html = kind == base::NoteKind::Html;
    m_widgets.htmlToggle->setEnabled(html);
    showEditorPanel(!html);
    if (html) {
        HtmlView *view = m_widgets.htmlPanel->view();
        if (!m_findFollowsLoads) {
            m_findFollowsLoads = QObject::connect(view, &HtmlView::loadFinished, view, [this, view](bool ok) {
                if (ok && !m_renderedFind.isEmpty() && showsRenderedPage())
                    view->findText(m_renderedFind);
            });
        }
        view->setContent(text);
    }
}

void NotePage::showEditorPanel(bool editor)
{
    m_widgets.editorPanel->setVisible(editor);
    m_widgets.htmlPanel->setVisible(!editor);
}

bool NotePage::savePendingEdits()
{
    return m_notebook.savePendingEdits(*this);
}

bool NotePage::show(int position)
{
    // The save may make a note before it (another writer changed the page's note): the note is followed.
    const quint32 serial = position >= 0 && position < m_notebook.count() ? m_notebook.note(position).serial : 0;
    if (!savePendingEdits())
        return false;
    if (serial != 0)
        position = m_notebook.positionOfSerial(serial);
    clear();
    const std::optional<store::ShownNote> shown = m_notebook.showNote(position);
    if (shown)
        paintShown(*shown);
    return true;
}

void NotePage::paintShown(const store::ShownNote &shown)
{
    const NoteRecord &record = m_notebook.note(shown.position);
    updateEditable();
    if (shown.hasRow) {
        m_widgets.banner->setText(shown.title);
        setText(shown.text);
        NoteEditor &editor = *m_widgets.editor;
        if (shown.fontName.isEmpty()) {
            const QFont font = base::makeFont(base::MonospaceFace, base::NoteFontSize);
            m_catalogue.makeFont(FontRole::NoteDefault, font);
            editor.setFont(font);
        } else {
            editor.setFont(base::makeFont(shown.fontName, shown.fontSize, shown.fontType));
        }
        setColors(shown.textColor, shown.backColor);
        showKind(shown.kind, shown.text);
    }
    m_status.showStatus(1, record.Title);
    m_status.showStatus(2, QCoreApplication::translate("NotePage", "C %1").arg(base::displayStamp(shown.created)));
    m_status.showStatus(3, QCoreApplication::translate("NotePage", "M %1").arg(base::displayStamp(shown.modified)));
    m_status.showStatus(4,
                        QCoreApplication::translate("NotePage", "L:%1 / ID SQL: %2").arg(shown.position).arg(shown.id));
}

bool NotePage::save(bool withSelection)
{
    const store::SaveOutcome outcome = m_notebook.savePage(text(), m_clock->now(), withSelection);
    paintSaved(outcome);
    return outcome.ok();
}

void NotePage::paintSaved(const store::SaveOutcome &outcome)
{
    if (outcome.ok()) {
        m_recoveryTimer.stop();
        m_recovery.remove(m_notebook.path());
    }
    using Result = store::SaveOutcome::Result;
    switch (outcome.result) {
    case Result::NoNote:
        m_prompts.message(QCoreApplication::translate("NotePage", "Attention"),
                          QCoreApplication::translate("NotePage", "Sélectionnez d'abord la note"),
                          Prompts::Buttons::Ok);
        break;
    case Result::CannotOpen:
        m_status.showStatus(1, QCoreApplication::translate("NotePage", "Can't Open DataBase."));
        break;
    case Result::Failed:
        // The page keeps its modified marking: the text is not stored.
        m_status.showStatus(1, outcome.fileReplaced ? saveFailedText() + u' ' + store::fileChangedText()
                                                    : saveFailedText());
        break;
    case Result::Saved:
        m_status.showStatus(1, savedText);
        markSaved();
        break;
    case Result::Conflict:
        // The new note's title says it is a conflict's; the whole sentence is in the tooltip.
        m_status.showStatus(1, outcome.conflictTitle, conflictText() + outcome.conflictTitle);
        markSaved();
        if (m_conflictSaved)
            m_conflictSaved(outcome);
        break;
    case Result::Created:
        m_status.showStatus(1, createdText);
        m_status.showStatusImage(Image::BlankBadge);
        m_status.showStatus(4, QCoreApplication::translate("NotePage", "ID SQL: %1").arg(outcome.id));
        markSaved();
        break;
    }
}

void NotePage::markSaved()
{
    m_status.showStatusImage(Image::BlankBadge);
    setBannerColor(bannerGreen);
    const int position = m_notebook.pagePosition();
    if (position >= 0)
        m_widgets.banner->setText(m_notebook.note(position).Title);
}

void NotePage::onTextChanged(bool editorHasFocus)
{
    // Only typing counts: text the program puts into the editor, or changes made while another
    // widget has the focus, are no edits.
    if (!m_loading && editorHasFocus)
        noteEdited();
}

void NotePage::putTextAsEdit(const QString &text)
{
    NoteEditor &editor = *m_widgets.editor;
    if (editor.isReadOnly() || m_notebook.pagePosition() < 0)
        return;
    finishFill();
    QTextCursor cursor(editor.document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    cursor.endEditBlock();
    noteEdited();
}

void NotePage::noteEdited()
{
    if (!m_notebook.markEdited())
        return;
    m_status.showStatus(1, QCoreApplication::translate("NotePage", "Modified."));
    setBannerColor(bannerOrange);
    m_widgets.banner->setText(m_notebook.note(m_notebook.pagePosition()).Title);
    m_status.showStatusImage(Image::ModifiedBadge);
    if (!m_recoveryTimer.isActive())
        m_recoveryTimer.start();
}

void NotePage::onFocusLost(bool quitting)
{
    if (!m_notebook.isModified() || quitting)
        return;
    m_status.showStatus(1, QCoreApplication::translate("NotePage", "Save ! %1").arg(m_notebook.pendingNote()));
    // A failed save leaves the edits pending, so they are tried again rather than forgotten.
    savePendingEdits();
}

bool NotePage::showsRenderedPage() const
{
    return m_widgets.editorPanel->isHidden() && m_widgets.htmlPanel->hasView();
}

void NotePage::findInRenderedPage(const QString &text, bool backward)
{
    // Kept for the pages shown next: each is searched once it has loaded.
    m_renderedFind = text;
    if (showsRenderedPage())
        m_widgets.htmlPanel->view()->findText(text, backward);
}

void NotePage::markMatches(std::shared_ptr<const search::NotePattern> pattern, bool toFirst)
{
    NoteEditor &editor = *m_widgets.editor;
    m_marked = std::move(pattern);
    if (m_marked && toFirst && !m_widgets.editorPanel->isHidden()) {
        // The first match of the whole note, which may lie past what the editor holds yet: the text goes in
        // as far as the end of its line, the rest follows as before.
        const QString whole = filling() ? m_fill.text : base::documentText(*editor.document());
        const std::vector<search::NotePattern::Range> first = m_marked->findAll(whole, 1);
        if (!first.empty()) {
            const qsizetype end = first.front().start + first.front().length;
            if (filling() && end > m_fill.done) {
                const qsizetype lineEnd = m_fill.text.indexOf(u'\n', end);
                fillTo(lineEnd < 0 ? m_fill.text.size() : lineEnd);
            }
            QTextCursor cursor(editor.document());
            cursor.setPosition(int(first.front().start));
            cursor.setPosition(int(end), QTextCursor::KeepAnchor);
            editor.setTextCursor(cursor);
            editor.ensureCursorVisible();
        }
    }
    markInSight();
}

void NotePage::markInSight()
{
    NoteEditor &editor = *m_widgets.editor;
    QList<QTextEdit::ExtraSelection> marks;
    if (m_marked) {
        // The blocks in sight and two on either side, so a match across a line break at the edge shows too.
        auto [from, to] = editor.blocksInSight();
        for (int more = 0; more < 2 && from.previous().isValid(); ++more)
            from = from.previous();
        for (int more = 0; more < 2 && to.next().isValid(); ++more)
            to = to.next();
        QString text;
        for (QTextBlock block = from; block.isValid(); block = block.next()) {
            if (block != from)
                text += u'\n';
            text += block.text();
            if (block == to)
                break;
        }
        const int start = from.position();
        for (const search::NotePattern::Range &range : m_marked->findAll(text)) {
            QTextEdit::ExtraSelection mark;
            mark.cursor = QTextCursor(editor.document());
            mark.cursor.setPosition(start + int(range.start));
            mark.cursor.setPosition(start + int(range.start + range.length), QTextCursor::KeepAnchor);
            mark.format.setBackground(base::SearchMarkColor);
            marks << mark;
        }
    }
    // The same marks again draw nothing anew.
    const QList<QTextEdit::ExtraSelection> shown = editor.extraSelections();
    const auto same = [](const QTextEdit::ExtraSelection &a, const QTextEdit::ExtraSelection &b) {
        return a.cursor.anchor() == b.cursor.anchor() && a.cursor.position() == b.cursor.position();
    };
    if (shown.size() == marks.size() && std::equal(shown.begin(), shown.end(), marks.begin(), same))
        return;
    editor.setExtraSelections(marks);
}

bool NotePage::moveToMatch(const search::NotePattern &pattern, bool forward)
{
    NoteEditor &editor = *m_widgets.editor;
    if (m_widgets.editorPanel->isHidden())
        return false;
    finishFill();
    const std::vector<search::NotePattern::Range> ranges = pattern.findAll(base::documentText(*editor.document()));
    if (ranges.empty())
        return false;
    const QTextCursor at = editor.textCursor();
    // The first match after the selection going forward, the last before it going back; round the end.
    const search::NotePattern::Range *next = nullptr;
    if (forward) {
        for (const auto &range : ranges) {
            if (range.start >= at.selectionEnd() && !(at.hasSelection() && range.start == at.selectionStart())) {
                next = &range;
                break;
            }
        }
        if (!next)
            next = &ranges.front();
    } else {
        for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
            if (range->start < at.selectionStart()) {
                next = &*range;
                break;
            }
        }
        if (!next)
            next = &ranges.back();
    }
    QTextCursor cursor(editor.document());
    cursor.setPosition(int(next->start));
    cursor.setPosition(int(next->start + next->length), QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
    editor.ensureCursorVisible();
    return true;
}

bool NotePage::replaceMatch(const search::NotePattern &pattern, const QString &replacement)
{
    NoteEditor &editor = *m_widgets.editor;
    if (editor.isReadOnly() || m_widgets.editorPanel->isHidden())
        return false;
    finishFill();
    QTextCursor cursor = editor.textCursor();
    const std::vector<search::NotePattern::Range> ranges = pattern.findAll(base::documentText(*editor.document()));
    const search::NotePattern::Range selected{cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
    // Only a match the user has in sight is replaced; otherwise the next one is shown first.
    if (!cursor.hasSelection() || std::find(ranges.begin(), ranges.end(), selected) == ranges.end())
        return moveToMatch(pattern, true);
    cursor.insertText(replacement);
    editor.setTextCursor(cursor);
    noteEdited();
    moveToMatch(pattern, true);
    return true;
}

int NotePage::replaceAllMatches(const search::NotePattern &pattern, const QString &replacement)
{
    NoteEditor &editor = *m_widgets.editor;
    if (editor.isReadOnly() || m_widgets.editorPanel->isHidden())
        return 0;
    finishFill();
    const std::vector<search::NotePattern::Range> ranges = pattern.findAll(base::documentText(*editor.document()));
    if (ranges.empty())
        return 0;
    // From the last to the first, so the earlier ranges stay where they are; one step of the editor's undo.
    QTextCursor cursor(editor.document());
    cursor.beginEditBlock();
    for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
        cursor.setPosition(int(range->start));
        cursor.setPosition(int(range->start + range->length), QTextCursor::KeepAnchor);
        cursor.insertText(replacement);
    }
    cursor.endEditBlock();
    noteEdited();
    return int(ranges.size());
}

void NotePage::switchTextHtml()
{
    if (m_widgets.htmlToggle->isChecked()) {
        showEditorPanel(true);
        return;
    }
    showEditorPanel(false);
    // Edits made in the source are rendered; nothing is saved by switching.
    HtmlView *view = m_widgets.htmlPanel->view();
    view->setContent(text());
    m_widgets.htmlPanel->addressField()->setText(view->currentAddress());
}

void NotePage::chooseFont()
{
    // The font belongs to the page, so it goes to the page's own note.
    const int position = m_notebook.pagePosition();
    if (position < 0)
        return;
    const NoteRecord &record = m_notebook.note(position);
    QFont preset = record.Font_Name.isEmpty() ? m_widgets.editor->font()
                                              : base::makeFont(record.Font_Name, record.Font_Size, record.Font_Type);
    // The face the page really shows (a name such as Consolas may stand for a fallback), so OK without
    // a change keeps the page as it looks.
    preset.setFamilies({QFontInfo(preset).family()});
    const auto chosen = m_prompts.pickFont(preset);
    if (!chosen)
        return;
    const QString name = chosen->family();
    const int type = base::fontFlags(*chosen);
    const int size = int(chosen->pointSizeF());
    m_widgets.editor->setFont(base::makeFont(name, size, type));
    // The font's own statement shows nothing; a failure shows at the next save of the page.
    m_notebook.setPageFont(name, type, size);
}

void NotePage::chooseColor(bool text)
{
    if (m_notebook.pagePosition() < 0)
        return;
    const int textColor = m_notebook.pageTextColor();
    const int backColor = m_notebook.pageBackColor();
    const NoteRecord &record = m_notebook.note(m_notebook.pagePosition());
    const auto chosen = m_prompts.pickColor(base::colorFromValue(text ? record.Color_FG : record.Color_BG));
    if (!chosen)
        return;
    const int value = base::valueFromColor(*chosen);
    applyColors(text ? value : textColor, text ? backColor : value);
}

void NotePage::applyColors(int textColor, int backColor)
{
    paintColors(textColor, backColor);
    m_notebook.recolorPage(textColor, backColor, *this);
}

void NotePage::resetColors()
{
    if (m_notebook.pagePosition() < 0)
        return;
    applyColors(base::DefaultNoteTextColor, base::DefaultNoteBackColor);
}

void NotePage::appendLine(const QString &line)
{
    if (m_notebook.pagePosition() < 0)
        return;
    // Only where the user sees it: a rendered page switches to its source first.
    if (m_widgets.editorPanel->isHidden()) {
        m_widgets.htmlToggle->setChecked(true);
        showEditorPanel(true);
    }
    NoteEditor &editor = *m_widgets.editor;
    editor.setFocus();
    QTextCursor cursor = editor.textCursor();
    cursor.movePosition(QTextCursor::End);
    if (!editor.document()->isEmpty())
        cursor.insertText(QStringLiteral("\n"));
    cursor.insertText(line);
    editor.setTextCursor(cursor);
    // It counts as typing even when the window had not handed the editor the focus yet.
    noteEdited();
}

void NotePage::appendBullet()
{
    appendLine(bullet);
}

void NotePage::toggleWordWrap()
{
    NoteEditor &editor = *m_widgets.editor;
    const bool wrap = editor.lineWrapMode() == QPlainTextEdit::NoWrap;
    // Typing may have made a run too long for word boundaries since the note was shown.
    if (wrap) {
        finishFill();
        chooseWrapping(base::documentText(*editor.document()));
    }
    editor.setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // Unwrapped, more lines may come into sight without a scroll.
    markInSight();
}

void NotePage::chooseWrapping(QStringView text) const
{
    // Word boundaries first, as everywhere; a note with a very long run of letters (a pasted token, an
    // encoded picture) wraps anywhere instead, which the toolkit lays out in time that grows with its length.
    m_widgets.editor->setWordWrapMode(base::hasUnbrokenRun(text, base::wordWrapRunLimit)
                                          ? QTextOption::WrapAnywhere
                                          : QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void NotePage::pasteAtEnd(const Clipboard &clipboard)
{
    appendLine(clipboard.text());
}

void NotePage::copyAllText(Clipboard &clipboard) const
{
    clipboard.setText(text());
}
