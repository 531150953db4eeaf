#include "notefiles.h"
#include "outlinetext.h"
#include "store/notebook.h"

#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>
#include <memory>
#include <sys/resource.h>

using store::Notebook;

namespace {

const QDateTime now(QDate(2019, 4, 4), QTime(15, 30, 45));

struct TypedPage : store::PageEdits
{
    QString typedText() const override { return {}; }
    QDateTime now() const override { return ::now; }
    void editsSaved(const store::SaveOutcome &) override {}
    void editsDropped() override {}
};

QString everyColumn(const QString &file)
{
    return notefiles::dump(file, QStringLiteral("ID, quote(Title), quote(Level_V), quote(Level_H), quote(Expanded), "
                                                "quote(Date_M), length(Full_Text), quote(Color_FG), quote(Color_BG), "
                                                "quote(Color_Title), quote(Icon_Number), quote(Font_Type), "
                                                "quote(Font_Name), quote(Font_Size)"));
}

// What the outline holds of every note's looks.
QString recordLooks(const Notebook &book)
{
    QStringList looks;
    for (int p = 0; p < book.count(); ++p) {
        const NoteRecord &note = book.note(p);
        looks << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                     .arg(note.Title)
                     .arg(note.Color_Title)
                     .arg(note.Icon_Number)
                     .arg(note.Font_Name)
                     .arg(note.Font_Type)
                     .arg(note.Font_Size)
                     .arg(note.Color_FG)
                     .arg(note.Color_BG);
    }
    return looks.join(u'\n');
}

// The file cannot be written while it lives: another connection holds its write lock, or the disk is full (the
// process may write no byte past a small size, as on a disk with a few KiB free).
class FailingWrites
{
public:
    FailingWrites(const QString &how, const QString &path)
    {
        if (how == u"locked") {
            m_other = std::make_unique<store::NoteDatabase>();
            m_locked = m_other->open(path) && m_other->update(QStringLiteral("BEGIN IMMEDIATE")) == 1;
            return;
        }
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_limit);
        rlimit full = m_limit;
        full.rlim_cur = 2048;
        m_locked = setrlimit(RLIMIT_FSIZE, &full) == 0;
    }
    ~FailingWrites()
    {
        if (m_other)
            m_other->update(QStringLiteral("ROLLBACK"));
        else
            setrlimit(RLIMIT_FSIZE, &m_limit);
    }
    bool holds() const { return m_locked; }

private:
    std::unique_ptr<store::NoteDatabase> m_other;
    rlimit m_limit{};
    bool m_locked = false;
};

} // namespace

// The one path: every change of the outline and the rows goes through it whole or not at all.
class tst_OutlineEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void failedColumnWriteChangesNothing_data();
    void failedColumnWriteChangesNothing();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Notebook> m_book;
};

void tst_OutlineEditor::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_book = std::make_unique<Notebook>();
    // A lock is not waited for here.
    m_book->setLockWait([] { return false; });
}

void tst_OutlineEditor::cleanup()
{
    m_book.reset();
}

void tst_OutlineEditor::failedColumnWriteChangesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("command");
    for (const char *how : {"locked", "disk full"}) {
        for (const char *command : {"title colour", "icon", "font", "rename", "colours"})
            QTest::addRow("%s, %s", how, command) << QString::fromLatin1(how) << QString::fromLatin1(command);
    }
}

// A column command whose write fails leaves the outline, the file and the history as they were, and says so.
void tst_OutlineEditor::failedColumnWriteChangesNothing()
{
    QFETCH(QString, how);
    QFETCH(QString, command);
    const QString file = m_dir->filePath(QStringLiteral("notes.db"));
    QVERIFY(notefiles::make(file, notefiles::rows(QStringLiteral("Title, Level_V, Level_H, Expanded"),
                                                  notefiles::rowsOfOutline(QStringLiteral("A(0) B(1) C(0)")))));
    // Texts of the usual size: the rows span pages of their own.
    QVERIFY(notefiles::run(file, QStringLiteral("UPDATE Notes SET Full_Text = printf('%.40000c', 'x'), "
                                                "Date_M = '20190102_101010', Color_Title = 5, Icon_Number = 2")));
    m_book->setPath(file);
    QCOMPARE(m_book->load(), store::LoadResult::Loaded);
    QVERIFY(m_book->storeOrder(1).ok);
    QVERIFY(m_book->showNote(1));
    const QString rows = everyColumn(file);
    const QString looks = recordLooks(*m_book);
    TypedPage page;
    bool ok = true;
    {
        const FailingWrites failing(how, file);
        QVERIFY(failing.holds());
        if (command == u"title colour")
            ok = m_book->setTitleColor(1, 255).ok;
        else if (command == u"icon")
            ok = m_book->setIcon(1, 7).ok;
        else if (command == u"font")
            ok = m_book->setPageFont(QStringLiteral("DejaVu Serif"), 256, 14).ok;
        else if (command == u"rename")
            ok = m_book->renameNote(1, QStringLiteral("Bee"), page)->ok();
        else
            ok = m_book->recolorPage(1, 2, page).ok();
    }
    QVERIFY(!ok);
    QCOMPARE(recordLooks(*m_book), looks);
    QCOMPARE(everyColumn(file), rows);
    QVERIFY(!m_book->history().canUndo());
    QCOMPARE(outlinetext::flat(m_book->model()), QStringLiteral("A(0) B(1) C(0)"));
    // Once the file can be written again, the same command goes through.
    QVERIFY(m_book->setTitleColor(1, 255).ok);
    QCOMPARE(m_book->note(1).Color_Title, 255);
    QCOMPARE(notefiles::rowValue(file, QStringLiteral("Color_Title"), QStringLiteral("B")), QStringLiteral("255"));
}

QTEST_GUILESS_MAIN(tst_OutlineEditor)
#include "tst_outlineeditor.moc"
