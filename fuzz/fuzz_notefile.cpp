// A note file another tool made. With a first byte of 0 the rest is a whole file's bytes; otherwise it fills
// a Notes table row by row with values of any type. The file is loaded, in parts side by side (its notes in the
// order the engine sorts them by place), every note shown, a note moved and saved, and the order stored;
// nothing may crash, and the places stay one note each.
#include "fuzzinput.h"
#include "store/notebook.h"
#include "store/notedatabase.h"

#include <QDateTime>

namespace {

struct Quiet : store::PageEdits
{
    QString typedText() const override { return QStringLiteral("typed"); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    void editsSaved(const store::SaveOutcome &) override {}
    void editsDropped() override {}
};

// A value of the type the next byte asks for.
store::ColumnValue valueFrom(QByteArray &input)
{
    store::ColumnValue value;
    if (input.isEmpty())
        return value;
    const int kind = uchar(input.at(0)) % 5;
    input.remove(0, 1);
    const qsizetype length = std::min<qsizetype>(input.size(), 8);
    const QByteArray piece = input.left(length);
    input.remove(0, length);
    qint64 number = 0;
    memcpy(&number, piece.constData(), size_t(piece.size()));
    switch (kind) {
    case 0: break;
    case 1: value.type = store::ColumnValue::Type::Integer; value.integer = number % 4096 - 16; break;
    case 2: value.type = store::ColumnValue::Type::Real; value.real = double(number) / 3; break;
    case 3: value.type = store::ColumnValue::Type::Text; value.bytes = piece; break;
    case 4: value.type = store::ColumnValue::Type::Blob; value.bytes = piece; break;
    }
    return value;
}

} // namespace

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
                db.setValue(column, valueFrom(input));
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
    Quiet page;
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
