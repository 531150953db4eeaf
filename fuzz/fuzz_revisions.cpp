// A note file whose history tables another tool made: Note_Revisions and Note_Texts filled row by row with values
// of any type. The note's history is listed, every revision's text read (damaged ones told, never a crash), the
// note saved past the stretch so a revision is kept, the old ones thinned out, and a revision named.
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
    fuzzinput::write(QStringLiteral("notes.db"), {});
    {
        store::NoteDatabase db;
        if (!db.open(path) ||
            db.update(QStringLiteral(
                "CREATE TABLE Notes (ID INTEGER PRIMARY KEY, Title TEXT, Level_V INTEGER, Level_H INTEGER, "
                "Expanded INTEGER, Full_Text TEXT, Date_C TEXT, Date_M TEXT, Color_FG INTEGER, Color_BG INTEGER, "
                "Color_Title INTEGER, Icon_Number INTEGER, Font_Type INTEGER, Font_Name TEXT, Font_Size INTEGER);"
                "INSERT INTO Notes (ID, Title, Level_V, Level_H, Full_Text) VALUES (1, 'A', 0, 0, 'a'), "
                "(2, 'B', 1, 1, 'b');"
                "CREATE TABLE Note_Texts (Content_ID, Size, Packed);"
                "CREATE TABLE Note_Revisions (ID, Note_ID, Date_R, Machine, Title, Content_ID, Parent_ID, After_ID, "
                "Color_FG, Color_BG, Color_Title, Icon_Number, Font_Type, Font_Name, Font_Size, Name)")) != 1)
            return 0;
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
        if (revisions.empty())
            __builtin_trap(); // the save kept what it replaced, whatever the tables held
        book.nameRevision(revisions.front().id, QStringLiteral("kept"));
        book.historyBytes(-1);
    }
    return 0;
}
