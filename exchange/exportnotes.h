#pragma once

#include "store/notebook.h"

#include <QImage>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// Notes leaving the program: a tree of files and folders that the import reads back to the same outline,
// one HTML page to read and print in any browser, and a PDF of that page.
namespace exchange {

// Told how far the work is (done of total); false cancels it.
using Progress = std::function<bool(qsizetype done, qsizetype total)>;

// The file the folder export writes beside the notes' files, naming each file's title, depth and looks.
inline const QString indexFileName = QStringLiteral("quillory-index.json");

// The looks the index records, by their names in it; a look the note has no value for is left out.
struct IndexLook
{
    const char *name;
    std::optional<int> store::NewNote::*value;
};
inline constexpr IndexLook indexLooks[] = {{"titleColor", &store::NewNote::titleColor},
                                           {"icon", &store::NewNote::icon},
                                           {"textColor", &store::NewNote::textColor},
                                           {"backColor", &store::NewNote::backColor}};

// The notes of the outline in its order, depths counted from the first, with their looks, stamps and expand
// states: the note at root with its sub-notes, or every note when root is -1.
std::vector<store::NewNote> notesOf(store::Notebook &notebook, int root);

// A title as a name every common file system takes: no / \ : * ? " < > | or control characters (each becomes
// "_"), no trailing dot or space, at most 80 characters (a pair of surrogates is never split).
QString safeName(const QString &title);

enum class Written { Done, Cancelled, Failed };

// The picture the outline shows beside a title, by the note's icon number (0: the default note image); a null
// image shows none. The pages show each title with its picture and colour, as the outline does.
using NoteIcons = std::function<QImage(int number)>;

// Each note a file "NNN Title.md" (plain) or "NNN Title.html" (HTML notes) holding its text's bytes as they
// are, a note with sub-notes also a folder "NNN Title" holding theirs; the numbers keep the order. The tree is
// made beside the target and takes its name only once complete, so a cancelled or failed export leaves nothing
// under it. The target must not exist or be an empty folder. error, when given, receives why it failed.
Written exportToFolders(const std::vector<store::NewNote> &notes, const QString &target, const Progress &progress,
                        QString *error = nullptr);

// One self-contained page: a table of contents by the outline, then every note under its title. Plain texts
// are escaped; HTML notes show in sandboxed frames (no scripts, no forms, no reach into the page) or, for the
// toolkit's printing, laid into the page itself (it runs no scripts).
enum class HtmlNotes { Framed, Inline };
QByteArray htmlPage(const std::vector<store::NewNote> &notes, const QString &heading, HtmlNotes html,
                    const Progress &progress = {}, const NoteIcons &icons = {});
Written exportToHtml(const std::vector<store::NewNote> &notes, const QString &heading, const QString &path,
                     const Progress &progress, const NoteIcons &icons = {});
// The same page printed to A4.
Written exportToPdf(const std::vector<store::NewNote> &notes, const QString &heading, const QString &path,
                    const Progress &progress, QString *error = nullptr, const NoteIcons &icons = {});

} // namespace exchange
