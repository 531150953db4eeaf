// A folder to import without an index, built from the input in a scratch folder: folders, note files, links to
// anywhere (the folder itself, a folder above it, a file outside), FIFOs and big sparse files, under names the
// input gives. The walk may take only regular files and folders inside, never loop, and name what it left out.
#include "exchange/importnotes.h"
#include "fuzzinput.h"

#include <QDirIterator>

#include <sys/stat.h>

namespace {

void removeAll(const QString &path)
{
    QDir(path).removeRecursively();
    QDir().mkpath(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString scratch = QDir(fuzzinput::folder().path()).filePath(QStringLiteral("walk"));
    const QString root = scratch + QStringLiteral("/in");
    removeAll(scratch);
    QDir().mkpath(root);
    // Longer than any name below, which is what a file made inside holds.
    const QByteArray outside = "the text of a file outside the folder";
    fuzzinput::write(QStringLiteral("walk/outside.md"), outside);
    QByteArray input = fuzzinput::bytes(data, size);
    // Each entry: a kind byte, a folder byte (which folder made so far it goes in) and a name up to a NUL.
    QStringList folders{root};
    while (input.size() >= 3 && folders.size() < 40) {
        const int kind = uchar(input.at(0)) % 7;
        const QString in = folders.at(uchar(input.at(1)) % folders.size());
        input.remove(0, 2);
        const qsizetype end = input.indexOf('\0');
        QString name = QString::fromUtf8(input.left(end < 0 ? std::min<qsizetype>(input.size(), 12) : std::min<qsizetype>(end, 12)));
        input.remove(0, end < 0 ? input.size() : end + 1);
        name.replace(u'/', u'_');
        if (name.isEmpty() || name == u"." || name == u"..")
            continue;
        const QString path = in + u'/' + name + (kind == 1 ? QStringLiteral(".md") : QString());
        // Each name once: opening a FIFO made before to write into it would wait for ever.
        const QString made = kind >= 4 ? path + QStringLiteral(".md") : path;
        if (QFileInfo(made).exists() || QFileInfo(made).isSymLink())
            continue;
        switch (kind) {
        case 0: QDir().mkpath(path); folders << path; break;
        case 1: { QFile file(path); if (file.open(QIODevice::WriteOnly)) file.write(name.toUtf8()); } break;
        case 2: QFile::link(root, path); break;
        case 3: QFile::link(scratch, path); break;
        case 4: QFile::link(scratch + QStringLiteral("/outside.md"), path + QStringLiteral(".md")); break;
        case 5: ::mkfifo(QFile::encodeName(path + QStringLiteral(".md")).constData(), 0600); break;
        case 6: { QFile big(path + QStringLiteral(".md")); if (big.open(QIODevice::WriteOnly)) big.resize((qint64(256) << 20) + 1); } break;
        }
    }
    const exchange::ImportedNotes read = exchange::readFolder(root, {});
    // Nothing from outside: every text is a name the input gave a note file inside, or a folder's nothing.
    for (const store::NewNote &note : read.notes) {
        if (note.text == outside || note.text.size() > 36)
            __builtin_trap();
    }
    // Never more notes than there are regular files and folders inside (no folder read twice).
    qsizetype inside = 0;
    QDirIterator walk(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        walk.next();
        ++inside;
    }
    if (qsizetype(read.notes.size()) > inside)
        __builtin_trap();
    return 0;
}
