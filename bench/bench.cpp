// Prints how long the outline's work takes on generated note files of 1 000, 10 000 and 100 000 notes,
// beside the floors a plain C loop over the same file reaches, and appends the figures to
// build/bench/results.jsonl (one JSON object per line).
#include "base/clock.h"
#include "benchfiles.h"

#include "app/appstate.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "app/desktop.h"
#include "base/peakmemory.h"
#include "base/textdiff.h"
#include "page/prompts.h"
#include "base/settings.h"
#include "exchange/exportnotes.h"
#include "outline/outlineview.h"
#include "page/noteeditor.h"
#include "resources/imagecatalogue.h"
#include "search/accentsearch.h"
#include "search/findnotes.h"
#include "search/gotonote.h"
#include "search/titleorder.h"
#include "store/notebook.h"
#include "store/notedatabase.h"
#include "store/recovery.h"
#include "store/statements.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QTemporaryDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>
#include <vector>

namespace {

struct Result
{
    int notes;
    QString measure;
    double seconds;
    double peak;
};

class Bench
{
public:
    explicit Bench(const QString &resultsPath) : m_results(resultsPath)
    {
        m_results.open(QIODevice::WriteOnly | QIODevice::Append);
    }

    // Runs one measure: setup is not timed, work is. Work that can run again may run several times; the
    // fastest run counts (a short run's time swings with the machine's other work).
    void measure(int notes, const QString &name, const std::function<void()> &work, int runs = 1)
    {
        base::resetPeakMemory();
        double seconds = 0;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            work();
            const double taken = double(timer.nsecsElapsed()) / 1e9;
            seconds = run == 0 ? taken : std::min(seconds, taken);
        }
        record({notes, name, seconds, base::peakMemoryMb()});
    }

    void record(const Result &result)
    {
        std::printf("%8d  %-18s %10.4f s %9.1f MiB\n", result.notes, qPrintable(result.measure), result.seconds,
                    result.peak);
        std::fflush(stdout);
        QJsonObject line{{QStringLiteral("notes"), result.notes},
                         {QStringLiteral("measure"), result.measure},
                         {QStringLiteral("seconds"), result.seconds},
                         {QStringLiteral("peak_rss_mb"), result.peak},
                         {QStringLiteral("when"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}};
        m_results.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
        m_results.flush();
        m_last[result.measure] = result.seconds;
    }

    // The seconds last recorded for a measure (0 when none was).
    double last(const QString &measure) const { return m_last.value(measure); }

private:
    QFile m_results;
    QHash<QString, double> m_last;
};

// The whole table through the C interface, every column of every row read (the query says in which order), as
// any program would at least do. Returns the bytes of text the table holds.
size_t readTable(const QString &path, const char *query)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, query, -1, &stmt, nullptr);
    size_t text = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const int columns = sqlite3_column_count(stmt);
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(stmt, c) == SQLITE_INTEGER)
                sqlite3_column_int64(stmt, c);
            else if (sqlite3_column_text(stmt, c))
                text += size_t(sqlite3_column_bytes(stmt, c));
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    if (text == 0)
        std::fprintf(stderr, "the floor read nothing\n");
    return text;
}

// In the stored order, as the outline is.
void readFloor(const QString &path)
{
    readTable(path, "SELECT * FROM Notes ORDER BY Level_V");
}

// The table as the engine keeps it, in its own order: the least any program that shows these notes reads.
size_t tableFloor(const QString &path)
{
    return readTable(path, "SELECT * FROM Notes");
}

// Every row's place rewritten with one reused statement in one transaction.
void writeFloor(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    std::vector<std::array<int, 4>> rows;
    sqlite3_stmt *select = nullptr;
    sqlite3_prepare_v2(db, "SELECT ID, Level_V, Level_H, Expanded FROM Notes ORDER BY Level_V", -1, &select, nullptr);
    while (sqlite3_step(select) == SQLITE_ROW)
        rows.push_back({sqlite3_column_int(select, 0), sqlite3_column_int(select, 1), sqlite3_column_int(select, 2),
                        sqlite3_column_int(select, 3)});
    sqlite3_finalize(select);

    QElapsedTimer timer;
    timer.start();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *update = nullptr;
    sqlite3_prepare_v2(db, "UPDATE Notes SET Level_V=?, Level_H=?, Expanded=? WHERE ID=?", -1, &update, nullptr);
    for (const auto &row : rows) {
        sqlite3_bind_int(update, 1, row[1]);
        sqlite3_bind_int(update, 2, row[2]);
        sqlite3_bind_int(update, 3, row[3]);
        sqlite3_bind_int(update, 4, row[0]);
        sqlite3_step(update);
        sqlite3_reset(update);
    }
    sqlite3_finalize(update);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// A note in the middle that has no sub-items and is not last, as "Move Down" needs.
int middleLeaf(const OutlineModel &model)
{
    for (int p = model.count() / 2; p + 1 < model.count(); ++p) {
        if (!model.hasSubItems(p))
            return p;
    }
    return -1;
}

void reportFailure(const char *what, bool ok)
{
    if (!ok)
        std::fprintf(stderr, "%s failed\n", what);
}

// Loading and storing the order through the notebook, as start-up and quit do; no window is needed. What writes
// (the order stored, a note moved, the floor of writing) writes into a copy, so the cached file stays as made.
void benchOutline(Bench &bench, int notes, const QString &source)
{
    bench.measure(
        notes, QStringLiteral("read_floor"), [&] { readFloor(source); }, 3);
    const QString path = benchfiles::cacheDir() + QStringLiteral("/outline.sqlite");
    QFile::remove(path);
    if (!QFile::copy(source, path))
        return;
    {
        store::Notebook notebook;
        // Set anew for each run: that empties what the run before loaded, as opening a file does.
        bench.measure(
            notes, QStringLiteral("load_outline"),
            [&] {
                notebook.setPath(path);
                reportFailure("load", notebook.load() == store::LoadResult::Loaded);
            },
            3);
        bench.measure(notes, QStringLiteral("store_after_load"),
                      [&] { reportFailure("store", notebook.storeOrder(0).ok); });
        // One note one step down, as the move command does it.
        const int p = notebook.moveNote(middleLeaf(notebook.model()), store::MoveDirection::Down);
        bench.measure(
            notes, QStringLiteral("store_after_move"), [&] { reportFailure("store", notebook.storeOrder(p).ok); }, 3);
        notebook.closeFile();
    }
    bench.measure(notes, QStringLiteral("write_floor"), [&] { writeFloor(path); });
    QFile::remove(path);
}

// The editing commands as the window runs them (the notebook's command, then the store of the order or the
// save), on a copy of the file so the cached one stays as made.
void benchEditing(Bench &bench, int notes, const QString &path)
{
    const QString copy = benchfiles::cacheDir() + QStringLiteral("/editing.sqlite");
    QFile::remove(copy);
    if (!QFile::copy(path, copy))
        return;
    const QDateTime now = QDateTime::currentDateTime();
    {
        store::Notebook notebook;
        notebook.setPath(copy);
        reportFailure("load", notebook.load() == store::LoadResult::Loaded);
        notebook.showNote(0);
        notebook.storeOrder(0);

        // The page's typing saved into its note, as leaving an edited note does.
        const int typedInto = middleLeaf(notebook.model());
        reportFailure("show", notebook.showNote(typedInto).has_value());
        int keys = 0;
        bench.measure(
            notes, QStringLiteral("save_note"),
            [&] {
                notebook.markEdited();
                const QString typed = QStringLiteral("Typed into the note, key %1").arg(++keys);
                reportFailure("save", notebook.savePage(typed, QDateTime::currentDateTime(), true).ok());
            },
            5);
        notebook.showNote(0);

        bench.measure(notes, QStringLiteral("move_down"), [&] {
            const int moved = notebook.moveNote(middleLeaf(notebook.model()), store::MoveDirection::Down);
            reportFailure("move", notebook.storeOrder(moved).ok);
        });
        // A drop some way further down: every note in between moves up one place.
        const int source = middleLeaf(notebook.model());
        const int target = std::min(notebook.count() - 1, source + 100);
        bench.measure(notes, QStringLiteral("drop_note"), [&] {
            notebook.dropNote(source, target);
            reportFailure("drop", notebook.storeOrder(target).ok);
            reportFailure("show", notebook.showNote(target).has_value());
        });
        // The page of a window without typing, as the commands ask it.
        struct QuietPage : store::PageEdits
        {
            QString typedText() const override { return {}; }
            QDateTime now() const override { return QDateTime::currentDateTime(); }
            void editsSaved(const store::SaveOutcome &) override {}
            void editsDropped() override {}
        } page;
        bench.measure(notes, QStringLiteral("undo_drop"), [&] {
            reportFailure("undo drop", notebook.undo(page).result == store::UndoOutcome::Result::Done);
        });
        // A note deleted and brought back: every later note moves up one place and back down, so the cost
        // grows with the notes after it. undo_delete takes one as far from the end as the drop above moves
        // (100 notes), undo_delete_middle one half way down.
        const auto deleteAndUndo = [&](const QString &measure, int doomed) {
            reportFailure("delete", notebook.deleteNote(doomed, page).statements.ok);
            reportFailure("store", notebook.storeOrder(-1).ok);
            bench.measure(notes, measure, [&] {
                reportFailure("undo delete", notebook.undo(page).result == store::UndoOutcome::Result::Done);
            });
        };
        int nearEnd = std::max(0, notebook.count() - 101);
        while (nearEnd > 0 && notebook.model().hasSubItems(nearEnd))
            --nearEnd;
        deleteAndUndo(QStringLiteral("undo_delete"), nearEnd);
        deleteAndUndo(QStringLiteral("undo_delete_middle"), middleLeaf(notebook.model()));
        // A note half way down deleted for good: the command stores its own rows, and the places of every later
        // note are stored afterwards as the idle window stores them, a part at a time (the longest part is
        // what the window waits for at most).
        bench.measure(notes, QStringLiteral("delete_middle"), [&] {
            reportFailure("delete", notebook.deleteNote(middleLeaf(notebook.model()), page).statements.ok);
        });
        double longestPart = 0;
        QElapsedTimer total;
        total.start();
        while (notebook.orderPending()) {
            QElapsedTimer part;
            part.start();
            reportFailure("store order", notebook.storeOrderStep(store::Notebook::orderRowsAStep).ok);
            longestPart = std::max(longestPart, double(part.nsecsElapsed()) / 1e9);
        }
        bench.record({notes, QStringLiteral("order_stored_later"), double(total.nsecsElapsed()) / 1e9, base::peakMemoryMb()});
        bench.record({notes, QStringLiteral("order_part_longest"), longestPart, base::peakMemoryMb()});
        reportFailure("undo delete", notebook.undo(page).result == store::UndoOutcome::Result::Done);
        notebook.finishOrder();
        // Go to a note: the titles folded as the box opens, then every keystroke of a few typed titles, the
        // list (50 titles, the recent ones first) made anew at each; the slowest keystroke counts.
        std::optional<search::TitleFinder> finder;
        bench.measure(notes, QStringLiteral("go_to_note_open"), [&] { finder.emplace(notebook.model().records()); });
        const std::vector<int> recent = notebook.recentlyShown();
        double slowest = 0;
        for (const QString &title : {QStringLiteral("cafe 4711"), QStringLiteral("uber 99"), QStringLiteral("zz"),
                                     QStringLiteral("resume creme")}) {
            for (qsizetype typed = 1; typed <= title.size(); ++typed) {
                QElapsedTimer timer;
                timer.start();
                const std::vector<int> found = finder->find(title.left(typed), recent, 50);
                slowest = std::max(slowest, double(timer.nsecsElapsed()) / 1e9);
                reportFailure("go to note", found.size() <= 50);
            }
        }
        bench.record({notes, QStringLiteral("go_to_note"), slowest, base::peakMemoryMb()});
        // Another program writes one note's text half way down; the window takes it in: the whole outline
        // read anew (reload_whole), or read and compared on a thread of its own, where the window's time is
        // what it knew taken at the start and the change taken in at the end (reload_one_change).
        const auto anotherWrites = [&](int write) {
            sqlite3 *db = nullptr;
            sqlite3_open_v2(copy.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_busy_timeout(db, 10000);
            const QByteArray update = "UPDATE Notes SET Full_Text = 'written elsewhere " + QByteArray::number(write) +
                                      "' WHERE ID = (SELECT ID FROM Notes ORDER BY Level_V LIMIT 1 OFFSET " +
                                      QByteArray::number(notes / 2) + ")";
            reportFailure("another writer", sqlite3_exec(db, update.constData(), nullptr, nullptr, nullptr) == SQLITE_OK);
            sqlite3_close(db);
        };
        const auto anotherAdds = [&] {
            sqlite3 *db = nullptr;
            sqlite3_open_v2(copy.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_busy_timeout(db, 10000);
            reportFailure("another writer", sqlite3_exec(db,
                                                         "INSERT INTO Notes (Title, Level_V, Level_H, Full_Text) "
                                                         "VALUES ('added elsewhere', 1e9, 0, 'theirs')",
                                                         nullptr, nullptr, nullptr) == SQLITE_OK);
            sqlite3_close(db);
        };
        notebook.closeFile();
        anotherWrites(1);
        bench.measure(notes, QStringLiteral("reload_whole"),
                      [&] { reportFailure("reload", notebook.reload(-1).reloaded); });
        // The window's time of a read in the background: the start and the taking in, not the wait between.
        // Its peak is the read's own, and its processor time (every thread's, the read's and the window's) is
        // reported as measure_cpu.
        const auto readInBackground = [&](const QString &measure) {
            base::resetPeakMemory();
            const std::clock_t cpuAtStart = std::clock();
            QElapsedTimer windowTime;
            windowTime.start();
            reportFailure("start reading", notebook.startReloadInBackground());
            qint64 spent = windowTime.nsecsElapsed();
            while (!notebook.reloadInBackgroundDone())
                QThread::msleep(1);
            windowTime.restart();
            const std::optional<store::ReloadOutcome> reloaded = notebook.finishReloadInBackground(-1);
            spent += windowTime.nsecsElapsed();
            reportFailure("reload in the background", reloaded && reloaded->reloaded && !notebook.changedByOthers());
            bench.record({notes, measure, double(spent) / 1e9, base::peakMemoryMb()});
            bench.record({notes, measure + QStringLiteral("_cpu"), double(std::clock() - cpuAtStart) / CLOCKS_PER_SEC,
                          base::peakMemoryMb()});
        };
        anotherWrites(2);
        readInBackground(QStringLiteral("reload_one_change"));
        // The same when the other program added a note: the outline is made anew from the rows read.
        anotherAdds();
        readInBackground(QStringLiteral("reload_added_note"));
        bench.measure(notes, QStringLiteral("add_note"), [&] {
            notebook.addNote(QStringLiteral("Bench note"));
            reportFailure("add", notebook.savePage(QString(), now, true).ok());
        });
        // A branch of a tenth as many notes as the file holds (10 000 at 100 000) imported under a note half way
        // down, as Import Folder does, and taken back with one undo (the notes go to the deleted-notes archive).
        // Their titles in no order, as a folder's files may come.
        std::vector<store::NewNote> imported;
        const int importedCount = std::max(1, notes / 10);
        for (int k = 0; k < importedCount; ++k)
            imported.push_back({QStringLiteral("Imported %1").arg(qint64(k) * 7919 % importedCount),
                                k == 0 ? 0 : 1 + k % 2, "imported text"});
        const int under = middleLeaf(notebook.model());
        QTemporaryDir archiveFolder;
        store::DeletedNotes archive(archiveFolder.path());
        notebook.setDeletedNotes(&archive);
        bench.measure(notes, QStringLiteral("import_notes"), [&] {
            reportFailure("import", notebook.insertNotes(under, imported, now) >= 0);
        });
        bench.measure(notes, QStringLiteral("undo_import"), [&] {
            reportFailure("undo import", notebook.undo(page).result == store::UndoOutcome::Result::Done);
        });
        // The same branch brought back, moved out of the note it is under (Move Branch Left), then deleted whole
        // (its notes go to the archive).
        reportFailure("redo import", notebook.redo(page).result == store::UndoOutcome::Result::Done);
        const quint32 branch = notebook.note(under + 1).serial;
        // Sort Sub-notes of its top note (half the branch's notes are its direct sub-notes), as the window asks
        // for it, and its undo and redo; then Duplicate Branch of the whole branch, and its undo.
        bench.measure(notes, QStringLiteral("sort_sub_notes"), [&] {
            const int top = notebook.positionOfSerial(branch);
            reportFailure("sort", notebook.reorderSubNotes(top, search::sortedByTitle(notebook.subNoteTitles(top))) >= 0);
        });
        bench.measure(notes, QStringLiteral("undo_sort_sub_notes"), [&] {
            reportFailure("undo sort", notebook.undo(page).result == store::UndoOutcome::Result::Done);
        });
        bench.measure(notes, QStringLiteral("redo_sort_sub_notes"), [&] {
            reportFailure("redo sort", notebook.redo(page).result == store::UndoOutcome::Result::Done);
        });
        bench.measure(notes, QStringLiteral("duplicate_big_branch"), [&] {
            reportFailure("duplicate", notebook.duplicateBranch(notebook.positionOfSerial(branch), now) >= 0);
        });
        bench.measure(notes, QStringLiteral("undo_duplicate_big_branch"), [&] {
            reportFailure("undo duplicate", notebook.undo(page).result == store::UndoOutcome::Result::Done);
        });
        bench.measure(notes, QStringLiteral("move_branch"), [&] {
            reportFailure("move branch",
                          notebook.moveBranch(notebook.positionOfSerial(branch), store::MoveDirection::Left) >= 0);
        });
        bench.measure(notes, QStringLiteral("delete_branch"), [&] {
            reportFailure("delete branch", notebook.deleteBranch(notebook.positionOfSerial(branch), page).result ==
                                               store::DeleteOutcome::Result::Deleted);
        });

        notebook.setDeletedNotes(nullptr);
        notebook.closeFile();
    }
    QFile::remove(copy);
}

// Answers the questions a window may ask; the search needs none.
class BenchPrompts : public Prompts
{
public:
    bool message(const QString &, const QString &, Buttons, Icon) override { return true; }
    std::optional<bool> question(const QString &, const QString &) override { return true; }
    QString askText(const QString &, const QString &, const QString &) override { return {}; }
    QString openFileName(const QString &) override { return {}; }
    QString saveFileName(const QString &) override { return {}; }
    QString folderName(const QString &) override { return {}; }
    std::optional<QColor> pickColor(const QColor &) override { return std::nullopt; }
    std::optional<QFont> pickFont(const QFont &) override { return std::nullopt; }
};

// The program's own start-up in a process of its own, from a settings file naming the note file, up to the
// first note on the page; then one search. Prints "shown" at the first note and the peak memory at the end.
int openChild()
{
    AppState state;
    BenchPrompts prompts;
    DesktopServices desktop;
    ImageCatalogue catalogue;
    const QString here = QDir::currentPath();
    auto window = app::startUp(state, prompts, desktop, catalogue, here + QStringLiteral("/program/"),
                               here + QStringLiteral("/user/"));
    QCoreApplication::processEvents();
    std::printf("shown %d\n", state.notebook.pagePosition());
    std::fflush(stdout);
    // As the Find command does it.
    window->outlineView()->expandEverything();
    const int found = search::highlightMatchingNotes(state.notebook, QStringLiteral("cafe"));
    window->outlineView()->viewport()->repaint();
    std::printf("peak %.1f found %d\n", base::peakMemoryMb(), found);
    std::fflush(stdout);
    return 0;
}

// Time from starting the program's start-up to the first note shown, and the peak memory once one search ran.
void benchOpen(Bench &bench, int notes, const QString &path)
{
    QTemporaryDir dir;
    QFile settings(dir.filePath(base::SettingsFileName));
    if (!settings.open(QIODevice::WriteOnly))
        return;
    settings.write("\xEF\xBB\xBF\r\n[Global]\r\nCheck_Version = 0\r\n[Files]\r\nLast_File = " + path.toUtf8() + "\r\n");
    settings.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir.path());
    env.remove(QStringLiteral("APPDATA"));
    // Three start-ups, the fastest counted, as for the read floor it is compared with.
    double seconds = 0;
    double peak = 0;
    for (int run = 0; run < 3; ++run) {
        QProcess child;
        child.setProcessEnvironment(env);
        child.setWorkingDirectory(dir.path());
        QElapsedTimer timer;
        timer.start();
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--open-child")});
        while (!child.canReadLine() && child.waitForReadyRead(600000)) {
        }
        const double taken = double(timer.nsecsElapsed()) / 1e9;
        const QByteArray shown = child.readLine();
        child.waitForFinished(600000);
        const QList<QByteArray> last = child.readAll().trimmed().split(' ');
        reportFailure("open", shown.startsWith("shown 0") && last.value(0) == "peak");
        seconds = run == 0 ? taken : std::min(seconds, taken);
        peak = std::max(peak, last.value(1).toDouble());
    }
    bench.record({notes, QStringLiteral("open_to_first_note"), seconds, peak});
}

// An X server of the bench's own (Xvfb on a free display), for the real window's start; ends with the object.
class BenchDisplay
{
public:
    BenchDisplay()
    {
        const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (server.isEmpty())
            return;
        for (int number = 90; number < 200; ++number) {
            if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) ||
                QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
                continue;
            m_server.start(server, {QStringLiteral(":%1").arg(number), QStringLiteral("-screen"), QStringLiteral("0"),
                                    QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            if (!m_server.waitForStarted(10000))
                return;
            // Ready once its socket is there.
            for (int wait = 0; wait < 100 && m_server.state() == QProcess::Running; ++wait) {
                if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))) {
                    m_name = QStringLiteral(":%1").arg(number);
                    return;
                }
                QThread::msleep(100);
            }
            m_server.kill();
            m_server.waitForFinished();
        }
    }
    ~BenchDisplay()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            m_server.waitForFinished(10000);
        }
    }
    // The display's name (":90"), empty when no X server could be started.
    QString name() const { return m_name; }

private:
    QProcess m_server;
    QString m_name;
};

// The program itself started on the file under a real X server, version check off: from exec to the first
// time its event loop waits with the window shown, and its peak memory then; beside the table read in its
// own order by a plain C loop, and the text the file holds.
void benchWindowStart(Bench &bench, int notes, const QString &source, const QString &display)
{
    // The window writes into the file it shows (its order, its states at the quit): it is started on copies.
    const QString path = benchfiles::cacheDir() + QStringLiteral("/window.sqlite");
    QFile::remove(path);
    if (!QFile::copy(source, path))
        return;
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../quillory");
    if (display.isEmpty() || !QFileInfo(program).isExecutable()) {
        std::printf("%8d  window_start: no X server (Xvfb) or no program, not measured\n", notes);
        return;
    }
    size_t text = 0;
    bench.measure(
        notes, QStringLiteral("table_floor"), [&] { text = tableFloor(path); }, 3);
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
    env.insert(QStringLiteral("DISPLAY"), display);
    // No session bus to start through the X server (dbus-launch), which now and then holds the window's start.
    if (!env.contains(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")))
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/bus"));
    env.insert(QStringLiteral("QUILLORY_QUIT_WHEN_IDLE"), QStringLiteral("1"));
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("APPDATA"));
    // The window started on the file three times: the fastest start and the highest peak.
    const auto start = [&](const QString &file, const QString &measure) -> double {
        const QString settingsText = QStringLiteral("\uFEFF\r\n[Global]\r\nCheck_Version = 0\r\n[Files]\r\nLast_File = ") +
                                     QDir::toNativeSeparators(file) + QStringLiteral("\r\n");
        double seconds = 0;
        double peak = 0;
        for (int run = 0; run < 3; ++run) {
            // The settings anew each time: the quit writes them.
            QFile settings(dir.filePath(base::SettingsFileName));
            if (!settings.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return 0;
            settings.write(settingsText.toUtf8());
            settings.close();
            QProcess child;
            child.setProcessEnvironment(env);
            child.setWorkingDirectory(dir.path());
            child.setProcessChannelMode(QProcess::SeparateChannels);
            child.setStandardErrorFile(QProcess::nullDevice());
            QElapsedTimer timer;
            timer.start();
            child.start(program, {});
            while (!child.canReadLine() && child.waitForReadyRead(600000)) {
            }
            const double taken = double(timer.nsecsElapsed()) / 1e9;
            const QList<QByteArray> idle = child.readLine().trimmed().split(' ');
            child.waitForFinished(600000);
            reportFailure("window start", idle.value(0) == "idle");
            seconds = run == 0 ? taken : std::min(seconds, taken);
            peak = std::max(peak, idle.value(1).toDouble());
        }
        bench.record({notes, measure, seconds, peak});
        return peak;
    };
    // The file as users' are, with HTML notes, and the same file with those notes plain.
    const double peak = start(path, QStringLiteral("window_start"));
    // Then the first HTML note clicked in the window started on that file: the time until its page has loaded.
    {
        QProcessEnvironment html = env;
        html.insert(QStringLiteral("QUILLORY_HTML_WHEN_IDLE"), QStringLiteral("1"));
        double fastest = 0;
        double highest = 0;
        for (int run = 0; run < 3; ++run) {
            QFile settings(dir.filePath(base::SettingsFileName));
            if (!settings.open(QIODevice::WriteOnly | QIODevice::Truncate))
                break;
            settings.write((QStringLiteral("\uFEFF\r\n[Global]\r\nCheck_Version = 0\r\n[Files]\r\nLast_File = ") +
                            QDir::toNativeSeparators(path) + QStringLiteral("\r\n"))
                               .toUtf8());
            settings.close();
            QProcess child;
            child.setProcessEnvironment(html);
            child.setWorkingDirectory(dir.path());
            child.setStandardErrorFile(QProcess::nullDevice());
            child.start(program, {});
            QList<QByteArray> told;
            while (child.waitForReadyRead(600000) || child.canReadLine()) {
                while (child.canReadLine())
                    told = child.readLine().trimmed().split(' ');
                if (told.value(0) == "html")
                    break;
            }
            child.waitForFinished(600000);
            reportFailure("first HTML note", told.value(0) == "html" && told.value(1) != "none");
            const double taken = told.value(1).toDouble();
            fastest = run == 0 ? taken : std::min(fastest, taken);
            highest = std::max(highest, told.value(2).toDouble());
        }
        bench.record({notes, QStringLiteral("first_html_note"), fastest, highest});
    }
    const QString plainSource = benchfiles::noteFile(notes, false);
    const QString plain = plainSource.isEmpty() ? QString() : benchfiles::cacheDir() + QStringLiteral("/window-plain.sqlite");
    QFile::remove(plain);
    if (!plain.isEmpty() && !QFile::copy(plainSource, plain))
        return;
    const double plainPeak = plain.isEmpty() ? 0 : start(plain, QStringLiteral("window_start_plain"));
    const double textMb = double(text) / (1024.0 * 1024.0);
    const double floor = std::max(1e-9, bench.last(QStringLiteral("table_floor")));
    std::printf("%8d  text %.1f MiB; window start %.2fx the table floor, peak %.2fx (text x 1.5 + 60 MiB); without "
                "HTML notes %.2fx and %.2fx\n",
                notes, textMb, bench.last(QStringLiteral("window_start")) / floor, peak / (textMb * 1.5 + 60.0),
                bench.last(QStringLiteral("window_start_plain")) / floor, plainPeak / (textMb * 1.5 + 60.0));
    std::fflush(stdout);
    QFile::remove(path);
    QFile::remove(plain);
}

// One recovery copy of a 1 MB page, written as the page's writer does it: whole, flushed, renamed.
void benchRecovery(Bench &bench, int notes)
{
    QTemporaryDir dir;
    store::RecoveryCopy copy;
    copy.databasePath = QStringLiteral("/bench/notes.db");
    copy.title = QStringLiteral("Bench note");
    copy.time = QDateTime::currentDateTime();
    copy.text = QStringLiteral("word ").repeated(200000) + QStringLiteral("end\n");
    const QString file = store::recoveryFilePath(dir.path(), copy.databasePath);
    bench.measure(notes, QStringLiteral("recovery_write"),
                  [&] { reportFailure("recovery copy", store::writeRecoveryCopy(file, copy)); });
}

// A main window as the program builds it, with the outline of the file loaded.
struct BenchWindow
{
    AppState state;
    BenchPrompts prompts;
    DesktopServices desktop;
    ImageCatalogue catalogue;
    MainWindow window{state, prompts, desktop, prepared(catalogue)};

    explicit BenchWindow(const QString &path)
    {
        window.useNoteIcons();
        state.notebook.setPath(path);
        window.loadCurrentOutline();
    }

    static ImageCatalogue &prepared(ImageCatalogue &catalogue)
    {
        catalogue.load();
        catalogue.makeStatusImages();
        catalogue.cutNoteIconStrip();
        return catalogue;
    }
};

// A note file at the path holding the notes whose (Title, Level_V, Level_H, Full_Text) values are given, the
// text bound to their one parameter.
QString makeNoteFile(const QString &path, const QString &text, const QString &values)
{
    QFile(path).open(QIODevice::WriteOnly);
    store::NoteDatabase db;
    db.open(path);
    db.update(store::sql::createNotesTable);
    db.setText(0, text);
    db.update(QStringLiteral("INSERT INTO Notes (Title, Level_V, Level_H, Full_Text) VALUES ") + values);
    return path;
}

// A note of 10 MB (lines of words, as notes hold them) shown on the page and saved after one keystroke.
void benchBigNote(Bench &bench, int megabytes)
{
    QTemporaryDir dir;
    QString text;
    const QString line = QStringLiteral("a line of words in a big note, café and crème brûlée, number ");
    for (int n = 0; text.size() < megabytes * 1000000; ++n)
        text += line + QString::number(n) + QStringLiteral("\r\n");
    const QString path = makeNoteFile(dir.filePath(QStringLiteral("big.sqlite")), text,
                                      QStringLiteral("('Small', 0, 0, 'x'), ('Big', 1, 0, ?)"));
    BenchWindow benchWindow(path);
    MainWindow &window = benchWindow.window;
    window.resize(900, 700);
    window.show();
    window.page().show(0);
    QCoreApplication::processEvents();
    const int notes = 2; // the file holds the big note and a small one
    // Until the note's start is drawn; then until the whole note is in the editor and takes typing, the
    // window answering all the while.
    base::resetPeakMemory();
    QElapsedTimer timer;
    timer.start();
    reportFailure("show", window.page().show(1));
    window.noteEditor()->viewport()->repaint();
    bench.record({notes, QStringLiteral("show_big_note"), double(timer.nsecsElapsed()) / 1e9, base::peakMemoryMb()});
    while (window.page().filling())
        QCoreApplication::processEvents();
    bench.record({notes, QStringLiteral("fill_big_note"), double(timer.nsecsElapsed()) / 1e9, base::peakMemoryMb()});
    // A hundred keys typed at the end, each handled and drawn as it comes.
    NoteEditor *editor = window.noteEditor();
    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    bench.measure(notes, QStringLiteral("type_in_big_note"), [&] {
        for (int key = 0; key < 100; ++key) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            QCoreApplication::sendEvent(editor, &press);
            editor->viewport()->repaint();
        }
    });
    window.page().noteEdited();
    bench.measure(notes, QStringLiteral("save_big_note"), [&] { reportFailure("save", window.page().save(true)); });
    // The last search's word is on every line: its matches are marked, then the same hundred keys typed.
    const auto pattern = std::make_shared<const search::NotePattern>(*search::NotePattern::forTyped(QStringLiteral("cafe")));
    bench.measure(notes, QStringLiteral("mark_big_note"), [&] {
        window.page().markMatches(pattern, false);
        editor->viewport()->repaint();
    });
    editor->moveCursor(QTextCursor::End);
    bench.measure(notes, QStringLiteral("type_in_marked_note"), [&] {
        for (int key = 0; key < 100; ++key) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            QCoreApplication::sendEvent(editor, &press);
            editor->viewport()->repaint();
        }
    });
    window.page().markMatches(nullptr, false);
}

// A note holding one line of 1 MB without a space (a pasted token, an encoded picture): word wrap switched on
// and off again, each until drawn.
void benchLongLine(Bench &bench)
{
    QTemporaryDir dir;
    QString line;
    for (int n = 0; line.size() < 1000000; ++n)
        line += QStringLiteral("token") + QString::number(n % 10);
    const QString path = makeNoteFile(dir.filePath(QStringLiteral("long.sqlite")),
                                      QStringLiteral("first line\r\n") + line + QStringLiteral("\r\nlast line"),
                                      QStringLiteral("('Long', 0, 0, ?)"));
    BenchWindow benchWindow(path);
    MainWindow &window = benchWindow.window;
    window.resize(900, 700);
    window.show();
    reportFailure("show", window.page().show(0));
    QCoreApplication::processEvents();
    NoteEditor *editor = window.noteEditor();
    const int notes = 1;
    bench.measure(notes, QStringLiteral("wrap_long_line"), [&] {
        window.page().toggleWordWrap();
        editor->viewport()->repaint();
    });
    bench.measure(notes, QStringLiteral("unwrap_long_line"), [&] {
        window.page().toggleWordWrap();
        editor->viewport()->repaint();
    });
}

// Titles and texts as one plain UTF-8 file, for the command-line tool that gives the search its floor.
QString textDump(int notes, const QString &path)
{
    const QString dump = benchfiles::cacheDir() + QStringLiteral("/notes-%1.txt").arg(notes);
    if (QFileInfo::exists(dump))
        return dump;
    QFile out(dump);
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT Title, Full_Text FROM Notes ORDER BY Level_V", -1, &stmt, nullptr);
    if (out.open(QIODevice::WriteOnly)) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            out.write(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
            out.write("\n");
            out.write(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)));
            out.write("\n");
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return dump;
}

void benchSearch(Bench &bench, int notes, const QString &path)
{
    BenchWindow benchWindow(path);
    MainWindow &window = benchWindow.window;
    window.resize(900, 700);
    window.show();
    QCoreApplication::processEvents();
    // A title number few notes hold, a word most notes hold, and the accented word.
    const std::pair<QString, QString> words[] = {{QStringLiteral("search_rare"), QStringLiteral("12345")},
                                                 {QStringLiteral("search_common"), QStringLiteral("the")},
                                                 {QStringLiteral("search_cafe"), QStringLiteral("cafe")}};
    for (const auto &[measure, word] : words) {
        window.outlineView()->collapseEverything();
        search::clearHighlight(benchWindow.state.notebook);
        QCoreApplication::processEvents();
        int found = 0;
        bench.measure(notes, measure, [&] {
            window.outlineView()->expandEverything();
            found = search::highlightMatchingNotes(benchWindow.state.notebook, word);
            // Expanding and highlighting is only done once the outline is drawn.
            window.outlineView()->doItemsLayout();
            window.outlineView()->viewport()->repaint();
        });
        std::printf("%28s %d notes matched\n", "", found);
    }
    const QString dump = textDump(notes, path);
    QProcess grep;
    bench.measure(notes, QStringLiteral("search_floor"), [&] {
        grep.start(QStringLiteral("pcre2grep"), {QStringLiteral("-i"), QStringLiteral("-u"), QStringLiteral("-c"),
                                                 search::buildAccentPattern(QStringLiteral("cafe")), dump});
        grep.waitForFinished(-1);
    });
}

} // namespace

// The whole outline exported as the Tools menu's commands do it: to a tree of folders, and to one HTML page.
// The pages the note history's tables take in the file.
qint64 historyPages(const QString &path)
{
    store::NoteDatabase db;
    qint64 bytes = 0;
    if (db.open(path) &&
        db.query(QStringLiteral("SELECT sum(pgsize) FROM dbstat WHERE name LIKE 'Note\\_History%' ESCAPE '\\'")) &&
        db.nextRow())
        bytes = db.int64Column(0);
    db.finishQuery();
    return bytes;
}

// The notes' history: a save that keeps a revision, the history of a note with 1 000 revisions opened as the window
// opens it (its list, the newest text and its comparison with the text now), two texts of a megabyte compared, and
// what ten saves of every note of a sample (a hundredth of them) add to the file, beside their text.
void benchHistory(Bench &bench, int notes, const QString &path)
{
    const QString copy = benchfiles::cacheDir() + QStringLiteral("/history.sqlite");
    QFile::remove(copy);
    if (!QFile::copy(path, copy))
        return;
    store::Notebook notebook;
    notebook.setPath(copy);
    reportFailure("load", notebook.load() == store::LoadResult::Loaded);
    const int note = middleLeaf(notebook.model());
    reportFailure("show", notebook.showNote(note).has_value());
    // Each save past the stretch of the one before: every one keeps a revision.
    QDateTime when = QDateTime::currentDateTime();
    int saves = 0;
    const auto save = [&] {
        when = when.addSecs(11 * 60);
        notebook.markEdited();
        reportFailure("save", notebook.savePage(QStringLiteral("Saved %1 times").arg(++saves), when, true).ok());
    };
    bench.measure(notes, QStringLiteral("save_keeping_revision"), save, 5);
    while (saves < 1000)
        save();
    bench.measure(notes, QStringLiteral("history_open"), [&] {
        const std::vector<store::Revision> revisions = notebook.revisionsOf(note);
        const std::optional<QByteArray> newest = notebook.revisionText(revisions.front().id);
        reportFailure("history", revisions.size() >= 1000 && newest.has_value());
        base::diffTexts(QString::fromUtf8(*newest), notebook.showNote(note)->text);
    });
    QString before;
    for (int k = 0; before.size() < 1000000; ++k)
        before += QStringLiteral("line %1 of a long note, with a few words in it\n").arg(k);
    QString after = before;
    for (int k = 0; k < 100; ++k)
        after.replace(QStringLiteral("line %1 of").arg(k * 200), QStringLiteral("line %1 (changed) of").arg(k * 200));
    bench.measure(0, QStringLiteral("diff_1mb"), [&] { reportFailure("diff", base::diffTexts(before, after).added == 100); });
    // Ten saves of every hundredth note (QUILLORY_BENCH_HISTORY_STEP: every so many), each a few words more, each
    // keeping what it replaced.
    const qint64 sizeBefore = QFileInfo(copy).size();
    const qint64 historyBefore = historyPages(copy);
    qint64 text = 0;
    qint64 typed = 0;
    const int every = qEnvironmentVariableIntValue("QUILLORY_BENCH_HISTORY_STEP");
    const int step = every > 0 ? every : std::max(1, notebook.count() / std::max(1, notes / 100));
    for (int p = 0; p < notebook.count(); p += step) {
        reportFailure("show", notebook.showNote(p).has_value());
        QString page = notebook.showNote(p)->text;
        const qint64 was = page.toUtf8().size();
        for (int k = 0; k < 10; ++k) {
            when = when.addSecs(11 * 60);
            page += QStringLiteral(" edit %1").arg(k);
            notebook.markEdited();
            reportFailure("save", notebook.savePage(page, when, true).ok());
        }
        text += page.toUtf8().size();
        typed += page.toUtf8().size() - was;
    }
    notebook.closeFile();
    // The history's own pages (their free room inside included); the file grows by those, by the words typed
    // into the notes and by the pages their rows left free.
    const double history = double(historyPages(copy) - historyBefore);
    const double grown = double(QFileInfo(copy).size() - sizeBefore);
    std::printf("%8d  history of 10 saves a note, each its own revision: its tables take %.1f%% of the notes' text "
                "(the file grew by %.1f%%, %.1f%% of it the words typed)\n",
                notes, 100.0 * history / double(text), 100.0 * grown / double(text), 100.0 * double(typed) / double(text));
}

// Other writers merged by note identity, 100 notes changed by each: another window's commits read in on the
// window's time (after a read on a thread of its own, and whole, as a command reads them before it writes), the
// other machine's version renamed over the path with this window's changes taken into it, and a sync tool's
// conflicting copy merged into place.
void benchMerge(Bench &bench, int notes, const QString &path)
{
    const QString file = benchfiles::cacheDir() + QStringLiteral("/merge.sqlite");
    const QString theirs = benchfiles::cacheDir() + QStringLiteral("/merge.sync-conflict-20270103-101500-ABCDEFG.sqlite");
    const int changed = std::min(100, notes / 4);
    // The other writer changes every fourth note from the start, this window every fourth from the second.
    const auto changeThere = [&](const QString &where, const QString &text) {
        store::NoteDatabase db;
        reportFailure("other writer",
                      db.open(where) &&
                          db.update(QStringLiteral("UPDATE Notes SET Full_Text = '%1', Date_M = '20270103_101500' "
                                                   "WHERE ID IN (SELECT ID FROM Notes ORDER BY Level_V LIMIT %2)")
                                        .arg(text)
                                        .arg(changed)) == 1);
    };
    const auto fresh = [&](store::Notebook &notebook) {
        notebook.clear();
        QFile::remove(file);
        QFile::remove(theirs);
        reportFailure("copy", QFile::copy(path, file));
        notebook.setPath(file);
        reportFailure("load", notebook.load() == store::LoadResult::Loaded);
    };
    const auto changeHere = [&](store::Notebook &notebook) {
        QDateTime when = QDateTime::currentDateTime();
        for (int k = 0; k < changed; ++k) {
            const int p = notebook.count() - 1 - 2 * k;
            reportFailure("show", notebook.showNote(p).has_value());
            notebook.markEdited();
            reportFailure("save", notebook.savePage(QStringLiteral("changed here"), when, true).ok());
        }
    };
    // The outline as loaded, which each merge's peak is measured against.
    store::Notebook notebook;
    bench.measure(notes, QStringLiteral("merge_outline"), [&] { fresh(notebook); });
    changeThere(file, QStringLiteral("changed in another window"));
    reportFailure("read", notebook.startReloadInBackground());
    while (!notebook.reloadInBackgroundDone())
        QThread::msleep(1);
    bench.measure(notes, QStringLiteral("merge_window"), [&] {
        reportFailure("read in", notebook.finishReloadInBackground(0).has_value());
    });
    fresh(notebook);
    changeThere(file, QStringLiteral("changed in another window"));
    bench.measure(notes, QStringLiteral("merge_window_whole"), [&] { reportFailure("read in", notebook.reload(0).reloaded); });
    fresh(notebook);
    reportFailure("copy", QFile::copy(file, theirs));
    changeThere(theirs, QStringLiteral("changed on the other machine"));
    changeHere(notebook);
    notebook.closeFile();
    reportFailure("rename", QFile::remove(file) && QFile::rename(theirs, file));
    bench.measure(notes, QStringLiteral("merge_delivery"), [&] {
        reportFailure("follow", notebook.followFileAtPath(0).has_value());
    });
    fresh(notebook);
    reportFailure("copy", QFile::copy(file, theirs));
    changeThere(theirs, QStringLiteral("changed on the other machine"));
    changeHere(notebook);
    bench.measure(notes, QStringLiteral("merge_copy"), [&] {
        const std::optional<store::Notebook::MergeOutcome> merged =
            notebook.mergeCopy(theirs, QDateTime::currentDateTime(), false);
        reportFailure("merge", merged && merged->ok && merged->additions == changed);
    });
    notebook.clear();
    QFile::remove(file);
    QFile::remove(theirs);
}

void benchExport(Bench &bench, int notes, const QString &path)
{
    store::Notebook notebook;
    notebook.setPath(path);
    reportFailure("load", notebook.load() == store::LoadResult::Loaded);
    notebook.closeFile();
    const std::vector<store::NewNote> all = exchange::notesOf(notebook, -1);
    const QString folder = benchfiles::cacheDir() + QStringLiteral("/exported");
    QDir(folder).removeRecursively();
    bench.measure(notes, QStringLiteral("export_folders"), [&] {
        reportFailure("export", exchange::exportToFolders(all, folder, {}) == exchange::Written::Done);
    });
    QDir(folder).removeRecursively();
    const QString page = benchfiles::cacheDir() + QStringLiteral("/exported.html");
    bench.measure(notes, QStringLiteral("export_html"), [&] {
        reportFailure("export",
                      exchange::exportToHtml(all, QStringLiteral("notes"), page, {}) == exchange::Written::Done);
    });
    QFile::remove(page);
}

int main(int argc, char *argv[])
{
    // As the program itself starts.
    base::settleLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--open-child") == 0)
        return openChild();
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(QString::fromLocal8Bit(argv[i]).toInt());
    if (sizes.empty())
        sizes = {1000, 10000, 100000};

    // QUILLORY_BENCH_GROUPS=editing,search runs those groups alone (open, window, outline, editing, search,
    // export, history, merge, recovery, big, long); all of them without it.
    const QStringList groups =
        QString::fromLocal8Bit(qgetenv("QUILLORY_BENCH_GROUPS")).split(u',', Qt::SkipEmptyParts);
    const auto wanted = [&groups](const char *group) {
        return groups.isEmpty() || groups.contains(QLatin1String(group));
    };
    const QString resultsDir = QCoreApplication::applicationDirPath();
    QDir().mkpath(resultsDir);
    Bench bench(resultsDir + QStringLiteral("/results.jsonl"));
    std::printf("%8s  %-18s %12s %13s\n", "notes", "measure", "time", "peak memory");
    std::optional<BenchDisplay> display;
    if (wanted("window"))
        display.emplace();
    for (int notes : sizes) {
        const QString path = benchfiles::noteFile(notes);
        if (path.isEmpty()) {
            std::fprintf(stderr, "cannot make a file of %d notes\n", notes);
            return 1;
        }
        if (wanted("open"))
            benchOpen(bench, notes, path);
        if (wanted("window"))
            benchWindowStart(bench, notes, path, display->name());
        if (wanted("outline"))
            benchOutline(bench, notes, path);
        if (wanted("editing"))
            benchEditing(bench, notes, path);
        if (wanted("search"))
            benchSearch(bench, notes, path);
        if (wanted("export"))
            benchExport(bench, notes, path);
        if (wanted("history"))
            benchHistory(bench, notes, path);
        if (wanted("merge"))
            benchMerge(bench, notes, path);
    }
    // The copy and the big note do not depend on the number of notes: measured once.
    if (wanted("recovery"))
        benchRecovery(bench, 0);
    if (wanted("big"))
        benchBigNote(bench, 10);
    if (wanted("long"))
        benchLongLine(bench);
    return 0;
}
