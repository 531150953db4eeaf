#include "store/orderstore.h"

#include <QTest>

using store::QuickOrder;
using store::StoredPlace;

Q_DECLARE_METATYPE(std::vector<StoredPlace>)
Q_DECLARE_METATYPE(std::optional<QuickOrder>)

namespace {

// A row at a known place, unchanged; a row placed anew (not known); a row without a row in the file.
StoredPlace at(double place, bool restated = false)
{
    return {true, true, place, restated};
}
const StoredPlace fresh{true, false, 0, false};
const StoredPlace none{false, false, 0, false};

QString show(const std::optional<QuickOrder> &plan)
{
    if (!plan)
        return QStringLiteral("whole");
    QStringList writes;
    for (const auto &[position, place] : plan->writes)
        writes << QString::number(position) + u'@' + QString::number(place);
    return writes.join(u' ') + (plan->pending ? QStringLiteral(" pending") : QString());
}

} // namespace

// The quick store's plan: rows in, places out.
class tst_OrderStore : public QObject
{
    Q_OBJECT

private slots:
    void planQuickOrder_data();
    void planQuickOrder();
    void plannedPlacesRiseAlongTheOutline();
};

void tst_OrderStore::planQuickOrder_data()
{
    QTest::addColumn<std::vector<StoredPlace>>("rows");
    QTest::addColumn<QString>("plan");

    QTest::newRow("all in place") << std::vector<StoredPlace>{at(0), at(1), at(2)} << QString();
    QTest::newRow("a kept row restated is written at its place")
        << std::vector<StoredPlace>{at(0), at(1, true), at(2)} << QStringLiteral("1@1");
    // A note put back where a whole place is free takes it.
    QTest::newRow("whole place free") << std::vector<StoredPlace>{at(0), fresh, at(2)} << QStringLiteral("1@1");
    QTest::newRow("fraction between neighbours")
        << std::vector<StoredPlace>{at(0), fresh, at(1), at(2)} << QStringLiteral("1@0.5 pending");
    QTest::newRow("two fractions") << std::vector<StoredPlace>{at(0), fresh, fresh, at(1)}
                                   << QStringLiteral("1@0.333333 2@0.666667 pending");
    QTest::newRow("before the first kept") << std::vector<StoredPlace>{fresh, at(0), at(1)}
                                           << QStringLiteral("0@-1 pending");
    QTest::newRow("after the last kept") << std::vector<StoredPlace>{at(0), at(1.5), fresh}
                                         << QStringLiteral("2@2 pending");
    // A known place lower than one before it is placed anew, as if the command had moved it.
    QTest::newRow("a place out of order") << std::vector<StoredPlace>{at(0), at(5), at(3), at(6)}
                                          << QStringLiteral("2@5.5 pending");
    QTest::newRow("rows without a row are passed over")
        << std::vector<StoredPlace>{at(0), none, fresh, at(3)} << QStringLiteral("2@1 pending");
    QTest::newRow("nothing kept: whole") << std::vector<StoredPlace>{fresh, fresh} << QStringLiteral("whole");
    QTest::newRow("no room left: whole")
        << std::vector<StoredPlace>{at(1), fresh, at(1 + std::ldexp(1.0, -40))} << QStringLiteral("whole");
    QTest::newRow("empty") << std::vector<StoredPlace>{} << QString();
}

void tst_OrderStore::planQuickOrder()
{
    QFETCH(std::vector<StoredPlace>, rows);
    QFETCH(QString, plan);
    QCOMPARE(show(store::planQuickOrder(rows)), plan);
}

void tst_OrderStore::plannedPlacesRiseAlongTheOutline()
{
    // Whatever the rows, the places after the plan rise with the outline: the file's order is the outline's.
    for (quint32 seed = 1; seed <= 200; ++seed) {
        std::srand(seed);
        std::vector<StoredPlace> rows;
        for (int k = 0, n = 1 + std::rand() % 30; k < n; ++k) {
            const int kind = std::rand() % 4;
            rows.push_back(kind == 0 ? fresh : kind == 1 ? none : at(double(std::rand() % 40) / 2, kind == 3));
        }
        const std::optional<QuickOrder> plan = store::planQuickOrder(rows);
        if (!plan)
            continue;
        std::vector<std::optional<double>> places(rows.size());
        for (size_t k = 0; k < rows.size(); ++k) {
            if (rows[k].hasRow && rows[k].known)
                places[k] = rows[k].place;
        }
        for (const auto &[position, place] : plan->writes)
            places[size_t(position)] = place;
        std::optional<double> last;
        for (size_t k = 0; k < rows.size(); ++k) {
            if (!rows[k].hasRow)
                continue;
            QVERIFY2(places[k], qPrintable(QStringLiteral("seed %1: row %2 has no place").arg(seed).arg(k)));
            QVERIFY2(!last || *places[k] > *last, qPrintable(QStringLiteral("seed %1: row %2").arg(seed).arg(k)));
            last = places[k];
        }
    }
}

QTEST_APPLESS_MAIN(tst_OrderStore)
#include "tst_orderstore.moc"
