/*
 * Drives a whole program window over a small temporary note file and checks what the outline
 * commands do to it. A test calls start() with outline text such as "A(0) B(1)", scripts its
 * prompt answers ahead, then sends commands, keys, clicks or view signals. Results are read from
 * several sides: the outline's model, the notebook's records, the widgets, and the file through a
 * second connection. Each test has its own fixture, which cleanup() checks and destroys, so
 * nothing carries over from one test or data row to the next.
 */
#include "app/deletednoteswindow.h"
#include "app/gotonotebox.h"
#include "app/helpwindow.h"
#include "guimain.h"
#include "outline/iconchooser.h"
#include "outline/outlineview.h"
#include "page/noteeditor.h"
#include "windowfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBrowser>
#include <QTreeWidget>

class tst_OutlineCommands : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    // Qt Test finds tests as private slots and runs them in this order. A slot ending in _data
    // fills the table for the slot of the same name, which then runs once for each row.
    void stateAndSelection();
    void moveKeepsTheFocusOnTheOutline();
    void keysUsersTryFirst();
    void dropFromTheView();
    void branchCommands();
    void addNote();
    void addNoteCancelled();
    void deleteNote_data();
    void deleteNote();
    void commandsKeepPendingEditsInTheirNote_data();
    void commandsKeepPendingEditsInTheirNote();
    void renameAfterRightClick();
    void expandAndCollapseAll();
    void titleColorOfRightClickedNote();
    void fontAndColorsOfThePage();
    void iconChooser();
    void undoKeysBelongToTheOutline();
    void deletedNoteIsPutBack();
    void goToNoteByItsTitle();

private:
    // Null until start() runs, and again after cleanup(), so a test calls start() before it
    // touches the window.
    std::unique_ptr<WindowFixture> m_fixture;
    // Builds the file and the window from outline text. rowsOfOutline() writes 8 into Expanded for
    // each note, so a test begins with its parents collapsed. A failed check in here leaves only
    // this function, not the calling test.
    void start(const QString &outline)
    {
        m_fixture = std::make_unique<WindowFixture>(notefiles::rowsOfOutline(outline));
        QVERIFY(m_fixture->activate());
    }
    // The outline, the records and the file agree with what is expected.
    void verifyEverywhere(const QString &expected)
    {
        // Two readings of the same outline must both give the expected text, and the loop below
        // ties each item to its row.
        QCOMPARE(outlinetext::flat(*m_fixture->outline().outline()), expected);
        QCOMPARE(outlinetext::tree(*m_fixture->outline().outline()), expected);
        // The ID is looked up by title, so titles must be unique for this check. With two notes of
        // one title the lookup would give the first row found for both, which is why
        // branchCommands() compares without IDs once a branch has been duplicated.
        for (int p = 0; p < m_fixture->outline().count(); ++p)
            QCOMPARE(notefiles::rowValue(m_fixture->database, QStringLiteral("ID"), m_fixture->outline().text(p)),
                     QString::number(m_fixture->outline().noteId(p)));
        // Read through a new connection, so this sees only what the program has already written to
        // the file.
        QCOMPARE(notefiles::storedOutline(m_fixture->database), expected);
    }
};

// Qt Test calls this after each test function and each data row, also after a failed one. The
// prompts belong to the fixture, so they are checked before the reset destroys it, and a failure
// prints the log of what was asked.
void tst_OutlineCommands::cleanup()
{
    if (m_fixture)
        QVERIFY2(m_fixture->prompts.allAnswered(), qPrintable(m_fixture->prompts.log.join(u'\n')));
    // Destroys the window before the next start() builds another one.
    m_fixture.reset();
}

// Pins down the numbers state() gives: 8 for a collapsed item, 2 for an expanded one, plus 1 when
// the item is selected, and 0 for a position outside the outline.
void tst_OutlineCommands::stateAndSelection()
{
    start(QStringLiteral("A(0) B(1) C(2) D(0)"));
    OutlineView &view = m_fixture->outline();
    view.selectionModel()->clear();
    QCOMPARE(view.selection(), -1);
    QCOMPARE(view.state(0), 8);
    // Four notes have positions 0 to 3, so 4 is the first position past the end.
    QCOMPARE(view.state(4), 0);
    view.setSelection(2); // a hidden item: its collapsed ancestors open
    QCOMPARE(view.selection(), 2);
    QCOMPARE(view.selectedText(), QStringLiteral("C"));
    QCOMPARE(view.state(0), 2);
    QCOMPARE(view.state(1), 2);
    // 9 is 8 for collapsed plus 1 for selected. Only the ancestors A and B were opened, not C
    // itself.
    QCOMPARE(view.state(2), 9);
    view.setState(0, 8);
    QCOMPARE(view.state(0), 8);
    view.setState(0, 5); // only 2 and 8 mean something
    QCOMPARE(view.state(0), 8);
    // Selecting a position past the end clears the selection instead of leaving C selected.
    view.setSelection(4);
    QCOMPARE(view.selection(), -1);
    QCOMPARE(view.selectedText(), QString());
}

void tst_OutlineCommands::moveKeepsTheFocusOnTheOutline()
{
    start(QStringLiteral("A(0) B(1) C(0)"));
    m_fixture->outline().setSelection(2);
    m_fixture->clickItem(2);
    m_fixture->window->dispatch(app::Command::ToolMoveUp);
    // C goes from position 2 to 1 and so lands between A and its child B, where it takes level 1.
    verifyEverywhere(QStringLiteral("A(0) C(1) B(1)"));
    QCOMPARE(m_fixture->outline().selection(), 1);
    // The page follows the moved note, so the notebook's position must change along with the
    // selection.
    QCOMPARE(m_fixture->state.notebook.pagePosition(), 1);
    QVERIFY(m_fixture->outline().hasFocus());
}

// Emits the view's signal directly instead of simulating a drag. Its arguments are the dragged
// position, the position dropped on, and whether the sub-notes go along.
void tst_OutlineCommands::dropFromTheView()
{
    start(QStringLiteral("A(0) B(0) C(0)"));
    // A marker text: a drop that showed a note would overwrite it, so finding it again proves that
    // nothing was shown.
    m_fixture->window->titleBanner()->setText(QStringLiteral("unchanged"));
    // A drop below the last item does nothing.
    emit m_fixture->outline().dropped(0, -1, false);
    QCOMPARE(m_fixture->window->titleBanner()->text(), QStringLiteral("unchanged"));
    emit m_fixture->outline().dropped(0, 2, false);
    // A is dropped on C at position 2 and ends up just after it, which makes its own new position
    // 2.
    verifyEverywhere(QStringLiteral("B(0) C(0) A(0)"));
    QCOMPARE(m_fixture->outline().selection(), 2);
    QCOMPARE(m_fixture->window->titleBanner()->text(), QStringLiteral("A"));
}

// Return, Enter and Space show the note selected from the keyboard, as a click does; Del deletes it with the Delete
// command's question, Shift+Del its branch with Delete Branch's; in the editor the keys stay the editor's.
void tst_OutlineCommands::keysUsersTryFirst()
{
    start(QStringLiteral("A(0) B(0) B1(1) C(0)"));
    OutlineView &outline = m_fixture->outline();
    MainWindow &window = *m_fixture->window;
    outline.setFocus();
    QTRY_VERIFY(outline.hasFocus());
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        // Return and Enter act on C at position 3, Space on B at position 1, so Space has to
        // change the page that the others left.
        outline.setSelection(key == Qt::Key_Space ? 1 : 3);
        QTest::keyClick(&outline, key);
        QCOMPARE(m_fixture->state.notebook.pagePosition(), outline.selection());
        QCOMPARE(window.titleBanner()->text(), outline.text(outline.selection()));
    }
    // A screen reader finds the panes by name.
    QCOMPARE(outline.accessibleName(), QStringLiteral("Outline of notes"));
    QCOMPARE(window.noteEditor()->accessibleName(), QStringLiteral("Note text"));
    outline.setSelection(3);
    // The answer is scripted before the key press because the question comes up while the key is
    // being handled.
    m_fixture->prompts.answer(true);
    QTest::keyClick(&outline, Qt::Key_Delete);
    QVERIFY(m_fixture->prompts.log.last().startsWith(QStringLiteral("message|Confirmation|")));
    verifyEverywhere(QStringLiteral("A(0) B(0) B1(1)"));
    // With C gone, position 1 is still B, and its branch is B and B1. Both must go, leaving only
    // A.
    outline.setSelection(1);
    m_fixture->prompts.answer(true);
    QTest::keyClick(&outline, Qt::Key_Delete, Qt::ShiftModifier);
    QVERIFY(m_fixture->prompts.log.last().startsWith(QStringLiteral("message|Delete Branch|")));
    verifyEverywhere(QStringLiteral("A(0)"));
    // F1 opens the manual, from wherever the keyboard is.
    QTest::keyClick(window.noteEditor(), Qt::Key_F1);
    QTRY_VERIFY(window.helpWindow() && window.helpWindow()->isVisible());
    QVERIFY(window.helpWindow()->page()->toPlainText().contains(QStringLiteral("A notes outliner")));
    window.helpWindow()->close();
    // In the editor Del deletes a character.
    window.noteEditor()->setFocus();
    QTRY_VERIFY(window.noteEditor()->hasFocus());
    // Counted first so that a prompt raised by Del in the editor would show as a longer log.
    const int asked = m_fixture->prompts.log.size();
    QTest::keyClick(window.noteEditor(), Qt::Key_Delete);
    QCOMPARE(m_fixture->prompts.log.size(), asked);
    verifyEverywhere(QStringLiteral("A(0)"));
}

// The branch commands from the Tools menu and their keys, which act while the outline has the keyboard.
void tst_OutlineCommands::branchCommands()
{
    start(QStringLiteral("A(0) A1(1) A2(2) B(0) C(0)"));
    OutlineView &outline = m_fixture->outline();
    MainWindow &window = *m_fixture->window;
    // A plain drag of a parent is refused with the program's own words, and the status bar tells the way.
    m_fixture->prompts.answer(true);
    // Position 3 is B. A has sub-notes and the last argument is false, so the move is refused and
    // the outline must stay as it was.
    emit outline.dropped(0, 3, false);
    QTRY_VERIFY(m_fixture->prompts.log.join(u'\n').contains(QStringLiteral("Move them first")));
    QCOMPARE(window.statusWhole(1), QStringLiteral("Hold Shift while dropping to move a note with its sub-notes."));
    verifyEverywhere(QStringLiteral("A(0) A1(1) A2(2) B(0) C(0)"));
    // The same drop with the branch flag set: A, A1 and A2 go after B with their levels kept, so A
    // ends at position 1.
    emit outline.dropped(0, 3, true);
    QTRY_COMPARE(outlinetext::flat(*outline.outline()), QStringLiteral("B(0) A(0) A1(1) A2(2) C(0)"));
    verifyEverywhere(QStringLiteral("B(0) A(0) A1(1) A2(2) C(0)"));
    QCOMPARE(outline.selection(), 1);

    // Keys in the outline move the branch; the same keys in the editor leave it alone.
    outline.setFocus();
    QTRY_VERIFY(outline.hasFocus());
    // One step up carries the whole branch over B, back to the order the test began with.
    QTest::keyClick(&outline, Qt::Key_Up, Qt::AltModifier | Qt::ShiftModifier);
    verifyEverywhere(QStringLiteral("A(0) A1(1) A2(2) B(0) C(0)"));
    QCOMPARE(outline.selection(), 0);
    window.noteEditor()->setFocus();
    QTRY_VERIFY(window.noteEditor()->hasFocus());
    QTest::keyClick(window.noteEditor(), Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier);
    verifyEverywhere(QStringLiteral("A(0) A1(1) A2(2) B(0) C(0)"));

    // Delete Branch asks once, naming the sub-notes; one undo brings the whole branch back, open as it was.
    m_fixture->prompts.answer(true);
    // Selecting A2 opens its collapsed ancestors A and A1. Selecting A afterwards leaves them
    // open, which gives the undo below an expanded state to restore.
    outline.setSelection(2);
    outline.setSelection(0);
    QVERIFY(outline.isExpanded(outline.outline()->indexAt(1)));
    window.dispatch(app::Command::ToolsDeleteBranch);
    // The count covers the whole depth of the branch: A1 is a child of A and A2 a grandchild,
    // which makes 2.
    QVERIFY(m_fixture->prompts.log.contains(
        QStringLiteral("message|Delete Branch|Delete the note \"A\" and its 2 sub-notes? They are kept in Deleted "
                       "Notes for 30 days.")));
    verifyEverywhere(QStringLiteral("B(0) C(0)"));
    outline.setFocus();
    QTRY_VERIFY(outline.hasFocus());
    QTest::keyClick(&outline, Qt::Key_Z, Qt::ControlModifier);
    verifyEverywhere(QStringLiteral("A(0) A1(1) A2(2) B(0) C(0)"));
    QVERIFY(outline.isExpanded(outline.outline()->indexAt(0)));
    QVERIFY(outline.isExpanded(outline.outline()->indexAt(1)));

    // Cut and paste under another note; duplicate; sort.
    outline.setSelection(1);
    window.dispatch(app::Command::ToolsCutBranch);
    // Position 4 is C only because a cut leaves the branch in place until it is pasted. The five
    // notes are still A, A1, A2, B and C here.
    outline.setSelection(4);
    window.dispatch(app::Command::ToolsPasteBranchUnder);
    // Under C at level 0 the branch keeps levels 1 and 2, and it is selected at its new position
    // 3.
    verifyEverywhere(QStringLiteral("A(0) B(0) C(0) A1(1) A2(2)"));
    QCOMPARE(outline.selection(), 3);
    window.dispatch(app::Command::ToolsDuplicateBranch);
    // The copy has titles of the original: the outline and the file are compared without IDs.
    const auto outlineIs = [&](const QString &expected) {
        return outlinetext::flat(*outline.outline()) == expected &&
               notefiles::storedOutline(m_fixture->database) == expected;
    };
    // The copy follows directly after the original branch, at positions 5 and 6, and its first
    // note is selected.
    QVERIFY(outlineIs(QStringLiteral("A(0) B(0) C(0) A1(1) A2(2) A1(1) A2(2)")));
    QCOMPARE(outline.selection(), 5);
    window.dispatch(app::Command::ToolsCutBranch);
    outline.setSelection(0);
    window.dispatch(app::Command::ToolsPasteBranchAfter);
    // Pasted after A, the copy takes A's level 0. Both its notes drop by one, from 1 and 2 to 0
    // and 1, so the shape of the branch is kept.
    QVERIFY(outlineIs(QStringLiteral("A(0) A1(0) A2(1) B(0) C(0) A1(1) A2(2)")));
    QCOMPARE(outline.selection(), 1);
}

void tst_OutlineCommands::addNote()
{
    start(QStringLiteral("A(0) B(1) C(2)"));
    m_fixture->prompts.answer(QStringLiteral("New"));
    m_fixture->window->dispatch(app::Command::KeyAdd);
    // Comparing the whole log also proves that there was one prompt and no more. The part after
    // the last bar is empty, as a new note has no title to offer.
    QCOMPARE(m_fixture->prompts.log, QStringList{QStringLiteral("ask|Set Title|What should we call this Note?|")});
    // The new note goes to the end at level 0, however deep the note before it is.
    verifyEverywhere(QStringLiteral("A(0) B(1) C(2) New(0)"));
    QCOMPARE(m_fixture->outline().selection(), 3);
    QCOMPARE(m_fixture->outline().noteId(3), 4);
    MainWindow &window = *m_fixture->window;
    QCOMPARE(window.statusText(1), QStringLiteral("New"));
    QVERIFY(window.statusText(2).startsWith(QStringLiteral("C 20")));
    QCOMPARE(window.statusText(3), QStringLiteral("New"));
    QCOMPARE(window.statusText(4), QStringLiteral("ID SQL: 4"));
    // Joins place, level and text into one value. In SQL, joining with NULL gives NULL, so "3:0:"
    // also shows that the new row holds an empty text and not NULL.
    QCOMPARE(notefiles::rowValue(m_fixture->database, QStringLiteral("Level_V || ':' || Level_H || ':' || Full_Text"),
                                 QStringLiteral("New")),
             QStringLiteral("3:0:"));
    // The new note's editor is shown and has the keyboard: typing goes into its row.
    QVERIFY(window.editorPanel()->isVisible());
    QVERIFY(window.noteEditor()->hasFocus());
    QTest::keyClicks(window.noteEditor(), QStringLiteral("fresh"));
    // Moving the keyboard to the outline is what gets the typed text stored, so the row is read
    // only after this.
    window.outlineView()->setFocus();
    QCOMPARE(notefiles::rowValue(m_fixture->database, QStringLiteral("Full_Text"), QStringLiteral("New")),
             QStringLiteral("fresh"));
}

void tst_OutlineCommands::addNoteCancelled()
{
    start(QStringLiteral("A(0) B(0)"));
    // An empty string stands for a cancelled title prompt. No row is added, but the page is
    // emptied and its position becomes -1.
    m_fixture->prompts.answer(QString());
    m_fixture->window->dispatch(app::Command::ToolNewNote);
    verifyEverywhere(QStringLiteral("A(0) B(0)"));
    QCOMPARE(m_fixture->window->titleBanner()->text(), QString());
    QCOMPARE(m_fixture->window->noteEditor()->toPlainText(), QString());
    QCOMPARE(m_fixture->state.notebook.pagePosition(), -1);
    // The page belongs to no note, so it takes no typing that would vanish.
    NoteEditor *editor = m_fixture->window->noteEditor();
    QVERIFY(editor->isReadOnly());
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("lost"));
    // Commands that insert text must respect the read-only page too, not just the keys.
    m_fixture->window->dispatch(app::Command::ToolBullet);
    QCOMPARE(editor->toPlainText(), QString());
    QVERIFY(!m_fixture->state.notebook.isModified());
    // A note shown again takes typing.
    m_fixture->clickItem(1);
    QVERIFY(!editor->isReadOnly());
}

// Each row gives an outline, the position to delete, the answers, the outline afterwards and the
// title the banner must show. An empty title means that no note is shown.
void tst_OutlineCommands::deleteNote_data()
{
    QTest::addColumn<QString>("outline");
    QTest::addColumn<int>("target");
    QTest::addColumn<QStringList>("answers"); // "yes" / "no" to the questions, in order
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the last note shows the one before") << "A(0) B(0) C(0)" << 2 << QStringList{"yes"} << "A(0) B(0)"
                                                        << "B";
    QTest::newRow("the first note leaves the page empty") << "A(0) B(0)" << 0 << QStringList{"yes"} << "B(0)"
                                                          << "";
    // The page is still A because selecting B for the command does not show it, and a refused
    // deletion must not change that.
    QTest::newRow("answered no") << "A(0) B(0)" << 1 << QStringList{"no"} << "A(0) B(0)"
                                 << "A";
    // No answers are scripted, as this case brings a message and not a question.
    QTest::newRow("a note with sub-notes") << "A(0) B(1)" << 0 << QStringList{} << "A(0) B(1)"
                                           << "A";
}

void tst_OutlineCommands::deleteNote()
{
    QFETCH(QString, outline);
    QFETCH(int, target);
    QFETCH(QStringList, answers);
    QFETCH(QString, expected);
    QFETCH(QString, shown);
    start(outline);
    // Taken before the command runs, since afterwards the position may belong to another note or
    // to none.
    const QString title = m_fixture->outline().text(target);
    for (const QString &answer : answers)
        m_fixture->prompts.answer(answer == u"yes");
    m_fixture->outline().setSelection(target);
    m_fixture->window->dispatch(app::Command::ToolDeleteNote);
    const QString question = answers.isEmpty()
                                 ? QStringLiteral("message|Sorry can't move|Note have sub-notes. Move them first")
                                 : QStringLiteral("message|Confirmation|Do you wand to Delete thos Note ?: ") + title;
    // The full log is compared, so a second question would fail the test as well. The wording is
    // matched letter for letter with what the program shows.
    QCOMPARE(m_fixture->prompts.log, QStringList{question});
    verifyEverywhere(expected);
    QCOMPARE(m_fixture->window->titleBanner()->text(), shown);
    // Banner and notebook must agree: a position of 0 or more exactly when a title is shown, and a
    // negative one when the page is empty.
    QCOMPARE(m_fixture->state.notebook.pagePosition() >= 0, !shown.isEmpty());
}

// The first column is the number of an app::Command, cast back in the test. 29 is used there to
// tell the move from the commands that act on a selected note.
void tst_OutlineCommands::commandsKeepPendingEditsInTheirNote_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QStringList>("answers");
    QTest::newRow("add") << 49 << QStringList{"New"};
    QTest::newRow("delete another note") << 61 << QStringList{"yes"};
    QTest::newRow("move down") << 29 << QStringList{};
    QTest::newRow("rename another note") << 56 << QStringList{"Renamed"};
}

// Types into A without saving, then runs a command that changes the outline. The text must reach
// A's row even when the command acts on, adds or deletes another note.
void tst_OutlineCommands::commandsKeepPendingEditsInTheirNote()
{
    QFETCH(int, command);
    QFETCH(QStringList, answers);
    start(QStringLiteral("A(0) B(0) C(0)"));
    MainWindow &window = *m_fixture->window;
    window.noteEditor()->setFocus();
    QTest::keyClicks(window.noteEditor(), QStringLiteral("typed into A"));
    QVERIFY(m_fixture->state.notebook.isModified());
    // "yes" becomes a bool for a question, and other texts are passed on as the reply to a prompt
    // for text.
    for (const QString &answer : answers)
        m_fixture->prompts.answer(answer == u"yes" ? ScriptedPrompts::Answer(true) : ScriptedPrompts::Answer(answer));
    // Commands other than the moves act on a note chosen with a right click.
    if (command != 29)
        m_fixture->outline().setSelection(2);
    window.dispatch(app::Command(command));
    window.outlineView()->setFocus();
    QCOMPARE(notefiles::rowValue(m_fixture->database, QStringLiteral("Full_Text"), QStringLiteral("A")),
             QStringLiteral("typed into A"));
    // No other note received the page.
    store::NoteDatabase db;
    QVERIFY(db.open(m_fixture->database));
    // Looks for part of the text across the whole table, so a page written to a second row would
    // raise the count above 1.
    QVERIFY(db.query(QStringLiteral("SELECT COUNT(*) FROM Notes WHERE Full_Text LIKE '%typed%'")));
    QVERIFY(db.nextRow());
    QCOMPARE(db.intColumn(0), 1);
}

void tst_OutlineCommands::renameAfterRightClick()
{
    start(QStringLiteral("A(0) B(0)"));
    // Gives each note a text of its own, so a page stored in the wrong row would show in the
    // checks at the end.
    QVERIFY(notefiles::run(m_fixture->database, QStringLiteral("UPDATE Notes SET Full_Text = 'text of ' || Title")));
    m_fixture->clickItem(0);
    m_fixture->prompts.answer(QStringLiteral("Bee"));
    // Set before the right click, so that it fires once events are handled with the popup open.
    // The action is taken from the menu's second place before the popup closes, then triggered.
    QTimer::singleShot(0, [] {
        QWidget *popup = QApplication::activePopupWidget();
        QAction *rename = popup->actions().at(1);
        popup->close();
        rename->trigger();
    });
    m_fixture->rightClickItem(1);
    QTRY_COMPARE(m_fixture->outline().text(1), QStringLiteral("Bee"));
    // The prompt offers the present title B, which shows that the command acts on the note clicked
    // and not on A, whose page was shown.
    QCOMPARE(m_fixture->prompts.log, QStringList{QStringLiteral("ask|Renome|New Name ?|B")});
    QCOMPARE(notefiles::rowValue(m_fixture->database, QStringLiteral("Full_Text"), QStringLiteral("Bee")),
             QStringLiteral("text of B"));
    QCOMPARE(notefiles::rowValue(m_fixture->database, QStringLiteral("Full_Text"), QStringLiteral("A")),
             QStringLiteral("text of A"));
    // The new title must be in the notebook's record as well as in the row, and the page has moved
    // from A to the renamed note.
    QCOMPARE(m_fixture->state.notebook.note(1).Title, QStringLiteral("Bee"));
    QCOMPARE(m_fixture->window->titleBanner()->text(), QStringLiteral("Bee"));
}

void tst_OutlineCommands::expandAndCollapseAll()
{
    start(QStringLiteral("A(0) B(1) C(2) D(0) E(1)"));
    // The checks below mask out the lowest bit, which marks the selected item, so only 2 for
    // expanded or 8 for collapsed is compared.
    m_fixture->window->dispatch(app::Command::ToolExpandAll);
    for (int p = 0; p < 5; ++p)
        QCOMPARE(m_fixture->outline().state(p) & ~1, 2);
    // A note without children is expanded too: the first note put under it is shown.
    const OutlineModel *model = m_fixture->outline().outline();
    store::Notebook &book = m_fixture->state.notebook;
    // F is added at position 5 and level 0. Two moves to the right take it to level 2, under E at
    // position 4 and level 1, without changing its position.
    QCOMPARE(book.addNote(QStringLiteral("F")), 5);
    QCOMPARE(book.moveNote(5, store::MoveDirection::Right), 5);
    QCOMPARE(book.moveNote(5, store::MoveDirection::Right), 5);
    QCOMPARE(model->level(5), 2);
    QVERIFY(m_fixture->outline().isExpanded(model->indexAt(4)));
    QCOMPARE(m_fixture->outline().state(4) & ~1, 2);
    m_fixture->window->dispatch(app::Command::ToolCollapseAll);
    for (int p = 0; p < 6; ++p)
        QCOMPARE(m_fixture->outline().state(p) & ~1, 8);
    // Asks the view itself about A, which has a child, and not only the state number.
    QVERIFY(!m_fixture->outline().isExpanded(m_fixture->outline().outline()->indexAt(0)));
}

void tst_OutlineCommands::titleColorOfRightClickedNote()
{
    start(QStringLiteral("A(0) B(0) C(0)"));
    MainWindow &window = *m_fixture->window;
    m_fixture->prompts.answer(QColor(255, 140, 0));
    // Only the selection goes to C. The page stays on A, so the colour must go to the selected
    // note and not to the shown one.
    m_fixture->outline().setSelection(2);
    window.dispatch(app::Command::PopupTitleColor);
    QCOMPARE(m_fixture->outline().frontColor(2), QColor(255, 140, 0));
    // Stored as red + green * 256 + blue * 65536: 255 + 140 * 256 + 0 = 36095.
    QCOMPARE(m_fixture->state.notebook.note(2).Color_Title, 36095);
    QCOMPARE(notefiles::rowValue(m_fixture->database, QStringLiteral("Color_Title"), QStringLiteral("C")),
             QStringLiteral("36095"));
    QCOMPARE(window.statusText(1), QStringLiteral("UPDATE OK"));
    QCOMPARE(window.titleBanner()->text(), QStringLiteral("A")); // the page stays
    // Black is stored as "no colour".
    m_fixture->prompts.answer(QColor(0, 0, 0));
    window.dispatch(app::Command::PopupTitleColor);
    QCOMPARE(notefiles::rowValue(m_fixture->database, QStringLiteral("Color_Title"), QStringLiteral("C")),
             QStringLiteral("0"));
    // The second dialog was opened with the colour set by the first one: #ff8c00 is 255, 140, 0.
    QCOMPARE(m_fixture->prompts.log.last(), QStringLiteral("color|#ff8c00"));
    // Cancelling changes nothing.
    m_fixture->prompts.answer(std::nullopt);
    window.dispatch(app::Command::PopupTitleColor);
    QVERIFY(!m_fixture->outline().frontColor(2).isValid()); // no colour of its own: the outline's
}

void tst_OutlineCommands::fontAndColorsOfThePage()
{
    start(QStringLiteral("A(0) B(0)"));
    MainWindow &window = *m_fixture->window;
    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPointSize(12);
    chosen.setBold(true);
    chosen.setItalic(true);
    m_fixture->prompts.answer(chosen);
    m_fixture->outline().setSelection(1); // a right click elsewhere does not take the page's font
    window.dispatch(app::Command::ToolSetFont);
    // Name, style and size are joined into one value. Bold and italic together are kept in the
    // single number in the middle.
    QCOMPARE(notefiles::rowValue(m_fixture->database,
                                 QStringLiteral("Font_Name || ':' || Font_Type || ':' || Font_Size"),
                                 QStringLiteral("A")),
             QStringLiteral("DejaVu Serif:768:12"));
    // The test rows leave the font out, so NULL shows that the selected note B was never written.
    QCOMPARE(notefiles::rowValue(m_fixture->database, QStringLiteral("Font_Name IS NULL"), QStringLiteral("B")),
             QStringLiteral("1"));
    QVERIFY(window.noteEditor()->font().bold());

    m_fixture->prompts.answer(QColor(10, 20, 30));
    window.dispatch(app::Command::ToolTextColor);
    // Text and page colours are packed like the title colour: 10 + 20 * 256 + 30 * 65536 =
    // 1971210.
    QCOMPARE(notefiles::rowValue(m_fixture->database, QStringLiteral("Color_FG"), QStringLiteral("A")),
             QString::number(10 + 20 * 256 + 30 * 65536));
    m_fixture->prompts.answer(QColor(200, 210, 220));
    window.dispatch(app::Command::EditBackground);
    QCOMPARE(window.noteEditor()->palette().color(QPalette::Base), QColor(200, 210, 220));
    // A reset writes a fixed pair of colours into the row of the shown note. It does not clear the
    // columns to NULL.
    window.dispatch(app::Command::ToolResetColors);
    QCOMPARE(
        notefiles::rowValue(m_fixture->database, QStringLiteral("Color_FG || ':' || Color_BG"), QStringLiteral("A")),
        QStringLiteral("8404992:14155775"));
    QCOMPARE(notefiles::rowValue(m_fixture->database, QStringLiteral("Color_FG IS NULL"), QStringLiteral("B")),
             QStringLiteral("1"));
    QCOMPARE(m_fixture->state.notebook.note(0).Color_BG, 14155775);
}

void tst_OutlineCommands::iconChooser()
{
    start(QStringLiteral("A(0) B(0)"));
    MainWindow &window = *m_fixture->window;
    m_fixture->outline().setSelection(1);
    window.dispatch(app::Command::PopupChangeIcon);
    IconChooser *chooser = window.iconChooser();
    QVERIFY(chooser && chooser->isVisible());
    QCOMPARE(chooser->windowTitle(), QStringLiteral("Select new Icon"));
    QCOMPARE(chooser->size(), QSize(330, 195));
    QVERIFY(!chooser->isModal());
    // The rows made by the test name no icon, and the chooser starts from 6 for such a note.
    QCOMPARE(chooser->numberField()->value(), 6);
    // A typed number beyond the thirty icons is not taken.
    chooser->numberField()->clear();
    QTest::keyClicks(chooser->numberField(), QStringLiteral("45"));
    QVERIFY(chooser->chosenIcon() <= 30);
    // A click on an icon of the chart sets its number (the chart's sixth cell holds icon 8); between cells, nothing.
    QTest::mouseClick(chooser->chart(), Qt::LeftButton, {}, QPoint(5 + 5 * 30 + 15, 8 + 10));
    QCOMPARE(chooser->numberField()->value(), 8);
    QTest::mouseClick(chooser->chart(), Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(chooser->numberField()->value(), 8);
    // The point 290, 118 has column index 9 and row index 2, the tenth cell of the third row,
    // which holds icon 30.
    QTest::mouseClick(chooser->chart(), Qt::LeftButton, {}, QPoint(5 + 9 * 30 + 15, 8 + 2 * 45 + 20));
    QCOMPARE(chooser->numberField()->value(), 30);
    chooser->numberField()->setValue(12);
    QTest::mouseClick(chooser->findChild<QPushButton *>(QStringLiteral("IconOk")), Qt::LeftButton);
    // OK closes the chooser, and iconChooser() is then null. The wait allows for the closing to
    // finish after the click.
    QTRY_VERIFY(!window.iconChooser());
    QCOMPARE(m_fixture->outline().outline()->image(1), 12);
    QCOMPARE(notefiles::rowValue(m_fixture->database, QStringLiteral("Icon_Number"), QStringLiteral("B")),
             QStringLiteral("12"));
    QCOMPARE(m_fixture->state.notebook.note(1).Icon_Number, 12);

    // Opened again for B, the chooser starts from the icon just stored.
    window.dispatch(app::Command::PopupChangeIcon);
    QCOMPARE(window.iconChooser()->numberField()->value(), 12);
    // The outline can be used meanwhile: the note selected at OK gets the icon.
    m_fixture->outline().setSelection(0);
    // 0 is an icon number like the others: it must be stored as 0 and not taken for "nothing
    // chosen".
    window.iconChooser()->numberField()->setValue(0);
    QTest::mouseClick(window.iconChooser()->findChild<QPushButton *>(QStringLiteral("IconOk")), Qt::LeftButton);
    QCOMPARE(notefiles::rowValue(m_fixture->database, QStringLiteral("Icon_Number"), QStringLiteral("A")),
             QStringLiteral("0"));
    QCOMPARE(m_fixture->outline().outline()->image(0), 0);
    // The close box discards the choice.
    window.dispatch(app::Command::PopupChangeIcon);
    // Differs from the stored 0, so that a choice kept by closing the window would be noticed.
    window.iconChooser()->numberField()->setValue(3);
    window.iconChooser()->close();
    QCOMPARE(notefiles::rowValue(m_fixture->database, QStringLiteral("Icon_Number"), QStringLiteral("A")),
             QStringLiteral("0"));
}

void tst_OutlineCommands::undoKeysBelongToTheOutline()
{
    start(QStringLiteral("A(0) B(0) C(0)"));
    m_fixture->clickItem(2);
    m_fixture->window->dispatch(app::Command::ToolMoveUp);
    verifyEverywhere(QStringLiteral("A(0) C(0) B(0)"));
    // The Tools menu names the step.
    auto *tools = m_fixture->window->findChild<QMenu *>(QStringLiteral("ToolsMenu"));
    QVERIFY(tools);
    // The menu is never opened here, so the signal is sent by hand to bring the texts and enabled
    // states of its actions up to date.
    emit tools->aboutToShow();
    QCOMPARE(m_fixture->window->commandAction(app::Command::ToolsUndo)->text(), QStringLiteral("Undo Move\tCtrl+Z"));
    QVERIFY(!m_fixture->window->commandAction(app::Command::ToolsRedo)->isEnabled());
    // In the editor the keys undo typing, not the outline.
    NoteEditor *editor = m_fixture->window->noteEditor();
    editor->setFocus();
    QTRY_VERIFY(editor->hasFocus());
    QTest::keyClicks(editor, QStringLiteral("xy"));
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!editor->toPlainText().contains(QStringLiteral("xy")));
    // Only the typing was undone. The move made before it still stands.
    QCOMPARE(outlinetext::flat(*m_fixture->outline().outline()), QStringLiteral("A(0) C(0) B(0)"));
    // In the outline they undo and redo the move, stored at once.
    m_fixture->outline().setFocus();
    QTRY_VERIFY(m_fixture->outline().hasFocus());
    QTest::keyClick(&m_fixture->outline(), Qt::Key_Z, Qt::ControlModifier);
    verifyEverywhere(QStringLiteral("A(0) B(0) C(0)"));
    QCOMPARE(m_fixture->window->statusText(1), QStringLiteral("Undone: Move"));
    // The undo also shows the note it moved back, so the banner names C.
    QCOMPARE(m_fixture->window->titleBanner()->text(), QStringLiteral("C"));
    QTest::keyClick(&m_fixture->outline(), Qt::Key_Y, Qt::ControlModifier);
    verifyEverywhere(QStringLiteral("A(0) C(0) B(0)"));
    // Ctrl+Shift+Z redoes as Ctrl+Y does. Ctrl+Y has already used up the one step, so this press
    // must change neither the outline nor the message.
    QTest::keyClick(&m_fixture->outline(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_fixture->window->statusText(1), QStringLiteral("Redone: Move")); // nothing left to redo: unchanged
    // Undone once more so that Ctrl+Shift+Z has a step to redo and is proved to work as well.
    QTest::keyClick(&m_fixture->outline(), Qt::Key_Z, Qt::ControlModifier);
    verifyEverywhere(QStringLiteral("A(0) B(0) C(0)"));
    QTest::keyClick(&m_fixture->outline(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    verifyEverywhere(QStringLiteral("A(0) C(0) B(0)"));
}

void tst_OutlineCommands::deletedNoteIsPutBack()
{
    start(QStringLiteral("A(0) B(0) C(0)"));
    // Written through another connection while the window has the file open, so the deleted note
    // has a text that must survive the round trip.
    QVERIFY(notefiles::run(m_fixture->database,
                           QStringLiteral("UPDATE Notes SET Full_Text = 'text of B' WHERE Title = 'B'")));
    m_fixture->prompts.answer(true);
    m_fixture->outline().setSelection(1);
    m_fixture->window->dispatch(app::Command::ToolDeleteNote);
    verifyEverywhere(QStringLiteral("A(0) C(0)"));
    m_fixture->window->dispatch(app::Command::ToolsDeletedNotes);
    DeletedNotesWindow *window = m_fixture->window->deletedNotesWindow();
    QVERIFY(window);
    QCOMPARE(window->list()->topLevelItemCount(), 1);
    QCOMPARE(window->list()->topLevelItem(0)->text(0), QStringLiteral("B"));
    QCOMPARE(window->list()->topLevelItem(0)->text(3), QStringLiteral("text of B"));
    window->findChild<QPushButton *>(QStringLiteral("PutBack"))->click();
    // B comes back at the end of the outline and not at its old position 1, and it is then shown.
    verifyEverywhere(QStringLiteral("A(0) C(0) B(0)"));
    QCOMPARE(m_fixture->window->titleBanner()->text(), QStringLiteral("B"));
    QCOMPARE(notefiles::rowValue(m_fixture->database, QStringLiteral("Full_Text"), QStringLiteral("B")),
             QStringLiteral("text of B"));
    // A note that was put back leaves the list, so it cannot be put back twice.
    QCOMPARE(window->list()->topLevelItemCount(), 0);
}

void tst_OutlineCommands::goToNoteByItsTitle()
{
    start(QStringLiteral("A(0) Café(1) Crème(2) D(0)"));
    QVERIFY(notefiles::run(m_fixture->database, QStringLiteral("UPDATE Notes SET Full_Text = 'text of ' || Title")));
    // Clicked after the texts were written to the file, so that the page holds D's new text before
    // anything is typed.
    m_fixture->clickItem(3);
    // Closes Café, which hides Crème, so going to Crème later has to open its parent again.
    m_fixture->window->dispatch(app::Command::ToolCollapseAll);
    // Typing on D, not saved yet.
    NoteEditor *editor = m_fixture->window->noteEditor();
    editor->setFocus();
    QTRY_VERIFY(editor->hasFocus());
    QTest::keyClicks(editor, QStringLiteral("more "));
    QTest::keyClick(m_fixture->window.get(), Qt::Key_P, Qt::ControlModifier);
    GoToNoteBox *box = m_fixture->window->goToNoteBox();
    QVERIFY(box);
    QTRY_VERIFY(box->field()->hasFocus());
    // Escape closes the box and changes nothing.
    QTest::keyClick(box->field(), Qt::Key_Escape);
    // The accessor is null once the box has closed. Each opening makes the test fetch the pointer
    // anew, as the old one must not be used after this.
    QTRY_VERIFY(!m_fixture->window->goToNoteBox());
    QCOMPARE(m_fixture->outline().selection(), 3);
    QTest::keyClick(m_fixture->window.get(), Qt::Key_P, Qt::ControlModifier);
    box = m_fixture->window->goToNoteBox();
    QVERIFY(box);
    // Neither case nor accents count in the search: "CREME" finds "Crème", and only that note.
    QTest::keyClicks(box->field(), QStringLiteral("CREME"));
    QCOMPARE(box->list()->count(), 1);
    // An entry shows the title followed by the parent's title, which tells notes of the same name
    // apart.
    QCOMPARE(box->list()->item(0)->text(), QStringLiteral("Crème    \u2014 Café"));
    QTest::keyClick(box->field(), Qt::Key_Return);
    // Shown as a click shows it: the pending edit stored first, the parents opened, the item selected.
    QCOMPARE(m_fixture->outline().selection(), 2);
    QVERIFY(m_fixture->outline().isExpanded(m_fixture->outline().outline()->indexAt(1)));
    QCOMPARE(m_fixture->window->titleBanner()->text(), QStringLiteral("Crème"));
    QCOMPARE(editor->toPlainText(), QStringLiteral("text of Crème"));
    // The words typed before the box was opened went in front of D's text. Going to another note
    // has stored them, though D was never saved by hand.
    QCOMPARE(notefiles::rowValue(m_fixture->database, QStringLiteral("Full_Text"), QStringLiteral("D")),
             QStringLiteral("more text of D"));
    // The notes shown last come first.
    QTest::keyClick(m_fixture->window.get(), Qt::Key_P, Qt::ControlModifier);
    box = m_fixture->window->goToNoteBox();
    QVERIFY(box);
    // Crème is the note shown now and D the one before it, so they lead the list in that order,
    // not in outline order.
    QCOMPARE(box->list()->item(0)->text(), QStringLiteral("Crème    \u2014 Café"));
    QCOMPARE(box->list()->item(1)->text(), QStringLiteral("D"));
    QTest::keyClick(box->field(), Qt::Key_Escape);
}

// The test class with its Q_OBJECT is declared in this source file, so the generated moc code has
// to be included here, after the class, for the program to link.
QUILLORY_GUI_TEST_MAIN(tst_OutlineCommands)
#include "tst_outlinecommands.moc"
