#include "store/history.h"

#include <QTest>

using store::Change;
using store::HistoryStep;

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

} // namespace

// The history's rules without a note file: the order steps are applied in, the limit, and which steps another
// writer's changes refuse.
class tst_History : public QObject
{
    Q_OBJECT

private slots:
    void changesApplyInOrderAndBackInReverse();
    void newStepForgetsWhatWasUndone();
    void othersRefuseOnlyTheStepsTheyTouched();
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

QTEST_GUILESS_MAIN(tst_History)
#include "tst_history.moc"
