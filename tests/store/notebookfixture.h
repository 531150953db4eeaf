#pragma once

// The open note file without any widget, as the core's tests of its units use it: a notebook on a note file made
// from an outline text, and what checks it in the outline, the records and the file.
#include "notefiles.h"
#include "outlinetext.h"
#include "store/notebook.h"
#include "testfiles.h"

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

using store::DeleteOutcome;
using store::LoadResult;
using store::MoveDirection;
using store::Notebook;
Q_DECLARE_METATYPE(store::MoveDirection)
Q_DECLARE_METATYPE(store::Dropped)

namespace {

const QDateTime now(QDate(2019, 4, 4), QTime(15, 30, 45));

// The page as the notebook's commands see it: the text the user typed, and what it was told.
struct TypedPage : store::PageEdits
{
    QString typed;
    std::vector<store::SaveOutcome> saves;
    int drops = 0;
    QDateTime time = ::now;

    explicit TypedPage(QString text = {}) : typed(std::move(text)) {}
    QString typedText() const override { return typed; }
    QDateTime now() const override { return time; }
    void editsSaved(const store::SaveOutcome &outcome) override { saves.push_back(outcome); }
    void editsDropped() override { ++drops; }
};

// The user's typing saved before a command, as the page does it.
inline bool savePending(Notebook &book, const QString &typed)
{
    TypedPage page(typed);
    return book.savePendingEdits(page);
}

// The ways a load reads the file: in how many parts, and whether ahead of the load.
const std::pair<int, bool> readWays[] = {{1, false}, {4, false}, {4, true}};

// Another writer's change read in: by reload(), or on a thread of its own as the idle window does it.
inline store::ReloadOutcome reloadOf(Notebook &book, int selected, bool inBackground)
{
    if (!inBackground)
        return book.reload(selected);
    if (!book.startReloadInBackground())
        return {};
    QElapsedTimer waited;
    waited.start();
    while (!book.reloadInBackgroundDone() && waited.elapsed() < 60000)
        QThread::msleep(5);
    return book.finishReloadInBackground(selected).value_or(store::ReloadOutcome());
}
// Every column of every row, with its storage class, as the file holds it.
inline QString everyColumn(const QString &file)
{
    return notefiles::dump(file, QStringLiteral("ID, quote(Title), quote(Level_V), quote(Level_H), quote(Expanded), "
                                                "quote(Date_C), quote(Date_M), quote(Full_Text), quote(Color_FG), "
                                                "quote(Color_BG), quote(Color_Title), quote(Icon_Number), "
                                                "quote(Font_Type), quote(Font_Name), quote(Font_Size), quote(Locked)"));
}

} // namespace

class NotebookFixture
{
protected:
    void setUp()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_book = std::make_unique<Notebook>();
        m_tester = std::make_unique<QAbstractItemModelTester>(m_book->itemModel(),
                                                              QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    void tearDown()
    {
        m_tester.reset();
        m_book.reset();
    }

    void open(const QString &outline)
    {
        const QString file = path(QStringLiteral("notes.db"));
        QVERIFY(notefiles::make(
            file, notefiles::rows(QStringLiteral("Title, Level_V, Level_H, Expanded"), notefiles::rowsOfOutline(outline))));
        m_book->setPath(file);
        QCOMPARE(m_book->load(), LoadResult::Loaded);
    }

    // The outline opened, its file then changed by the statements (texts, stamps, looks) and loaded again.
    void openWith(const QString &outline, const QString &statements)
    {
        open(outline);
        const QString file = m_book->path();
        QVERIFY(notefiles::run(file, statements));
        m_book->setPath(file);
        QCOMPARE(m_book->load(), LoadResult::Loaded);
    }

    void verifyEverywhere(const QString &expected)
    {
        const OutlineModel &model = m_book->model();
        QCOMPARE(outlinetext::flat(model), expected);
        QCOMPARE(outlinetext::tree(model), expected);
        for (int p = 0; p < model.count(); ++p)
            QCOMPARE(notefiles::rowValue(m_book->path(), QStringLiteral("ID"), model.text(p)),
                     QString::number(model.noteId(p)));
        QCOMPARE(notefiles::storedOutline(m_book->path()), expected);
    }

    QString path(const QString &name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Notebook> m_book;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};
