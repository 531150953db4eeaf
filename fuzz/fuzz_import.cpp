// A folder to import: the index another tool (or person) wrote, beside two note files, a sub-folder and a
// FIFO. The index is read, and the notes it yields are made in a note file under a note.
#include "exchange/importnotes.h"
#include "fuzzvalues.h"
#include "store/notebook.h"

#include <QDateTime>

#include <sys/stat.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString folder = [] {
        const QString made = QDir(fuzzinput::folder().path()).filePath(QStringLiteral("in"));
        QDir().mkpath(made + QStringLiteral("/002 B"));
        fuzzinput::write(QStringLiteral("in/001 A.md"), "a\r\nb");
        fuzzinput::write(QStringLiteral("in/002 B.md"), "\xe9t\xe9");
        fuzzinput::write(QStringLiteral("in/002 B/001 C.html"), "<html>c");
        ::mkfifo(QFile::encodeName(made + QStringLiteral("/fifo.md")).constData(), 0600);
        return made;
    }();
    fuzzinput::write(QStringLiteral("in/") + exchange::indexFileName, fuzzinput::bytes(data, size));
    const exchange::ImportedNotes read = exchange::readFolder(folder, {});
    if (read.notes.empty())
        return 0;
    static const QString noteFile = [] {
        const QString made = QDir(fuzzinput::folder().path()).filePath(QStringLiteral("notes.db"));
        store::Notebook book;
        book.createNoteFile(made);
        return made;
    }();
    store::Notebook book;
    book.setPath(noteFile);
    if (book.load() != store::LoadResult::Loaded)
        return 0;
    if (book.count() == 0)
        book.insertNotes(-1, {{QStringLiteral("Under"), 0, "u"}}, QDateTime::currentDateTime());
    book.insertNotes(0, read.notes, QDateTime::currentDateTime());
    // The file keeps one note a place.
    fuzzinput::QuietPage page;
    while (book.history().canUndo()) {
        if (book.undo(page).result != store::UndoOutcome::Result::Done)
            break;
    }
    return 0;
}
