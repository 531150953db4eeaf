#include <QTest>
class tst_process : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(tst_process)
#include "tst_process.moc"
