#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// Names of note files: the extension rules of new files and the proposed name of a backup.
namespace store {

// The text after the last "." of the file name, or none: no ".", a leading "." only, or a space,
// "/" or "\" after the last ".". A name ending in "." has an empty extension.
bool hasExtension(const QString &path, QString *extension = nullptr);
// The path as typed, with ".sqlite" added when it has no extension or an empty one.
QString newDatabaseName(const QString &path);
// The file name without its last "." and what follows, except when a space follows that ".",
// when it is the last character, or when it is the first of the name.
QString nameWithoutExtension(const QString &path);
// Folder + name without extension + "_" + "%yyyy%mm%dd_%hh%ii" + ".sqlite".
QString backupName(const QString &databasePath, const QDateTime &now);

// What tells one file from another at the same path: device and inode number, or on Windows the
// volume serial number and file index.
struct FileIdentity
{
    quint64 device = 0;
    quint64 file = 0;
    bool operator==(const FileIdentity &other) const { return device == other.device && file == other.file; }
    bool operator!=(const FileIdentity &other) const { return !(*this == other); }
};
// The identity of the file the path names now; nothing when there is none.
std::optional<FileIdentity> fileIdentity(const QString &path);

// The copies of the note file that sync tools leave beside it when two machines changed it at once, sorted by name:
// Syncthing's "notes.sync-conflict-….sqlite", Dropbox's and Nextcloud's "notes (… conflicted copy ….sqlite",
// OneDrive's "notes-MACHINE.sqlite" (the machine's name in capitals), Google Drive's "notes (1).sqlite" and
// Resilio's "notes.Conflict.sqlite".
QStringList conflictCopiesOf(const QString &path);
// The sync tool whose naming the copy of the note file at path has.
QString syncToolOf(const QString &copyPath, const QString &path);
// Moves a merged copy into "Merged copies" in the folder, under a name no file there has; the path it took, or
// nothing when it could not be moved (it stays where it is).
QString putAsideMergedCopy(const QString &copyPath, const QString &folder);

// Copies the note file's last committed state through the engine's online backup, consistent while
// another program writes it and with what a write-ahead log holds, on disk before it replaces the target
// (only once the copy is complete). A file that is no database is copied byte for byte. Never copies a
// file onto itself.
bool backupNoteFile(const QString &from, const QString &to);

} // namespace store
