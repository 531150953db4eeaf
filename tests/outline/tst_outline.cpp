#include <QTest>
class tst_outline : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(tst_outline)
#include "tst_outline.moc"
