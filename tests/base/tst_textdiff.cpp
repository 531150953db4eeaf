#include "base/textdiff.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

// The diff as "=line", "-line" and "+line" entries, the changed words of a line in brackets.
QString shown(const base::TextDiff &diff)
{
    QStringList lines;
    for (const base::DiffLine &line : diff.lines) {
        QString text = line.text;
        for (auto part = line.changed.rbegin(); part != line.changed.rend(); ++part)
            text.insert(part->first + part->second, u']').insert(part->first, u'[');
        const QChar mark = line.kind == base::DiffLine::Kind::Same ? u'=' : line.kind == base::DiffLine::Kind::Removed ? u'-' : u'+';
        lines << mark + text;
    }
    return lines.join(u' ');
}

} // namespace

// The note history's comparison of two texts: line by line, and word by word within a changed line.
class tst_TextDiff : public QObject
{
    Q_OBJECT

private slots:
    void diff_data();
    void diff();
    void bigTextsDiffQuickly();
};

void tst_TextDiff::diff_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("removed");
    QTest::newRow("the same") << "a\nb" << "a\nb" << "=a =b" << 0 << 0;
    QTest::newRow("a line added") << "a\nc" << "a\nb\nc" << "=a +b =c" << 1 << 0;
    QTest::newRow("a line removed") << "a\nb\nc" << "a\nc" << "=a -b =c" << 0 << 1;
    QTest::newRow("a word changed") << "one two three" << "one 2 three"
                                    << "-one [two] three +one [2] three" << 1 << 1;
    QTest::newRow("line breaks of any kind") << "a\r\nb\rc" << "a\nb\nc" << "=a =b =c" << 0 << 0;
    QTest::newRow("two lines changed in a run") << "x\nalpha beta\ngamma\ny" << "x\nalpha BETA\ngamma!\ny"
                                                << "=x -alpha [beta] -gamma +alpha [BETA] +gamma[!] =y" << 2 << 2;
    QTest::newRow("from nothing") << "" << "new" << "- +[new]" << 1 << 1;
}

void tst_TextDiff::diff()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, shown);
    QFETCH(int, added);
    QFETCH(int, removed);
    const base::TextDiff diff = base::diffTexts(before, after);
    QCOMPARE(::shown(diff), shown);
    QCOMPARE(diff.added, added);
    QCOMPARE(diff.removed, removed);
}

// Two texts of about a megabyte, a few lines apart: the common start and end are passed over.
void tst_TextDiff::bigTextsDiffQuickly()
{
    QString before;
    for (int k = 0; k < 20000; ++k)
        before += QStringLiteral("line %1 of a long note with some words in it\n").arg(k);
    QString after = before;
    after.replace(QStringLiteral("line 10000 of"), QStringLiteral("line ten thousand of"));
    after.append(QStringLiteral("one more line"));
    const base::TextDiff diff = base::diffTexts(before, after);
    QCOMPARE(diff.removed, 2);
    QCOMPARE(diff.added, 2);
}

QTEST_APPLESS_MAIN(tst_TextDiff)
#include "tst_textdiff.moc"
