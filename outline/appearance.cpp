/*
 * Runs the commands that change how a note looks, bringing the widget, the record in state.notes
 * and the database into line after the user has chosen. One index serves for both the outline item
 * and its record. Title colour and icon go to the selected item, while the font and the page
 * colours go to state.currentRecord, the note on the page. The page colours are saved through
 * page::saveNote(), the other settings by statements of their own. Choosing an icon takes two
 * calls: openIconChooser() shows the window and applyChosenIcon() later reads it.
 */
#include "outline/appearance.h"

#include "app/mainwindow.h"
#include "app/prompts.h"
#include "outline/iconchooser.h"
#include "outline/outlineview.h"
#include "page/noteeditor.h"
#include "page/notepage.h"
#include "page/notetext.h"
#include "resources/fontflags.h"
#include "store/runstatement.h"
#include "store/statements.h"

namespace outline {

void setTitleColor(MainWindow &window)
{
    AppState &state = window.state();
    OutlineView &view = *window.outlineView();
    const int p = view.selection();
    if (p < 0)
        return;
    // The picker starts from the stored colour; cancelling it returns nothing and leaves the view,
    // record and file as they were.
    const auto chosen = window.prompts().pickColor(page::colorFromValue(state.notes[size_t(p)].Color_Title));
    if (!chosen)
        return;
    const int color = page::valueFromColor(*chosen);
    view.setFrontColor(p, *chosen);
    state.notes[size_t(p)].Color_Title = color;
    if (!state.db.open(state.currentDatabasePath))
        return;
    store::runStatement(state, store::sql::updateTitleColor(color, int(view.noteId(p))));
    state.db.finishQuery();
}

void openIconChooser(MainWindow &window)
{
    AppState &state = window.state();
    const int p = window.outlineView()->selection();
    if (p < 0)
        return;
    // Stored numbers outside the chooser's range are pulled to its nearest end: 45 opens at 30 and
    // -3 at 0, while exactly 0 opens at 6.
    const int icon = state.notes[size_t(p)].Icon_Number;
    // Icon 6 is the picture notes without an icon of their own show.
    window.showIconChooser(icon == 0 ? 6 : std::clamp(icon, 0, 30));
}

// The chooser is not modal, so the selection is read now and not when the window opened: the icon
// goes to the note selected at this moment. With nothing selected the window just closes.
void applyChosenIcon(MainWindow &window)
{
    AppState &state = window.state();
    OutlineView &view = *window.outlineView();
    IconChooser *chooser = window.iconChooser();
    if (!chooser)
        return;
    // Read before close(), because the chooser deletes itself once closed.
    const int icon = chooser->chosenIcon();
    const int p = view.selection();
    chooser->close();
    if (p < 0)
        return;
    view.setImage(p, icon);
    store::runStatement(state, store::sql::updateIconNumber(icon, int(view.noteId(p))));
    state.notes[size_t(p)].Icon_Number = icon;
}

void setNoteFont(MainWindow &window)
{
    AppState &state = window.state();
    OutlineView &view = *window.outlineView();
    // The font belongs to the page, so it goes to the page's own note.
    const int p = state.currentRecord;
    if (view.selection() < 0 || p < 0)
        return;
    NoteRecord &record = state.notes[size_t(p)];
    // A note without a font name starts the dialog from the font the editor shows now.
    const QFont preset = record.Font_Name.isEmpty()
                             ? window.noteEditor()->font()
                             : resources::makeFont(record.Font_Name, record.Font_Size, record.Font_Type);
    const auto chosen = window.prompts().pickFont(preset);
    if (!chosen)
        return;
    record.Font_Name = chosen->family();
    record.Font_Type = resources::fontFlags(*chosen);
    // Only whole points are kept, so 10.5 becomes 10. The editor's font is then rebuilt from the
    // three stored values, so the page shows what the record can reproduce.
    record.Font_Size = int(chosen->pointSizeF());
    window.noteEditor()->setFont(resources::makeFont(record.Font_Name, record.Font_Size, record.Font_Type));
    if (!state.db.isOpen())
        state.db.open(state.currentDatabasePath);
    // The indexes 0 to 3 must follow the order of the parameters in updateNoteFont.
    state.db.setText(0, record.Font_Name);
    state.db.setInt(1, record.Font_Type);
    state.db.setInt(2, record.Font_Size);
    state.db.setInt(3, int(view.noteId(p)));
    state.db.update(store::sql::updateNoteFont);
    state.db.finishQuery();
}

namespace {

void setPageColor(MainWindow &window, bool text)
{
    AppState &state = window.state();
    if (state.currentRecord < 0)
        return;
    NoteRecord &record = state.notes[size_t(state.currentRecord)];
    const auto chosen = window.prompts().pickColor(page::colorFromValue(text ? record.Color_FG : record.Color_BG));
    if (!chosen)
        return;
    // setEditorColors() takes both colours at once, so the one not being chosen is read back from
    // the editor.
    const QPalette palette = window.noteEditor()->palette();
    if (text) {
        page::setEditorColors(window, *chosen, palette.color(QPalette::Base));
        record.Color_FG = page::valueFromColor(*chosen);
    } else {
        page::setEditorColors(window, palette.color(QPalette::Text), *chosen);
        record.Color_BG = page::valueFromColor(*chosen);
    }
    page::saveNote(window, 0);
}

} // namespace

void setNoteTextColor(MainWindow &window)
{
    setPageColor(window, true);
}

void setNoteBackColor(MainWindow &window)
{
    setPageColor(window, false);
}

void resetNoteColors(MainWindow &window)
{
    AppState &state = window.state();
    if (state.currentRecord < 0)
        return;
    page::setEditorColors(window, page::colorFromValue(app::DefaultNoteTextColor),
                          page::colorFromValue(app::DefaultNoteBackColor));
    // The defaults are stored as ordinary colour values, in the same fields a chosen colour would
    // use.
    state.notes[size_t(state.currentRecord)].Color_FG = app::DefaultNoteTextColor;
    state.notes[size_t(state.currentRecord)].Color_BG = app::DefaultNoteBackColor;
    page::saveNote(window, 0);
}

} // namespace outline
