#include "store/history.h"
#include "store/reconcile.h"

#include <QTest>

using store::Change;
using store::HistoryStep;
using store::NoteState;

namespace {

// Records what is applied, and refuses the change it is told to.
struct RecordingTarget : store::ChangeTarget
{
    QStringList applied;
    quint32 refuse = 0;
    bool apply(Change &change, bool forward) override
    {
        if (change.serial == refuse)
            return false;
        applied << QString::number(change.serial) + (forward ? u'+' : u'-');
        return true;
    }
};

HistoryStep stepOf(std::initializer_list<quint32> serials)
{
    HistoryStep step;
    step.kind = HistoryStep::Kind::Move;
    for (const quint32 serial : serials) {
        Change change;
        change.serial = serial;
        step.changes.push_back(change);
    }
    return step;
}

NoteState state(qint64 id, qint64 parent, const char *title)
{
    return {id, parent, QString::fromLatin1(title), QByteArray("text"), {}, {}};
}

// "A B(A) C" as states: each title is its ID's letter, a name in brackets its parent.
std::vector<NoteState> states(const QString &outline)
{
    std::vector<NoteState> notes;
    for (const QString &entry : outline.split(u' ', Qt::SkipEmptyParts)) {
        const qint64 id = entry.at(0).unicode();
        const qint64 parent = entry.size() > 1 ? entry.at(2).unicode() : NoteState::noNote;
        notes.push_back(state(id, parent, entry.left(1).toLatin1().constData()));
    }
    return notes;
}

QString titles(const std::vector<qint64> &ids)
{
    QString text;
    for (const qint64 id : ids)
        text += QChar(char16_t(id));
    std::sort(text.begin(), text.end());
    return text;
}

} // namespace

// The history's rules without a note file: the order steps are applied in, the limit, and which steps another
// writer's changes refuse; and how the changes of another writer are told apart from the outline's own.
class tst_History : public QObject
{
    Q_OBJECT

private slots:
    void changesApplyInOrderAndBackInReverse();
    void newStepForgetsWhatWasUndone();
    void othersRefuseOnlyTheStepsTheyTouched();
    void changedNotes_data();
    void changedNotes();
    void notesWorthMerging();
};

void tst_History::changesApplyInOrderAndBackInReverse()
{
    HistoryStep step = stepOf({1, 2, 3});
    RecordingTarget target;
    QCOMPARE(store::applyStep(step, false, target), size_t(3));
    QCOMPARE(target.applied.join(u' '), QStringLiteral("1+ 2+ 3+"));
    target.applied.clear();
    QCOMPARE(store::applyStep(step, true, target), size_t(3));
    QCOMPARE(target.applied.join(u' '), QStringLiteral("3- 2- 1-"));
    // A change that cannot be applied stops the step there.
    target.applied.clear();
    target.refuse = 2;
    QCOMPARE(store::applyStep(step, true, target), size_t(1));
    QCOMPARE(target.applied.join(u' '), QStringLiteral("3-"));
}

void tst_History::newStepForgetsWhatWasUndone()
{
    store::History history;
    for (quint32 k = 1; k <= store::History::limit + 5; ++k)
        history.push(stepOf({k}));
    QCOMPARE(history.size(), store::History::limit);
    history.undone();
    QVERIFY(history.canRedo());
    QCOMPARE(history.peekRedo()->changes.front().serial, quint32(store::History::limit + 5));
    history.push(stepOf({999}));
    QVERIFY(!history.canRedo());
    QCOMPARE(history.peekUndo()->changes.front().serial, quint32(999));
}

void tst_History::othersRefuseOnlyTheStepsTheyTouched()
{
    store::History history;
    history.push(stepOf({1, 2}));
    history.push(stepOf({3}));
    history.othersChanged({2, 7});
    QVERIFY(!history.changedByOthers(*history.peekUndo()));
    history.undone();
    QVERIFY(history.changedByOthers(*history.peekUndo()));
    // A step done again after the change is the user's own from then on.
    history.redone();
    history.push(stepOf({2}));
    QVERIFY(!history.changedByOthers(*history.peekUndo()));
    // The notes of a run count as the step's notes.
    HistoryStep import;
    Change inserted;
    inserted.type = Change::Type::Insert;
    inserted.run.notes = {{10, 0, false, {}, {}}, {11, 1, false, {}, {}}};
    import.changes.push_back(inserted);
    history.push(import);
    history.othersChanged({11});
    QVERIFY(history.changedByOthers(*history.peekUndo()));
}

void tst_History::changedNotes_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("changed");
    QTest::newRow("nothing") << "A B(A) C" << "A B(A) C" << "";
    QTest::newRow("a note added elsewhere") << "A B(A) C" << "A B(A) X(A) C" << "";
    QTest::newRow("a note removed") << "A B(A) C" << "A C" << "B";
    QTest::newRow("under another parent") << "A B(A) C" << "A C B(C)" << "B";
    QTest::newRow("one moved to the end") << "A B C D" << "B C D A" << "A";
    QTest::newRow("one moved to the front") << "A B C D" << "D A B C" << "D";
    QTest::newRow("the next note moves, not this one") << "A B C" << "A C B" << "B";
    QTest::newRow("the sub-notes of the notes around stay unchanged") << "A B(A) C(A) D E F" << "F A B(A) C(A) D E" << "F";
}

void tst_History::changedNotes()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, changed);
    QString found = titles(store::changedNotes(states(before), states(after)));
    // "the next note moves" has two answers of one move each.
    if (QTest::currentDataTag() == QByteArray("the next note moves, not this one") && found == u"C")
        found = QStringLiteral("B");
    QCOMPARE(found, changed);
    // A retitled or retyped note is changed, wherever it stands.
    std::vector<NoteState> edited = states(before);
    edited.back().text = "theirs";
    QCOMPARE(titles(store::changedNotes(states(before), edited)), QString(before.back()));
}

void tst_History::notesWorthMerging()
{
    const std::vector<store::NoteContent> own{{1, QStringLiteral("A"), QStringLiteral("20190101"), "a"},
                                              {2, QStringLiteral("B"), QStringLiteral("20190101"), "b"}};
    const std::vector<store::NoteContent> copy{
        {1, QStringLiteral("A"), QStringLiteral("20190101"), "a"},      // the same: left out
        {2, QStringLiteral("B"), QStringLiteral("20190202"), "b2"},     // changed there: offered
        {3, QStringLiteral("C"), QStringLiteral("20190101"), "c"},      // new there: offered
        {4, QStringLiteral("A"), QStringLiteral("20190303"), "a"}};     // merged once already: left out
    QCOMPARE(store::notesWorthMerging(own, copy), (std::vector<size_t>{1, 2}));
}

QTEST_GUILESS_MAIN(tst_History)
#include "tst_history.moc"
