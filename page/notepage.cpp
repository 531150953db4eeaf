#include "page/notepage.h"

#include "app/mainwindow.h"
#include "app/prompts.h"
#include "outline/outlineview.h"
#include "page/htmlpanel.h"
#include "page/htmlview.h"
#include "page/noteeditor.h"
#include "page/notetext.h"
#include "resources/fontflags.h"
#include "resources/imagecatalogue.h"
#include "store/statements.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

namespace page {

namespace {

namespace col = store::sql::col;

const QColor bannerGreen(190, 236, 9);
const QColor bannerOrange(255, 140, 0);
constexpr int switchTextHtmlCommand = 45;

void markSaved(MainWindow &window)
{
    AppState &state = window.state();
    window.showStatusImage(ImageCatalogue::blankBadge);
    window.setBannerColor(bannerGreen);
    if (state.currentRecord >= 0 && state.currentRecord < int(state.notes.size()))
        window.titleBanner()->setText(state.notes[size_t(state.currentRecord)].Title);
}

// The outline position of the note the page is written into, or -1 when there is none.
int pageNotePosition(const MainWindow &window, int ref)
{
    const AppState &state = window.state();
    const OutlineView &outline = *window.outlineView();
    if (ref == 0)
        return state.currentRecord;
    if (state.currentRecord >= 0 && outline.noteId(state.currentRecord) == ref)
        return state.currentRecord;
    for (int p = 0; p < outline.count(); ++p) {
        if (outline.noteId(p) == ref)
            return p;
    }
    return -1;
}

} // namespace

void setEditorColors(MainWindow &window, const QColor &text, const QColor &background)
{
    NoteEditor &editor = *window.noteEditor();
    QPalette palette = editor.palette();
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, background);
    editor.setPalette(palette);
}

void setPageText(MainWindow &window, const QString &text)
{
    AppState &state = window.state();
    state.pageLoading = true;
    window.noteEditor()->setPlainText(text);
    state.pageLoading = false;
}

void clearPage(MainWindow &window)
{
    setPageText(window, {});
    window.state().currentRecord = -1;
}

bool savePendingEdits(MainWindow &window)
{
    AppState &state = window.state();
    if (!state.modifiedFlag)
        return true;
    if (!saveNote(window, state.pendingNoteRef))
        return false;
    state.modifiedFlag = false;
    return true;
}

void showNote(MainWindow &window)
{
    AppState &state = window.state();
    OutlineView &outline = *window.outlineView();
    if (!savePendingEdits(window)) {
        // The edits stay on the page, and the outline shows whose they are.
        outline.setSelection(state.currentRecord);
        return;
    }
    clearPage(window);
    const int position = outline.selection();
    if (outline.count() == 0 || position < 0)
        return;
    store::NoteDatabase &db = state.db;
    if (!db.open(state.currentDatabasePath))
        return;
    const qint64 id = outline.noteId(position);
    state.pendingNoteRef = int(id);
    db.setInt(0, int(id));
    if (!db.query(store::sql::selectNoteById))
        return;
    // The page belongs to the note only once its row could be asked for.
    state.currentRecord = position;
    NoteRecord &record = state.notes[size_t(position)];
    if (db.nextRow()) {
        window.titleBanner()->setText(db.textColumn(col::Title));
        const QString text = db.textColumn(col::Full_Text);
        setPageText(window, text);
        NoteEditor &editor = *window.noteEditor();
        if (record.Font_Name.isEmpty()) {
            const QFont font = resources::makeFont(QStringLiteral("Consolas"), 10);
            window.catalogue().makeFont(1, font);
            editor.setFont(font);
        } else {
            editor.setFont(resources::makeFont(record.Font_Name, record.Font_Size, record.Font_Type));
        }
        const int textColor = db.intColumn(col::Color_FG);
        const int backColor = db.intColumn(col::Color_BG);
        if (textColor != 0)
            record.Color_FG = textColor;
        if (backColor != 0)
            record.Color_BG = backColor;
        setEditorColors(window, colorFromValue(textColor != 0 ? textColor : app::DefaultNoteTextColor),
                        colorFromValue(backColor != 0 ? backColor : app::DefaultNoteBackColor));
        const int icon = db.intColumn(col::Icon_Number);
        if (icon >= 1)
            record.Icon_Number = icon;
        outline.setImage(position, icon >= 1 ? icon : 0);

        QAction *toggle = window.commandAction(switchTextHtmlCommand);
        const bool html = isHtmlNote(text);
        toggle->setEnabled(html);
        window.showEditorPanel(!html);
        if (html) {
            HtmlView *view = window.htmlPanel()->view();
            view->setContent(text);
            view->goBack();
        }
    }
    db.finishQuery();
    db.close();
    window.showStatus(1, record.Title);
    window.showStatus(2, QStringLiteral("C ") + displayStamp(record.Date_C));
    window.showStatus(3, QStringLiteral("M ") + displayStamp(record.Date_M));
    window.showStatus(4, QStringLiteral("L:") + QString::number(position) + QStringLiteral(" / ID SQL: ") +
                             QString::number(id));
}

bool saveNote(MainWindow &window, int ref)
{
    AppState &state = window.state();
    OutlineView &outline = *window.outlineView();
    const int position = ref < 0 ? -1 : pageNotePosition(window, ref);
    if (ref < 0 || (ref == 0 && outline.selection() < 0) || position < 0) {
        window.prompts().message(QStringLiteral("Attention"), QStringLiteral("Sélectionnez d'abord la note"),
                                 Prompts::Buttons::Ok);
        return false;
    }
    store::NoteDatabase &db = state.db;
    if (!db.open(state.currentDatabasePath)) {
        window.showStatus(1, QStringLiteral("Can't Open DataBase."));
        return false;
    }
    const qint64 id = ref != 0 ? ref : outline.noteId(position);
    db.setInt(0, int(id));
    if (!db.query(store::sql::selectNoteById)) {
        window.showStatus(1, saveFailedText);
        return false;
    }

    const NoteEditor &editor = *window.noteEditor();
    const QString text = editor.toPlainText();
    const QString now = timeStamp(state.clock->now());
    const int level = outline.level(position);
    NoteRecord &record = state.notes[size_t(position)];
    if (db.nextRow()) {
        db.setText(0, outline.text(position));
        db.setInt(1, position);
        db.setInt(2, level);
        db.setText(3, now);
        db.setText(4, text);
        db.setInt(5, valueFromColor(editor.palette().color(QPalette::Text)));
        db.setInt(6, valueFromColor(editor.palette().color(QPalette::Base)));
        db.setInt(7, int(id));
        const bool ok = db.update(store::sql::updateNotePage) == 1;
        db.finishQuery();
        if (!ok) {
            // The page keeps its modified marking: the text is not stored.
            window.showStatus(1, saveFailedText);
            return false;
        }
        window.showStatus(1, savedText);
        record.Full_Text = text;
        record.file.position = position;
        record.file.level = level;
        markSaved(window);
        return true;
    }

    // The note has no row yet (a new note), or another program removed it: the page gets a new row.
    state.currentRecord = position;
    db.setText(0, outline.text(position));
    db.setInt(1, position);
    db.setInt(2, level);
    db.setText(3, now);
    db.setText(4, text);
    if (db.update(store::sql::insertNote) != 1) {
        db.finishQuery();
        window.showStatus(1, saveFailedText);
        return false;
    }
    window.showStatus(1, createdText);
    window.showStatusImage(ImageCatalogue::blankBadge);
    record.Full_Text = text;
    record.file.known = false;
    db.finishQuery();
    db.setInt(0, position);
    if (db.query(store::sql::selectIdAtPosition)) {
        bool learned = false;
        while (db.nextRow()) {
            state.lastInsertedNoteId = db.intColumn(0);
            learned = true;
        }
        window.showStatus(4, QStringLiteral("ID SQL: ") + QString::number(state.lastInsertedNoteId));
        db.finishQuery();
        markSaved(window);
        // The item and its record name the new row from now on, so later saves update it.
        if (learned) {
            outline.setNoteId(position, state.lastInsertedNoteId);
            record.ID = state.lastInsertedNoteId;
            if (state.pendingNoteRef == int(id))
                state.pendingNoteRef = state.lastInsertedNoteId;
        }
    }
    db.finishQuery();
    return true;
}

void switchTextHtml(MainWindow &window)
{
    QAction *toggle = window.commandAction(switchTextHtmlCommand);
    if (toggle->isChecked()) {
        window.showEditorPanel(true);
        return;
    }
    window.showEditorPanel(false);
    // Edits made in the source are rendered; nothing is saved by switching.
    HtmlView *view = window.htmlPanel()->view();
    view->setContent(window.noteEditor()->toPlainText());
    window.htmlPanel()->addressField()->setText(view->currentAddress());
}

void onEditorChanged(MainWindow &window)
{
    // Only typing counts: text the program puts into the editor, or changes made while another
    // widget has the focus, are no edits.
    // The window's focus widget rather than hasFocus(): the editor keeps the keyboard also in the
    // moments the desktop has not told the window it is active again, after a dialog.
    if (!window.state().pageLoading && window.focusWidget() == window.noteEditor())
        noteEdited(window);
}

void noteEdited(MainWindow &window)
{
    AppState &state = window.state();
    if (state.currentRecord < 0 || state.currentRecord >= int(state.notes.size()))
        return;
    const NoteRecord &record = state.notes[size_t(state.currentRecord)];
    window.showStatus(1, QStringLiteral("Modified."));
    state.modifiedFlag = true;
    window.setBannerColor(bannerOrange);
    window.titleBanner()->setText(record.Title);
    window.showStatusImage(ImageCatalogue::modifiedBadge);
    state.pendingNoteRef = record.ID != 0 ? record.ID : int(window.outlineView()->noteId(state.currentRecord));
}

void onEditorFocusLost(MainWindow &window)
{
    AppState &state = window.state();
    if (!state.modifiedFlag || state.quitting)
        return;
    window.showStatus(1, QStringLiteral("Save ! ") + QString::number(state.pendingNoteRef));
    // A failed save leaves the flag set, so the edits are tried again rather than forgotten.
    if (saveNote(window, state.pendingNoteRef))
        state.modifiedFlag = false;
}

} // namespace page
