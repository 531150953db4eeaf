// A note file another tool made. With a first byte of 0 the rest is a whole file's bytes; otherwise it fills
// a Notes table row by row with values of any type. The file is loaded, in parts side by side (its notes in the
// order the engine sorts them by place), every note shown, a note moved and saved, and the order stored;
// nothing may crash, and the places stay one note each.
#include "fuzzvalues.h"
#include "store/notebook.h"
#include "store/notedatabase.h"

#include <QDateTime>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray input = fuzzinput::bytes(data, size);
    const QString path = QDir(fuzzinput::folder().path()).filePath(QStringLiteral("notes.db"));
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
    if (!input.isEmpty() && input.at(0) == 0) {
        fuzzinput::write(QStringLiteral("notes.db"), input.mid(1));
    } else {
        fuzzinput::write(QStringLiteral("notes.db"), {});
        store::NoteDatabase db;
        if (!db.open(path) ||
            db.update(QStringLiteral("CREATE TABLE Notes (ID INTEGER, Title TEXT, Level_V INTEGER, Level_H INTEGER, "
                                     "Expanded INTEGER, Full_Text TEXT, Date_C TEXT, Date_M TEXT, Color_FG INTEGER, "
                                     "Color_BG INTEGER, Color_Title INTEGER, Icon_Number INTEGER, Font_Type INTEGER, "
                                     "Font_Name TEXT, Font_Size INTEGER)")) != 1)
            return 0;
        for (int row = 0; row < 12 && !input.isEmpty(); ++row) {
            for (int column = 0; column < 15; ++column)
                db.setValue(column, fuzzinput::valueFrom(input));
            db.update(QStringLiteral("INSERT INTO Notes VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        }
    }
    store::Notebook book;
    // A table of a few rows is read in parts side by side, as a big one is.
    book.setReadInParts(3, 1);
    book.setPath(path);
    if (book.load() != store::LoadResult::Loaded)
        return 0;
    // The outline holds the rows as ORDER BY Level_V gives them.
    {
        store::NoteDatabase engine;
        if (engine.open(path) && engine.query(QStringLiteral("SELECT ID FROM Notes ORDER BY Level_V"))) {
            int p = 0;
            while (engine.nextRow()) {
                if (p >= book.count() || book.note(p).ID != engine.int64Column(0))
                    __builtin_trap();
                ++p;
            }
            if (!engine.stepFailed() && p != book.count())
                __builtin_trap();
        }
    }
    fuzzinput::QuietPage page;
    page.typed = QStringLiteral("typed");
    for (int p = 0; p < book.count(); ++p) {
        if (book.showNote(p) && book.markEdited())
            book.savePendingEdits(page);
    }
    book.moveNote(book.count() - 1, store::MoveDirection::Up);
    book.moveBranch(0, store::MoveDirection::Down);
    book.storeOrder(0);
    book.undo(page);
    return 0;
}
