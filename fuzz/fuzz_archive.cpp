// The deleted-notes archive as another program (or a damaged disk) may have left it: its entries filled with values
// of any type, their kept rows sometimes packed as the program packs them from the input's values. Every entry is
// listed and put back into a note file, at the end or under a note; nothing may crash, and the file keeps one note a
// place.
#include "fuzzvalues.h"
#include "store/deletednotes.h"
#include "store/notebook.h"

#include <QDateTime>

namespace {

const QStringList columnNames{QStringLiteral("ID"),        QStringLiteral("Title"),   QStringLiteral("Full_Text"),
                              QStringLiteral("Level_V"),   QStringLiteral("Level_H"), QStringLiteral("Expanded"),
                              QStringLiteral("Color_FG"), QStringLiteral("Nonsense")};

// A kept row: raw bytes of the input, or a row of its values packed as the archive packs them.
store::ColumnValue keptRow(QByteArray &input)
{
    if (input.isEmpty() || uchar(input.at(0)) % 2 == 0)
        return fuzzinput::valueFrom(input);
    input.remove(0, 1);
    store::RowValues row;
    for (int k = 0; k < 4 && !input.isEmpty(); ++k) {
        const QString name = columnNames.at(uchar(input.at(0)) % columnNames.size());
        input.remove(0, 1);
        row.emplace_back(name, fuzzinput::valueFrom(input));
    }
    return {store::ColumnValue::Type::Blob, 0, 0, store::packRow(row)};
}


} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray input = fuzzinput::bytes(data, size);
    const QDir dir(fuzzinput::folder().path());
    const QString archiveFolder = dir.filePath(QStringLiteral("archive"));
    QDir(archiveFolder).removeRecursively();
    QDir().mkpath(archiveFolder);
    const QString file = dir.filePath(QStringLiteral("notes.db"));
    QFile::remove(file);
    fuzzinput::write(QStringLiteral("notes.db"), {});
    {
        store::NoteDatabase own;
        if (!own.open(file) ||
            own.update(QStringLiteral("CREATE TABLE Notes (ID INTEGER PRIMARY KEY, Title TEXT, Level_V INTEGER, "
                                      "Level_H INTEGER, Expanded INTEGER, Full_Text TEXT, Date_C TEXT, Date_M TEXT);"
                                      "INSERT INTO Notes (ID, Title, Level_V, Level_H) VALUES (1, 'A', 0, 0), "
                                      "(2, 'B', 1, 1)")) != 1)
            return 0;
        store::NoteDatabase archive;
        const QString archiveFile = QDir(archiveFolder).filePath(store::DeletedNotes::fileName);
        fuzzinput::write(QStringLiteral("archive/") + store::DeletedNotes::fileName, {});
        if (!archive.open(archiveFile) ||
            archive.update(QStringLiteral("CREATE TABLE Deleted (Entry INTEGER PRIMARY KEY, NoteFile TEXT, Deleted "
                                          "TEXT, Title TEXT, FirstLine TEXT, Row BLOB, Below BLOB)")) != 1)
            return 0;
        for (int row = 0; row < 6 && !input.isEmpty(); ++row) {
            for (int column = 0; column < 4; ++column)
                archive.setValue(column, fuzzinput::valueFrom(input));
            archive.setValue(4, keptRow(input));
            archive.setValue(5, fuzzinput::valueFrom(input));
            archive.update(QStringLiteral("INSERT INTO Deleted (NoteFile, Deleted, Title, FirstLine, Row, Below) "
                                          "VALUES (?, ?, ?, ?, ?, ?)"));
        }
    }
    store::DeletedNotes archive(archiveFolder);
    store::Notebook book;
    book.setDeletedNotes(&archive);
    book.setPath(file);
    if (book.load() != store::LoadResult::Loaded)
        return 0;
    int k = 0;
    for (const store::DeletedNotes::Entry &entry : archive.entries(QDateTime::fromString(QStringLiteral("20270103"), QStringLiteral("yyyyMMdd")))) {
        book.putBack(entry.entry, k % 2 == 0, k % 3 == 0 ? 0 : -1);
        ++k;
    }
    book.storeOrder(0);
    fuzzinput::QuietPage page;
    while (book.history().canUndo() && book.undo(page).result == store::UndoOutcome::Result::Done) {
    }
    book.setDeletedNotes(nullptr);
    return 0;
}
