#include "store/outlinemodel.h"
#include "store/reconcile.h"

#include <QTest>

using store::KnownRow;
using store::NoteState;

namespace {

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

// Rows as a read gives them: "ID:title:place:state" each.
struct ReadRows
{
    LoadedRows rows;
    explicit ReadRows(const QStringList &entries)
    {
        rows.lists.emplace_back();
        for (const QString &entry : entries) {
            const QStringList parts = entry.split(u':');
            NoteRecord record;
            record.ID = parts[0].toLongLong();
            record.Title = parts[1];
            record.Full_Text = "text";
            record.file = {true, parts[2].toDouble(), 0, parts[3].toInt()};
            rows.lists.back().push_back(std::move(record));
        }
        for (NoteRecord &record : rows.lists.back())
            rows.order.push_back(&record);
    }
};

// What the outline knew of the same rows.
std::vector<KnownRow> known(const QStringList &entries)
{
    const ReadRows read(entries);
    std::vector<KnownRow> rows;
    for (size_t k = 0; k < read.rows.size(); ++k) {
        const NoteRecord &record = read.rows[k];
        rows.push_back({int(k), record.ID, record.Title, record.Full_Text, store::looksOf(record), record.Font_Name,
                        record.file});
    }
    return rows;
}

} // namespace

// How the changes of another writer are told apart from the outline's own, and what a copy brings: plain values in,
// plain values out.
class tst_Reconcile : public QObject
{
    Q_OBJECT

private slots:
    void changedNotes_data();
    void changedNotes();
    void notesWorthMerging();
    void compareRows_data();
    void compareRows();
};

void tst_Reconcile::changedNotes_data()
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

void tst_Reconcile::changedNotes()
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

void tst_Reconcile::notesWorthMerging()
{
    const std::vector<store::NoteContent> own{{1, QStringLiteral("A"), QStringLiteral("20190101"), "a"},
                                              {2, QStringLiteral("B"), QStringLiteral("20190101"), "b"}};
    const std::vector<store::NoteContent> copy{
        {1, QStringLiteral("A"), QStringLiteral("20190101"), "a"},      // the same: left out
        {2, QStringLiteral("B"), QStringLiteral("20190202"), "b2"},     // changed there: offered
        {3, QStringLiteral("C"), QStringLiteral("20190101"), "c"},      // new there: offered
        {4, QStringLiteral("A"), QStringLiteral("20190303"), "a"}};     // merged once already: left out
    QCOMPARE(store::notesWorthMerging(own, copy), (std::vector<size_t>{1, 2}));
    // A title longer than the outline holds is stored cut: the note merged with it is known again.
    const QString longTitle(5000, u't');
    const std::vector<store::NoteContent> merged{
        {7, longTitle.left(OutlineModel::maxTextLength), QStringLiteral("20190101"), "long"}};
    const std::vector<store::NoteContent> offered{{3, longTitle, QStringLiteral("20190101"), "long"}};
    QCOMPARE(store::notesWorthMerging(merged, offered), std::vector<size_t>());
}

void tst_Reconcile::compareRows_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("now");
    QTest::addColumn<bool>("sameShape");
    QTest::addColumn<QString>("changed");
    QTest::addColumn<QString>("states");
    QTest::addColumn<int>("selected");
    const QStringList abc{"1:A:0:8", "2:B:1:8", "3:C:2:8"};
    QTest::newRow("nothing") << abc << abc << true << "" << "" << -1;
    QTest::newRow("a title") << abc << QStringList{"1:A:0:8", "2:Bee:1:8", "3:C:2:8"} << true << "1" << "" << -1;
    QTest::newRow("a state and the selection")
        << abc << QStringList{"1:A:0:8", "2:B:1:9", "3:C:2:2"} << true << "" << "1 2" << 1;
    QTest::newRow("a place") << abc << QStringList{"1:A:0:8", "2:B:1.5:8", "3:C:2:8"} << false << "" << "" << -1;
    QTest::newRow("a note added") << abc << QStringList{"1:A:0:8", "2:B:1:8", "3:C:2:8", "4:D:3:8"} << false << ""
                                  << "" << -1;
    QTest::newRow("another note at the place")
        << abc << QStringList{"1:A:0:8", "5:B:1:8", "3:C:2:8"} << false << "" << "" << -1;
}

void tst_Reconcile::compareRows()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, now);
    QFETCH(bool, sameShape);
    QFETCH(QString, changed);
    QFETCH(QString, states);
    QFETCH(int, selected);
    const ReadRows read(now);
    const store::RowComparison comparison = store::compareRows(known(before), read.rows);
    QCOMPARE(comparison.sameShape, sameShape);
    if (!sameShape)
        return;
    QStringList positions;
    for (const store::RowComparison::Changed &row : comparison.changed) {
        positions << QString::number(row.position);
        // The changed row is a copy of its own, not a view of the read's blocks.
        QCOMPARE(row.record.Title, read.rows[size_t(row.position)].Title);
        QVERIFY(row.record.Title.constData() != read.rows[size_t(row.position)].Title.constData());
    }
    QCOMPARE(positions.join(u' '), changed);
    positions.clear();
    for (const store::RowComparison::State &state : comparison.states)
        positions << QString::number(state.position);
    QCOMPARE(positions.join(u' '), states);
    QCOMPARE(comparison.selectedPosition, selected);
}

QTEST_GUILESS_MAIN(tst_Reconcile)
#include "tst_reconcile.moc"
