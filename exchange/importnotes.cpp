#include "exchange/importnotes.h"

#include "search/titleorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace exchange {

namespace {

// Kept in lower case, since readLevel lowers a file's ending before looking it up: "A.MD" is
// taken, "A.json" is passed over.
const QStringList noteEndings = {QStringLiteral("md"), QStringLiteral("txt"), QStringLiteral("html"),
                                 QStringLiteral("htm")};

// The largest file taken as a note's text: the editor holds a text of this size, the file a row of it.
constexpr qint64 largestNote = qint64(256) << 20;

// Why an entry of a folder is left out of the import, or nothing when it is taken: a link is never followed (it
// could lead out of the folder, or around in a circle), and only regular files and folders are read.
std::optional<QString> leftOutBecause(const QFileInfo &info)
{
    if (info.isSymLink())
        return QCoreApplication::translate("Import", "a link");
    if (!info.isDir() && !info.isFile())
        return QCoreApplication::translate("Import", "no regular file");
    if (info.isFile() && info.size() > largestNote)
        return QCoreApplication::translate("Import", "too big for a note");
    return std::nullopt;
}

// The file's bytes as a note's text: as they are when they are UTF-8, else read as Latin-1.
std::optional<QByteArray> readText(const QString &path, ImportedNotes &result, const QString &shownName)
{
    // Regular files only: reading a FIFO or a device would wait for ever.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got before an error, so without this check a text cut short
    // would be imported as if complete.
    if (file.error() != QFile::NoError)
        return std::nullopt;
    if (bytes.isValidUtf8())
        return bytes;
    result.latin1Files << shownName;
    // Latin-1 has a character for each byte value, so this conversion cannot fail: a lone byte E9
    // becomes "é", kept as the two bytes C3 A9.
    return QString::fromLatin1(bytes).toUtf8();
}

// Names in the order a person reads them: runs of digits compared as numbers, accents and case folded (as
// titles are sorted); names alike in that order by their characters.
bool naturallyBefore(const QString &a, const QString &b)
{
    if (search::titleBefore(a, b))
        return true;
    // Without this tie-break, names that differ only in case or accents could come out of
    // std::sort in either order. Identical names give false both ways, as a strict ordering
    // requires.
    return !search::titleBefore(b, a) && a < b;
}

ImportedNotes readWithIndex(const QDir &root, const QString &indexPath, const Progress &progress)
{
    ImportedNotes result;
    QFile file(indexPath);
    QJsonParseError parsed;
    const QJsonDocument document = QFileInfo(indexPath).isFile() && file.open(QIODevice::ReadOnly)
                                       ? QJsonDocument::fromJson(file.readAll(), &parsed)
                                       : QJsonDocument();
    const QJsonObject top = document.object();
    if (!document.isObject() || top.value(QStringLiteral("format")).toInt() != 1 ||
        !top.value(QStringLiteral("notes")).isArray()) {
        result.error = QCoreApplication::translate("Import", "The index file cannot be read: %1").arg(indexPath);
        return result;
    }
    const QJsonArray entries = top.value(QStringLiteral("notes")).toArray();
    // Every file it names must lie inside the folder, before anything is read.
    const QString inside = QFileInfo(root.path()).canonicalFilePath() + u'/';
    QStringList paths;
    for (const QJsonValue &value : entries) {
        const QString name = value.toObject().value(QStringLiteral("file")).toString();
        const QString clean = QDir::cleanPath(name);
        const QString canonical = QFileInfo(root.filePath(clean)).canonicalFilePath();
        if (name.isEmpty() || QDir::isAbsolutePath(name) || clean == u".." || clean.startsWith(QStringLiteral("../")) ||
            name.contains(u'\\') || (!canonical.isEmpty() && !canonical.startsWith(inside))) {
            result.error =
                QCoreApplication::translate("Import", "The index names a file outside its folder: %1").arg(name);
            return result;
        }
        paths << root.filePath(clean);
    }
    for (qsizetype k = 0; k < entries.size(); ++k) {
        const QJsonObject entry = entries.at(k).toObject();
        // A file too big for a note is left out; anything else the index names must be read.
        const QFileInfo info(paths[k]);
        if (info.isFile() && info.size() > largestNote) {
            result.leftOut << QCoreApplication::translate("Import", "%1 (too big for a note)")
                                  .arg(entry.value(QStringLiteral("file")).toString());
            continue;
        }
        const std::optional<QByteArray> text =
            readText(paths[k], result, entry.value(QStringLiteral("file")).toString());
        if (!text) {
            result.error = QCoreApplication::translate("Import", "Can't read %1").arg(paths[k]);
            result.notes.clear();
            return result;
        }
        store::NewNote note{entry.value(QStringLiteral("title")).toString(),
                            entry.value(QStringLiteral("depth")).toInt(), *text};
        for (const IndexLook &look : indexLooks) {
            const QJsonValue value = entry.value(QLatin1String(look.name));
            if (value.isDouble())
                note.*look.value = value.toInt();
        }
        note.created = entry.value(QStringLiteral("created")).toString();
        note.modified = entry.value(QStringLiteral("modified")).toString();
        note.expanded = entry.value(QStringLiteral("expanded")).toBool();
        result.notes.push_back(std::move(note));
        if (progress && k % 256 == 0 && !progress(k, entries.size())) {
            result.cancelled = true;
            result.notes.clear();
            return result;
        }
    }
    return result;
}

// Reads one folder's notes at depth, and below them their sub-notes. False when cancelled or failed.
bool readLevel(const QDir &dir, const QString &shownPath, int depth, ImportedNotes &result, const Progress &progress,
               QSet<QString> &visited)
{
    // No folder is read twice, whatever the file system makes of its paths.
    const QString canonical = QFileInfo(dir.path()).canonicalFilePath();
    if (visited.contains(canonical))
        return true;
    visited.insert(canonical);
    QFileInfoList entries;
    for (const QFileInfo &info :
         dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden)) {
        // Folders and note files (links too, to say they were left out); hidden names are passed over.
        const bool noteFile = noteEndings.contains(info.suffix().toLower());
        if ((!info.isDir() && !info.isSymLink() && !noteFile) || info.fileName().startsWith(u'.'))
            continue;
        if (const std::optional<QString> why = leftOutBecause(info)) {
            result.leftOut << (shownPath.isEmpty() ? info.fileName() : shownPath + u'/' + info.fileName()) +
                                  QStringLiteral(" (") + *why + u')';
            continue;
        }
        entries << info;
    }
    std::sort(entries.begin(), entries.end(),
              [](const QFileInfo &a, const QFileInfo &b) { return naturallyBefore(a.fileName(), b.fileName()); });
    // Names an export numbered: the numbers order them and are no part of the titles.
    static const QRegularExpression number(QStringLiteral("^\\d+(?: |$)"));
    const bool numbered = !entries.isEmpty() && std::all_of(entries.begin(), entries.end(), [](const QFileInfo &i) {
        return number.match(i.isDir() ? i.fileName() : i.completeBaseName()).hasMatch();
    });
    const auto titleOf = [numbered](const QString &name) { return numbered ? QString(name).remove(number) : name; };
    QStringList noteStems;
    for (const QFileInfo &info : entries) {
        if (!info.isDir())
            noteStems << info.completeBaseName();
    }
    for (const QFileInfo &info : entries) {
        const QString shown = shownPath.isEmpty() ? info.fileName() : shownPath + u'/' + info.fileName();
        if (info.isDir()) {
            // A folder named as a note's file holds that note's sub-notes, read right after it.
            if (noteStems.contains(info.fileName()))
                continue;
            result.notes.push_back({titleOf(info.fileName()), depth, {}});
        } else {
            const std::optional<QByteArray> text = readText(info.filePath(), result, shown);
            if (!text) {
                result.error = QCoreApplication::translate("Import", "Can't read %1").arg(info.filePath());
                return false;
            }
            result.notes.push_back({titleOf(info.completeBaseName()), depth, *text});
        }
        if (progress && result.notes.size() % 256 == 0 && !progress(qsizetype(result.notes.size()), 0)) {
            result.cancelled = true;
            return false;
        }
        const QString below = info.isDir() ? info.fileName() : info.completeBaseName();
        // Joined by hand: QDir takes a name such as ":" for a path of its own (the toolkit's resources).
        const QFileInfo sub(dir.path() + u'/' + below);
        if (sub.isDir() && !sub.isSymLink() &&
            !readLevel(QDir(sub.filePath()), shownPath.isEmpty() ? below : shownPath + u'/' + below, depth + 1, result,
                       progress, visited))
            return false;
    }
    return true;
}

} // namespace

ImportedNotes readFolder(const QString &folder, const Progress &progress)
{
    const QDir root(folder);
    if (folder.isEmpty() || !root.exists()) {
        ImportedNotes result;
        result.error = QCoreApplication::translate("Import", "No such folder: %1").arg(folder);
        return result;
    }
    const QString index = root.filePath(indexFileName);
    if (QFileInfo::exists(index))
        return readWithIndex(root, index, progress);
    ImportedNotes result;
    QSet<QString> visited;
    if (!readLevel(root, QString(), 0, result, progress, visited))
        result.notes.clear();
    return result;
}

} // namespace exchange
