// A sync tool's conflicting copy of the open note file, as any program may have left it: a Notes table filled row by
// row with values of any type, and no history. It is merged into place as the window does it; with no version both
// files know, nothing of the open file's own notes may change or go, the outline stays sound, and the same copy merged
// again changes nothing more.
#include "fuzzvalues.h"
#include "notefiles.h"
#include "store/notebook.h"

#include <QDateTime>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray input = fuzzinput::bytes(data, size);
    const QDir dir(fuzzinput::folder().path());
    const QString file = dir.filePath(QStringLiteral("notes.db"));
    const QString copy = dir.filePath(QStringLiteral("notes.sync-conflict-20270103-101500-ABCDEFG.db"));
    for (const QString &path : {file, copy}) {
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-journal"));
    }
    const QString table = QStringLiteral(
        "CREATE TABLE Notes (ID INTEGER, Title TEXT, Level_V INTEGER, Level_H INTEGER, Expanded INTEGER, "
        "Full_Text TEXT, Date_C TEXT, Date_M TEXT, Color_FG INTEGER, Color_BG INTEGER, Color_Title INTEGER, "
        "Icon_Number INTEGER, Font_Type INTEGER, Font_Name TEXT, Font_Size INTEGER)");
    fuzzinput::write(QStringLiteral("notes.db"), {});
    fuzzinput::write(QFileInfo(copy).fileName(), {});
    {
        store::NoteDatabase own;
        if (!own.open(file) || own.update(table + QStringLiteral(
                                                      ";INSERT INTO Notes (ID, Title, Level_V, Level_H, Full_Text, Date_M)"
                                                      " VALUES (1, 'A', 0, 0, 'a', '1'), (2, 'B', 1, 1, 'b', '1')")) != 1)
            return 0;
        store::NoteDatabase other;
        if (!other.open(copy) || other.update(table) != 1)
            return 0;
        for (int row = 0; row < 12 && !input.isEmpty(); ++row) {
            for (int column = 0; column < 15; ++column)
                other.setValue(column, fuzzinput::valueFrom(input));
            other.update(QStringLiteral("INSERT INTO Notes VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        }
    }
    store::Notebook book;
    book.setPath(file);
    if (book.load() != store::LoadResult::Loaded)
        return 0;
    const QString ownColumns = QStringLiteral("SELECT ID, Title, Full_Text, Date_M FROM Notes WHERE ID IN (1, 2)");
    const auto ownRows = [&] {
        store::NoteDatabase db;
        QStringList rows;
        if (db.open(file) && db.query(ownColumns)) {
            while (db.nextRow())
                rows << db.textColumn(0) + u'|' + db.textColumn(1) + u'|' + db.textColumn(2) + u'|' + db.textColumn(3);
        }
        return rows;
    };
    const QStringList before = ownRows();
    const std::optional<store::Notebook::MergeOutcome> merged = book.mergeCopy(copy, QDateTime::currentDateTime(), false);
    if (!merged || !merged->ok)
        return 0;
    // Places 0..n-1 once the order is stored, every ID once.
    if (ownRows() != before || (book.storeOrder(0).ok && !notefiles::placesAreOneEach(file)))
        __builtin_trap();
    const std::optional<store::Notebook::MergeOutcome> again = book.mergeCopy(copy, QDateTime::currentDateTime(), true);
    if (!again || again->changes + again->additions + again->removals != 0)
        __builtin_trap();
    return 0;
}
