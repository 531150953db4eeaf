// A note file whose history tables another tool made or damaged, with values of any type: this program's earlier
// tables (Note_Revisions and Note_Texts, taken over at the first save), its packs (Note_History and beside it)
// filled row by row from the input, or a history the program made itself with bytes of its packs changed. The
// note's history is listed, every revision's text read (damaged ones told, never a crash), the note saved past the
// stretch so a revision is kept, the old ones thinned out, and a revision named.
#include "fuzzvalues.h"
#include "store/notebook.h"
#include "store/notedatabase.h"
#include "store/revisionpacks.h"

#include <QDateTime>

namespace {

using store::ColumnValue;

// Up to 96 bytes of the input as a frame the history packs with (its log or its base as the input has them).
ColumnValue frameFrom(QByteArray &input)
{
    if (input.isEmpty())
        return {};
    const qsizetype length = std::min<qsizetype>(input.size() - 1, uchar(input.at(0)) % 97);
    const QByteArray raw = input.mid(1, length);
    input.remove(0, length + 1);
    return {ColumnValue::Type::Blob, 0, 0, store::packs::compress(raw, nullptr)};
}

void fillEarlierTables(store::NoteDatabase &db, QByteArray &input)
{
    db.update(QStringLiteral(
        "CREATE TABLE Note_Texts (Content_ID, Size, Packed);"
        "CREATE TABLE Note_Revisions (ID, Note_ID, Date_R, Machine, Title, Content_ID, Parent_ID, After_ID, "
        "Color_FG, Color_BG, Color_Title, Icon_Number, Font_Type, Font_Name, Font_Size, Name)"));
    // Rows while the input lasts: a texts row or a revisions row by the first byte.
    for (int row = 0; row < 12 && !input.isEmpty(); ++row) {
        const bool texts = uchar(input.at(0)) % 2 == 0;
        input.remove(0, 1);
        const int columns = texts ? 3 : 16;
        QString places;
        for (int k = 0; k < columns; ++k) {
            db.setValue(k, fuzzinput::valueFrom(input, true));
            places += k ? QStringLiteral(", ?") : QStringLiteral("?");
        }
        db.update((texts ? QStringLiteral("INSERT INTO Note_Texts VALUES (") : QStringLiteral("INSERT INTO Note_Revisions VALUES (")) +
                  places + u')');
    }
}

void fillPacks(store::NoteDatabase &db, QByteArray &input)
{
    db.update(QStringLiteral(
        "CREATE TABLE Note_History (ID INTEGER PRIMARY KEY, Dictionary_ID, Log, Base);"
        "CREATE TABLE Note_History_Bases (ID INTEGER PRIMARY KEY, Base);"
        "CREATE TABLE Note_History_Dictionaries (ID INTEGER PRIMARY KEY, Dictionary)"));
    for (int row = 0; row < 8 && input.size() > 1; ++row) {
        const int table = uchar(input.at(0)) % 3;
        // Packs of the two notes (IDs 1 and 2), a few of each.
        const qint64 id = store::packsOfNote(1 + uchar(input.at(1)) % 2) + uchar(input.at(1)) / 2 % 4;
        input.remove(0, 2);
        db.setInt(0, id);
        if (table == 0) {
            db.setValue(1, fuzzinput::valueFrom(input));
            db.setValue(2, frameFrom(input));
            db.setValue(3, input.isEmpty() || uchar(input.at(0)) % 2 ? frameFrom(input) : fuzzinput::valueFrom(input));
            db.update(QStringLiteral("INSERT OR REPLACE INTO Note_History VALUES (?, ?, ?, ?)"));
        } else {
            db.setValue(1, table == 1 ? frameFrom(input) : fuzzinput::valueFrom(input));
            db.update(table == 1 ? QStringLiteral("INSERT OR REPLACE INTO Note_History_Bases VALUES (?, ?)")
                                 : QStringLiteral("INSERT OR REPLACE INTO Note_History_Dictionaries VALUES (?, ?)"));
        }
    }
}

// The history the program keeps for a few saves of the first note, then bytes of its packs changed by the input.
void changePacks(const QString &path, QByteArray &input)
{
    {
        store::Notebook book;
        book.setPath(path);
        if (book.load() != store::LoadResult::Loaded || !book.showNote(0))
            return;
        QDateTime when = QDateTime::currentDateTime();
        for (const char *text : {"first text, long enough", "first text, long enough and more", "other"}) {
            when = when.addSecs(3600);
            book.markEdited();
            book.savePage(QString::fromLatin1(text), when, true);
        }
        book.closeFile();
    }
    store::NoteDatabase db;
    if (!db.open(path) || !db.query(QStringLiteral("SELECT ID, Log, Base FROM Note_History")))
        return;
    std::vector<std::tuple<qint64, QByteArray, QByteArray>> rows;
    while (db.nextRow())
        rows.emplace_back(db.int64Column(0), db.utf8Column(1), db.utf8Column(2));
    db.finishQuery();
    for (auto &[id, log, base] : rows) {
        for (int change = 0; change < 4 && input.size() >= 3; ++change) {
            QByteArray &bytes = uchar(input.at(0)) % 2 || base.isEmpty() ? log : base;
            if (!bytes.isEmpty())
                bytes[uchar(input.at(1)) % bytes.size()] = char(bytes[uchar(input.at(1)) % bytes.size()] ^ input.at(2));
            input.remove(0, 3);
        }
        db.setValue(0, {ColumnValue::Type::Blob, 0, 0, log});
        db.setValue(1, base.isEmpty() ? ColumnValue() : ColumnValue{ColumnValue::Type::Blob, 0, 0, base});
        db.setInt(2, id);
        db.update(QStringLiteral("UPDATE Note_History SET Log = ?, Base = ? WHERE ID = ?"));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray input = fuzzinput::bytes(data, size);
    if (input.isEmpty())
        return 0;
    const int kind = uchar(input.at(0)) % 3;
    input.remove(0, 1);
    const QString path = QDir(fuzzinput::folder().path()).filePath(QStringLiteral("notes.db"));
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
    fuzzinput::write(QStringLiteral("notes.db"), {});
    {
        store::NoteDatabase db;
        if (!db.open(path) ||
            db.update(QStringLiteral(
                "CREATE TABLE Notes (ID INTEGER PRIMARY KEY, Title TEXT, Level_V INTEGER, Level_H INTEGER, "
                "Expanded INTEGER, Full_Text TEXT, Date_C TEXT, Date_M TEXT, Color_FG INTEGER, Color_BG INTEGER, "
                "Color_Title INTEGER, Icon_Number INTEGER, Font_Type INTEGER, Font_Name TEXT, Font_Size INTEGER);"
                "INSERT INTO Notes (ID, Title, Level_V, Level_H, Full_Text) VALUES (1, 'A', 0, 0, 'a'), "
                "(2, 'B', 1, 1, 'b')")) != 1)
            return 0;
        if (kind == 0)
            fillEarlierTables(db, input);
        else if (kind == 1)
            fillPacks(db, input);
    }
    if (kind == 2)
        changePacks(path, input);
    store::Notebook book;
    book.setPath(path);
    if (book.load() != store::LoadResult::Loaded)
        return 0;
    for (int p = 0; p < book.count(); ++p) {
        for (const store::Revision &revision : book.revisionsOf(p))
            book.revisionText(revision.id);
    }
    if (book.showNote(0)) {
        book.markEdited();
        book.savePage(QStringLiteral("typed"), QDateTime::currentDateTime().addYears(3), true);
        const std::vector<store::Revision> revisions = book.revisionsOf(0);
        // The save kept what it replaced, whatever the earlier tables held or the packs' bytes became (packs
        // another tool placed may leave the note no row for a pack of its own).
        if (revisions.empty() && kind != 1)
            __builtin_trap();
        if (!revisions.empty())
            book.nameRevision(revisions.front().id, QStringLiteral("kept"));
        book.historyBytes(-1);
    }
    return 0;
}
