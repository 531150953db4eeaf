#include "notebookfixture.h"
#include "store/revisionpacks.h"
#include "store/revisions.h"

#include <QCryptographicHash>

using store::Revision;
using store::RevisionReason;

Q_DECLARE_METATYPE(store::RevisionReason)
Q_DECLARE_METATYPE(std::optional<QDateTime>)

namespace {

// The note's texts its history holds, newest first, as "text@time".
QStringList history(const QString &file, qint64 noteId)
{
    store::NoteDatabase db;
    if (!db.open(file))
        return {QStringLiteral("cannot open")};
    store::NoteRevisions revisions(db);
    QStringList texts;
    for (const Revision &revision : revisions.list(noteId)) {
        const std::optional<QByteArray> text = revisions.text(revision.id);
        texts << (text ? QString::fromUtf8(*text) : QStringLiteral("damaged")) + u'@' +
                     revision.time.toString(QStringLiteral("HH:mm"));
    }
    return texts;
}

// The same texts alone.
QStringList historyTexts(const QString &file, qint64 noteId)
{
    QStringList texts;
    for (const QString &revision : history(file, noteId))
        texts << revision.section(u'@', 0, 0);
    return texts;
}

qint64 count(const QString &file, const QString &from)
{
    store::NoteDatabase db;
    if (!db.open(file) || !db.query(QStringLiteral("SELECT count(*) FROM ") + from) || !db.nextRow())
        return -1;
    const qint64 rows = db.int64Column(0);
    db.finishQuery();
    return rows;
}

} // namespace

// Every note's history: what a save replaces is kept as a revision by the keeping rule, texts once each, in the
// note file beside its Notes rows, which stay as they are; old revisions thin out with time.
class tst_Revisions : public QObject, private NotebookFixture
{
    Q_OBJECT

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }
    void keepingRule_data();
    void keepingRule();
    void retention_data();
    void retention();
    void savesKeepWhatTheyReplace();
    void notesRowsAsWithoutHistory();
    void othersAndCommandsKeepWhatTheyReplace_data();
    void othersAndCommandsKeepWhatTheyReplace();
    void identicalTextsAreStoredOnce();
    void putBackKeepsItsHistory();
    void namedRevisionAndRemoval();
    void packHoldsEveryText();
    void longNoteKeepsShortPacks();
    void earlierTablesAreTakenOver();
    void damagedRevisionIsToldNotRead_data();
    void damagedRevisionIsToldNotRead();
};

void tst_Revisions::keepingRule_data()
{
    QTest::addColumn<RevisionReason>("reason");
    QTest::addColumn<std::optional<QDateTime>>("latest");
    QTest::addColumn<bool>("keptSinceOpen");
    QTest::addColumn<bool>("keeps");
    const std::optional<QDateTime> none;
    const std::optional<QDateTime> recent = now.addSecs(-9 * 60);
    const std::optional<QDateTime> old = now.addSecs(-11 * 60);
    using R = RevisionReason;
    QTest::newRow("first save") << R::Save << none << false << true;
    QTest::newRow("save within ten minutes") << R::Save << recent << true << false;
    QTest::newRow("save after ten minutes") << R::Save << old << true << true;
    QTest::newRow("first save since the file was opened") << R::Save << recent << false << true;
    QTest::newRow("after an import: a note without history") << R::Save << none << true << true;
    QTest::newRow("another writer's change") << R::OtherWriter << recent << true << true;
    QTest::newRow("a conflict") << R::Conflict << recent << true << true;
    QTest::newRow("a merge") << R::Merge << recent << true << true;
    QTest::newRow("a delete within ten minutes") << R::Delete << recent << true << false;
    QTest::newRow("a delete after ten minutes") << R::Delete << old << true << true;
    QTest::newRow("a time that cannot be read") << R::Save << std::optional<QDateTime>(QDateTime()) << true << true;
}

void tst_Revisions::keepingRule()
{
    QFETCH(RevisionReason, reason);
    QFETCH(std::optional<QDateTime>, latest);
    QFETCH(bool, keptSinceOpen);
    QFETCH(bool, keeps);
    QCOMPARE(store::keepsRevision(reason, latest, keptSinceOpen, now), keeps);
}

void tst_Revisions::retention_data()
{
    QTest::addColumn<QStringList>("ages"); // days old (and "named" for one kept for good), one a revision
    QTest::addColumn<QStringList>("dropped");
    QTest::newRow("the last 30 days: all") << QStringList{"0", "0", "1", "30"} << QStringList{};
    QTest::newRow("then one a day") << QStringList{"31", "31", "32"} << QStringList{"1"};
    QTest::newRow("then one a month") << QStringList{"400", "401", "402"} << QStringList{"1", "2"};
    QTest::newRow("named for good") << QStringList{"31", "31 named", "500", "501 named"} << QStringList{};
}

void tst_Revisions::retention()
{
    QFETCH(QStringList, ages);
    QFETCH(QStringList, dropped);
    // A fixed noon, so that days and months of the ages are the calendar's.
    const QDateTime today(QDate(2027, 1, 31), QTime(12, 0));
    std::vector<Revision> revisions;
    for (int k = 0; k < ages.size(); ++k) {
        Revision revision;
        revision.id = k;
        // Two revisions of one day: the later one is the newer.
        revision.time = today.addDays(-ages[k].split(u' ').first().toInt()).addSecs(-k);
        if (ages[k].endsWith(u"named"))
            revision.name = QStringLiteral("kept");
        revisions.push_back(revision);
    }
    QStringList found;
    for (const qint64 id : store::revisionsToDrop(revisions, today))
        found << QString::number(id);
    found.sort();
    QCOMPARE(found, dropped);
}

// The keeping rule through the page's saves, on a file that has no history yet: its tables come with the first
// save, the Notes rows stay as a save without history leaves them, and a failed save keeps nothing.
void tst_Revisions::savesKeepWhatTheyReplace()
{
    openWith(QStringLiteral("A(0) B(0)"), QStringLiteral("UPDATE Notes SET Full_Text = 'first', Date_M = '20190404_150000'"));
    const QString file = m_book->path();
    QCOMPARE(count(file, QStringLiteral("sqlite_master WHERE name LIKE 'Note_History%'")), 0);
    const qint64 id = m_book->note(0).ID;
    QVERIFY(m_book->showNote(0));
    const auto save = [&](const QString &text, const QDateTime &when) {
        QVERIFY(m_book->markEdited());
        QCOMPARE(m_book->savePage(text, when, true).result, store::SaveOutcome::Result::Saved);
    };
    save(QStringLiteral("second"), now);
    QCOMPARE(history(file, id), QStringList({"first@15:30"}));
    // The same stretch of editing: one revision.
    save(QStringLiteral("third"), now.addSecs(5 * 60));
    QCOMPARE(history(file, id), QStringList({"first@15:30"}));
    save(QStringLiteral("fourth"), now.addSecs(16 * 60));
    QCOMPARE(history(file, id), QStringList({"third@15:46", "first@15:30"}));
    // The same text saved again replaces nothing.
    save(QStringLiteral("fourth"), now.addSecs(40 * 60));
    QCOMPARE(history(file, id).size(), 2);
    // Opened again: the first save keeps what was there, whenever the last revision was made.
    m_book->setPath(file);
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    QVERIFY(m_book->showNote(0));
    save(QStringLiteral("fifth"), now.addSecs(41 * 60));
    QCOMPARE(history(file, id).first(), QStringLiteral("fourth@16:11"));
    // A save the file refuses (another connection holds its write lock) keeps nothing.
    m_book->setLockWait([] { return false; });
    store::NoteDatabase other;
    QVERIFY(other.open(file));
    QCOMPARE(other.update(QStringLiteral("BEGIN IMMEDIATE")), 1);
    QVERIFY(m_book->markEdited());
    QVERIFY(!m_book->savePage(QStringLiteral("sixth"), now.addSecs(3600), true).ok());
    QCOMPARE(other.update(QStringLiteral("ROLLBACK")), 1);
    QCOMPARE(history(file, id).size(), 3);
    // The other note never changed: no history; the Notes table holds its rows only.
    QVERIFY(history(file, m_book->note(1).ID).isEmpty());
    QCOMPARE(notefiles::dump(file, QStringLiteral("Title, Full_Text")), QStringLiteral("A:fifth\nB:first"));
}

// The Notes rows of a file that keeps a history are, value for value, the rows of a file whose history cannot be
// written (a view stands under its table's name) after the same saves and commands.
void tst_Revisions::notesRowsAsWithoutHistory()
{
    const auto rowsAfterWork = [this](bool history) {
        std::vector<store::RowValues> rows;
        openWith(QStringLiteral("A(0) B(1) C(0) D(0)"), history ? QStringLiteral("UPDATE Notes SET Full_Text = Title")
                                                                : QStringLiteral("UPDATE Notes SET Full_Text = Title; "
                                                                                 "CREATE VIEW Note_History AS SELECT 1"));
        m_book->setClock([] { return now; });
        TypedPage page;
        QDateTime when = now;
        for (const char *text : {"one", "two", "three"}) {
            when = when.addSecs(11 * 60);
            if (!m_book->showNote(0) || !m_book->markEdited() || !m_book->savePage(QString::fromLatin1(text), when, true).ok())
                return rows;
        }
        if (m_book->moveNote(3, MoveDirection::Up) < 0 || m_book->deleteNote(1, page).result != DeleteOutcome::Result::Deleted)
            return rows;
        store::NoteDatabase db;
        if (db.open(m_book->path()) && db.query(QStringLiteral("SELECT * FROM Notes ORDER BY ID"))) {
            while (db.nextRow())
                rows.push_back(db.rowValues());
        }
        db.finishQuery();
        if (history)
            rows.push_back({{QStringLiteral("revisions"), {store::ColumnValue::Type::Integer, count(m_book->path(), QStringLiteral("Note_History")), 0, {}}}});
        return rows;
    };
    std::vector<store::RowValues> with = rowsAfterWork(true);
    QVERIFY(!with.empty());
    // The history kept something: A's saves, and the moved and the deleted note's last states.
    QCOMPARE(with.back().front().second.integer, 3);
    with.pop_back();
    const std::vector<store::RowValues> without = rowsAfterWork(false);
    QCOMPARE(without.size(), with.size());
    QVERIFY(without == with);
}

void tst_Revisions::othersAndCommandsKeepWhatTheyReplace_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QStringList>("kept"); // B's history, newest first
    QTest::newRow("a delete") << "delete" << QStringList{"b"};
    QTest::newRow("a move") << "move" << QStringList{"b"};
    QTest::newRow("another writer's edit, read anew") << "their edit" << QStringList{"b"};
    QTest::newRow("another writer's edit, read in the background") << "their edit, in the background"
                                                                    << QStringList{"b"};
    QTest::newRow("another writer's delete") << "their delete" << QStringList{"b"};
    // Showing the note takes their text in first; read anew, their title is no second version of it.
    QTest::newRow("another writer's title and text, the note shown first") << "their rename and edit, shown"
                                                                           << QStringList{"b"};
    QTest::newRow("a conflict") << "conflict" << QStringList{"b"};
    QTest::newRow("an undo of a move") << "move and undo" << QStringList{"b"};
}

// Another writer's change, a conflict and a command keep what they replace in the note's history; the same version
// is never kept twice in a row.
void tst_Revisions::othersAndCommandsKeepWhatTheyReplace()
{
    QFETCH(QString, what);
    QFETCH(QStringList, kept);
    openWith(QStringLiteral("A(0) B(0) C(0)"), QStringLiteral("UPDATE Notes SET Full_Text = lower(Title)"));
    const QString file = m_book->path();
    m_book->setClock([] { return now; });
    const qint64 id = m_book->note(1).ID;
    TypedPage page;
    if (what == u"delete") {
        QCOMPARE(m_book->deleteNote(1, page).result, DeleteOutcome::Result::Deleted);
    } else if (what.startsWith(u"move")) {
        QCOMPARE(m_book->moveNote(1, MoveDirection::Up), 0);
        if (what.endsWith(u"undo"))
            QCOMPARE(m_book->undo(page).result, store::UndoOutcome::Result::Done);
    } else if (what.startsWith(u"their")) {
        QVERIFY(notefiles::run(file, what == u"their delete" ? QStringLiteral("DELETE FROM Notes WHERE Title = 'B'")
                                     : what.contains(u"rename")
                                         ? QStringLiteral("UPDATE Notes SET Title = 'B2', Full_Text = 'theirs' WHERE Title = 'B'")
                                         : QStringLiteral("UPDATE Notes SET Full_Text = 'theirs' WHERE Title = 'B'")));
        if (what.endsWith(u"shown"))
            QVERIFY(m_book->showNote(1));
        QVERIFY(reloadOf(*m_book, 0, what.endsWith(u"background")).reloaded);
        if (what.endsWith(u"shown"))
            QCOMPARE(m_book->note(1).Title, QStringLiteral("B2"));
    } else if (what == u"conflict") {
        QVERIFY(m_book->showNote(1));
        QVERIFY(notefiles::run(file, QStringLiteral("UPDATE Notes SET Full_Text = 'theirs' WHERE Title = 'B'")));
        QVERIFY(m_book->markEdited());
        QCOMPARE(m_book->savePage(QStringLiteral("mine"), now, true).result, store::SaveOutcome::Result::Conflict);
    }
    const QStringList texts = historyTexts(file, id);
    QCOMPARE(texts, kept);
}

// A note deleted and put back from the deleted-notes archive keeps its history under its ID, its last state before
// the delete included.
void tst_Revisions::putBackKeepsItsHistory()
{
    openWith(QStringLiteral("A(0) B(0) C(0)"), QStringLiteral("UPDATE Notes SET Full_Text = lower(Title)"));
    store::DeletedNotes archive(path(QStringLiteral("archive")));
    m_book->setDeletedNotes(&archive);
    QDateTime when = now;
    m_book->setClock([&when] { return when; });
    const qint64 id = m_book->note(1).ID;
    QVERIFY(m_book->showNote(1));
    QVERIFY(m_book->markEdited());
    QVERIFY(m_book->savePage(QStringLiteral("b edited"), when, true).ok());
    when = when.addSecs(11 * 60);
    TypedPage page;
    QCOMPARE(m_book->deleteNote(1, page).result, DeleteOutcome::Result::Deleted);
    const std::vector<store::DeletedNotes::Entry> kept = archive.entries(QDateTime::currentDateTime());
    QCOMPARE(int(kept.size()), 1);
    QVERIFY(m_book->putBack(kept[0].entry, true, -1) >= 0);
    const int back = m_book->positionOfNote(id);
    QVERIFY(back >= 0);
    QStringList texts;
    for (const Revision &revision : m_book->revisionsOf(back))
        texts << QString::fromUtf8(m_book->revisionText(revision.id).value_or("damaged"));
    QCOMPARE(texts, QStringList({"b edited", "b"}));
    m_book->setDeletedNotes(nullptr);
    m_book->setClock({});
}

// A text the note held before (a change taken back, a revision restored) is not stored again: its revision names
// the earlier one. Every revision reads back.
void tst_Revisions::identicalTextsAreStoredOnce()
{
    QString big;
    for (int k = 0; big.size() < 60000; ++k)
        big += QStringLiteral("%1 ").arg(k * 7919 % 100003);
    openWith(QStringLiteral("A(0)"), QStringLiteral("UPDATE Notes SET Full_Text = '%1'").arg(big));
    const QString file = m_book->path();
    const qint64 id = m_book->note(0).ID;
    QVERIFY(m_book->showNote(0));
    QDateTime when = now;
    const auto save = [&](const QString &text) {
        when = when.addSecs(11 * 60);
        QVERIFY(m_book->markEdited());
        QVERIFY(m_book->savePage(text, when, true).ok());
    };
    save(QStringLiteral("short"));
    const qint64 once = m_book->historyBytes(0);
    save(big);
    save(QStringLiteral("short again"));
    QVERIFY2(m_book->historyBytes(0) - once < 200, qPrintable(QString::number(m_book->historyBytes(0) - once)));
    QStringList texts;
    for (const QString &revision : history(file, id))
        texts << revision.section(u'@', 0, 0).left(10);
    QCOMPARE(texts, QStringList({big.left(10), "short", big.left(10)}));
}

// A revision kept for good carries its name; removing a note's history frees what only it held, the whole file's
// every revision.
void tst_Revisions::namedRevisionAndRemoval()
{
    open(QStringLiteral("A(0) B(0)"));
    const QString file = m_book->path();
    for (const int p : {0, 1}) {
        QVERIFY(m_book->showNote(p));
        QVERIFY(m_book->markEdited());
        QVERIFY(m_book->savePage(QStringLiteral("new %1").arg(p), now, true).ok());
    }
    const std::vector<Revision> revisions = m_book->revisionsOf(0);
    QCOMPARE(revisions.size(), size_t(1));
    QVERIFY(m_book->nameRevision(revisions.front().id, QStringLiteral("before the trip")));
    QCOMPARE(m_book->revisionsOf(0).front().name, QStringLiteral("before the trip"));
    QVERIFY(m_book->historyBytes(-1) > 0);
    QVERIFY(m_book->removeHistory(0));
    QVERIFY(m_book->revisionsOf(0).empty());
    QCOMPARE(m_book->revisionsOf(1).size(), size_t(1));
    QCOMPARE(count(file, QStringLiteral("Note_History")), 1);
    QVERIFY(m_book->removeHistory(-1));
    QVERIFY(m_book->revisionsOf(1).empty());
    for (const char *table : {"Note_History", "Note_History_Bases", "Note_History_Dictionaries"})
        QCOMPARE(count(file, QString::fromLatin1(table)), 0);
    QCOMPARE(m_book->historyBytes(-1), 0);
}

// A run of texts that grow, shrink, repeat a run's end in its middle, empty and come back, each told by the
// stretch that differs from the one before (or the same as an earlier one): written and read back, every text
// comes out as it went in, with its metadata; a changed byte of the log or of its base is told.
void tst_Revisions::packHoldsEveryText()
{
    namespace packs = store::packs;
    const QList<QByteArray> texts{"abc", "abc", "abXc", "aaaa", "aa", "", "a", "aaXaa", "abc",
                                  QByteArray(70000, 'z') + "tail", QByteArray(70000, 'z') + "Tail", "ça, é"};
    packs::Log log;
    log.baseSize = texts[0].size();
    log.baseChecksum = packs::checksumOf(texts[0]);
    for (int k = 0; k < texts.size(); ++k) {
        packs::Entry entry;
        entry.time = 1000 + k * 700 - (k == 3 ? 5000 : 0);
        entry.title = k % 3 ? QStringLiteral("title") : QStringLiteral("other %1").arg(k);
        entry.looks = {k, -k, 0, 24, 0, k % 2};
        entry.parent = k / 4;
        entry.after = -k;
        entry.machine = k < 6 ? QStringLiteral("here") : QStringLiteral("there");
        entry.name = k == 4 ? QStringLiteral("kept") : QString();
        if (k == 0)
            entry.size = texts[0].size();
        else
            packs::describeText(entry, texts[k - 1], texts[k]);
        if (k == 8) {
            entry.text = packs::Entry::Text::SameAs;
            entry.sameAs = 0;
            entry.middle.clear();
        }
        log.entries.push_back(entry);
    }
    const std::optional<packs::Log> read = packs::decodeLog(packs::encodeLog(log));
    QVERIFY(read);
    QCOMPARE(read->entries.size(), log.entries.size());
    for (int k = 0; k < texts.size(); ++k) {
        const packs::Entry &entry = read->entries[size_t(k)];
        QCOMPARE(packs::textAt(texts[0], *read, k), std::optional<QByteArray>(texts[k]));
        QCOMPARE(entry.time, log.entries[size_t(k)].time);
        QCOMPARE(entry.title, log.entries[size_t(k)].title);
        QCOMPARE(entry.looks, log.entries[size_t(k)].looks);
        QCOMPARE(entry.machine, log.entries[size_t(k)].machine);
        QCOMPARE(entry.name, log.entries[size_t(k)].name);
        QCOMPARE(std::make_pair(entry.parent, entry.after), std::make_pair(log.entries[size_t(k)].parent, log.entries[size_t(k)].after));
    }
    // Packed as the history packs them, with a dictionary and without one.
    const std::optional<QByteArray> round = packs::decompress(packs::compress(texts[9], nullptr), nullptr, 1 << 20);
    QCOMPARE(round, std::optional<QByteArray>(texts[9]));
    QVERIFY(!packs::decompress(packs::compress(texts[9], nullptr), nullptr, 1000));
    QVERIFY(!packs::textAt("abd", *read, 1));
    QByteArray changed = packs::encodeLog(log);
    changed[changed.size() - 1] = 'x';
    const std::optional<packs::Log> damaged = packs::decodeLog(changed);
    QVERIFY(damaged);
    QVERIFY(!packs::textAt(texts[0], *damaged, 0));
    QVERIFY(!packs::decodeLog(changed.left(changed.size() - 1)));
}

// A long note's revisions go into packs of a few each, so that reading the newest text never copies the note more
// than a few times over; every revision reads back.
void tst_Revisions::longNoteKeepsShortPacks()
{
    openWith(QStringLiteral("A(0)"), QStringLiteral("UPDATE Notes SET Full_Text = 'start'"));
    const QString file = m_book->path();
    const qint64 id = m_book->note(0).ID;
    QString text;
    for (int k = 0; text.size() < 2 * 1024 * 1024; ++k)
        text += QStringLiteral("line %1 of a long note\n").arg(k);
    QVERIFY(m_book->showNote(0));
    QDateTime when = now;
    QStringList saved{QStringLiteral("start")};
    for (int k = 0; k < 20; ++k) {
        when = when.addSecs(11 * 60);
        text.replace(k * 1000, 1, QStringLiteral("#"));
        QVERIFY(m_book->markEdited());
        QVERIFY(m_book->savePage(text, when, true).ok());
        saved.prepend(text);
    }
    saved.removeFirst();
    // 16 MB of reading a pack: eight revisions of a note of 2 MB (the first, of five bytes, begins a pack too).
    QCOMPARE(count(file, QStringLiteral("Note_History")), 4);
    const QStringList texts = historyTexts(file, id);
    QCOMPARE(texts, saved);
}

// A file whose history this program's earlier versions kept (a row a revision, each text once by its SHA-256,
// zlib) keeps it: the first save takes every readable revision into packs and drops the earlier tables.
void tst_Revisions::earlierTablesAreTakenOver()
{
    openWith(QStringLiteral("A(0)"), QStringLiteral("UPDATE Notes SET Full_Text = 'now'"));
    const QString file = m_book->path();
    const qint64 id = m_book->note(0).ID;
    {
        store::NoteDatabase db;
        QVERIFY(db.open(file));
        QCOMPARE(db.update(QStringLiteral(
                     "CREATE TABLE Note_Texts (Content_ID TEXT PRIMARY KEY, Size INTEGER, Packed BLOB);"
                     "CREATE TABLE Note_Revisions (ID INTEGER PRIMARY KEY, Note_ID INTEGER, Date_R TEXT, Machine TEXT, "
                     "Title TEXT, Content_ID TEXT, Parent_ID INTEGER, After_ID INTEGER, Color_FG INTEGER, "
                     "Color_BG INTEGER, Color_Title INTEGER, Icon_Number INTEGER, Font_Type INTEGER, Font_Name TEXT, "
                     "Font_Size INTEGER, Name TEXT)")),
                 1);
        int row = 0;
        for (const char *text : {"oldest", "older", "damaged"}) {
            const QByteArray bytes(text);
            const QByteArray contentId = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
            db.setText(0, QString::fromLatin1(contentId));
            db.setInt(1, bytes.size());
            const QByteArray packed = bytes == "damaged" ? QByteArray("\0\0\0\7xx") : qCompress(bytes);
            db.setValue(2, {store::ColumnValue::Type::Blob, 0, 0, packed});
            QCOMPARE(db.update(QStringLiteral("INSERT INTO Note_Texts VALUES (?, ?, ?)")), 1);
            db.setInt(0, id);
            db.setText(1, QStringLiteral("2019040%1_120000").arg(++row));
            db.setText(2, QString::fromLatin1(contentId));
            db.setText(3, row == 1 ? QStringLiteral("kept") : QString());
            QCOMPARE(db.update(QStringLiteral("INSERT INTO Note_Revisions (Note_ID, Date_R, Machine, Title, "
                                              "Content_ID, Name) VALUES (?, ?, 'there', 'A', ?, ?)")),
                     1);
        }
    }
    QVERIFY(m_book->showNote(0));
    QVERIFY(m_book->markEdited());
    QVERIFY(m_book->savePage(QStringLiteral("typed"), now, true).ok());
    QCOMPARE(history(file, id), QStringList({"now@15:30", "older@12:00", "oldest@12:00"}));
    const std::vector<Revision> revisions = m_book->revisionsOf(0);
    QCOMPARE(revisions.back().name, QStringLiteral("kept"));
    QCOMPARE(revisions.back().machine, QStringLiteral("there"));
    QCOMPARE(count(file, QStringLiteral("sqlite_master WHERE name IN ('Note_Revisions', 'Note_Texts')")), 0);
}

// A revision whose stored text does not decompress, or decompresses to another text, is told as damaged; a pack
// whose log cannot be read is one damaged revision without a time: the note's other revisions and the note itself
// read on, and the next save keeps its revision beside it.
void tst_Revisions::damagedRevisionIsToldNotRead_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("told");
    const QString base = QStringLiteral("UPDATE Note_History_Bases SET Base = %1");
    const QString log = QStringLiteral("UPDATE Note_History SET Log = %1");
    const QStringList bothDamaged{"damaged@16:30", "damaged@15:30"};
    QTest::newRow("base: no frame") << base.arg("x'00000005deadbeef'") << bothDamaged;
    QTest::newRow("base: a frame cut short") << base.arg("substr(Base, 1, length(Base) - 2)") << bothDamaged;
    QTest::newRow("base: another text") << base.arg("(SELECT b.Base FROM Note_History_Bases b WHERE b.ID <> Note_History_Bases.ID)")
                                       << bothDamaged;
    QTest::newRow("base: a number") << base.arg("12") << bothDamaged;
    QTest::newRow("base: gone") << QStringLiteral("DELETE FROM Note_History_Bases") << bothDamaged;
    QTest::newRow("log: no frame") << log.arg("x'28b52ffd'") << QStringList{"damaged@"};
    QTest::newRow("log: NULL") << log.arg("NULL") << QStringList{"damaged@"};
    QTest::newRow("dictionary gone") << QStringLiteral("UPDATE Note_History SET Dictionary_ID = 99")
                                     << QStringList{"damaged@"};
}

void tst_Revisions::damagedRevisionIsToldNotRead()
{
    QFETCH(QString, change);
    QFETCH(QStringList, told);
    // Two notes, the second with a history of its own (whose base the "another text" row takes); their texts long
    // enough for a base of its own row.
    openWith(QStringLiteral("A(0) B(0)"),
             QStringLiteral("UPDATE Notes SET Full_Text = lower(Title) || replace(hex(zeroblob(40000)), '00', 'ab')"));
    const QString file = m_book->path();
    const auto shortened = [&file](qint64 note) {
        QStringList texts;
        for (const QString &revision : history(file, note))
            texts << revision.section(u'@', 0, 0).left(7) + u'@' + revision.section(u'@', 1);
        return texts;
    };
    const qint64 id = m_book->note(0).ID;
    QVERIFY(m_book->showNote(1));
    QVERIFY(m_book->markEdited());
    QVERIFY(m_book->savePage(QStringLiteral("b2"), now, true).ok());
    QVERIFY(m_book->showNote(0));
    QVERIFY(m_book->markEdited());
    QVERIFY(m_book->savePage(QStringLiteral("one"), now, true).ok());
    QVERIFY(m_book->markEdited());
    QVERIFY(m_book->savePage(QStringLiteral("two"), now.addSecs(3600), true).ok());
    QCOMPARE(shortened(id), QStringList({"one@16:30", "aababab@15:30"}));
    QVERIFY(notefiles::run(file, change + QStringLiteral(" WHERE ID >> 8 = %1")
                                              .arg(id)));
    QCOMPARE(shortened(id), told);
    QVERIFY(m_book->showNote(0));
    QCOMPARE(m_book->showNote(0)->text, QStringLiteral("two"));
    QVERIFY(m_book->markEdited());
    QVERIFY(m_book->savePage(QStringLiteral("three"), now.addSecs(7200), true).ok());
    QCOMPARE(shortened(id), QStringList{QStringLiteral("two@17:30")} + told);
}

QTEST_GUILESS_MAIN(tst_Revisions)
#include "tst_revisions.moc"
