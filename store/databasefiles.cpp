/*
 * Switches the window between note files and copies the current one. Creating, opening and
 * disconnecting store the pending page edits first, and a failure there ends the command before
 * the old view is emptied. Opening, from a dialog or the recent list, then closes the connection,
 * sets the current path and goes through loadCurrentOutline(), which can lead on to newDatabase()
 * when there is no file. A backup works on the file itself: it is copied into a temporary file
 * that takes the target's name at the end.
 */
#include "store/databasefiles.h"

#include "app/mainwindow.h"
#include "app/prompts.h"
#include "outline/outline.h"
#include "outline/outlineview.h"
#include "page/notepage.h"
#include "store/filenames.h"
#include "store/statements.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryFile>

namespace store {

namespace {

void showError(MainWindow &window, const QString &text)
{
    window.prompts().message(QStringLiteral("Error"), text, Prompts::Buttons::Ok);
}

void makeCurrent(MainWindow &window, const QString &path)
{
    window.state().currentDatabasePath = path;
    window.updateWindowTitle();
}

// Copies the file, replacing the target only once the copy is complete.
bool copyFile(const QString &from, const QString &to)
{
    const QFileInfo source(from);
    const QFileInfo target(to);
    // A missing source or a folder as the target ends the copy before a temporary file is made.
    if (!source.isFile() || target.isDir())
        return false;
    // Never replace the file being copied.
    if (target.exists() && source.canonicalFilePath() == target.canonicalFilePath())
        return false;
    QFile input(from);
    // Made in the target's folder so that the final rename stays within one file system. Until
    // setAutoRemove(false) below, each early return deletes it with the object.
    QTemporaryFile output(target.absolutePath() + QStringLiteral("/.backup-XXXXXX"));
    if (!input.open(QIODevice::ReadOnly) || !output.open())
        return false;
    while (!input.atEnd()) {
        // At most 1 MiB at a time, so a file of 2.5 MiB takes three rounds. An empty chunk counts
        // as a failure only when the device reports an error.
        const QByteArray chunk = input.read(1 << 20);
        if (chunk.isEmpty() && input.error() != QFileDevice::NoError)
            return false;
        if (output.write(chunk) != chunk.size())
            return false;
    }
    // Writes are buffered, so a full disk may show only here; this has to be known before the old
    // target is removed.
    if (!output.flush())
        return false;
    // QTemporaryFile::rename() does not replace an existing file, so the old target has to go
    // first.
    if (target.exists() && !QFile::remove(to))
        return false;
    if (!output.rename(to))
        return false;
    // The object follows the file to its new name, and its destructor would otherwise delete the
    // finished copy.
    output.setAutoRemove(false);
    return true;
}

} // namespace

void clearNoteView(MainWindow &window)
{
    window.state().notes.clear();
    window.outlineView()->clear();
    page::clearPage(window);
}

void loadCurrentOutline(MainWindow &window)
{
    AppState &state = window.state();
    // Any result other than NoFile ends here without a question.
    if (outline::loadOutline(state, *window.outlineView()) != outline::LoadResult::NoFile)
        return;
    state.showStatus(1, QStringLiteral("No DataBase"));
    if (window.prompts().message(QStringLiteral("There is No current DataBase"),
                                 QStringLiteral("Do you want to Create New Empty DataBase ?"),
                                 Prompts::Buttons::YesNo))
        newDatabase(window);
}

void newDatabase(MainWindow &window)
{
    AppState &state = window.state();
    const QString chosen = window.prompts().saveFileName(QStringLiteral("Fichier SQLite|*.sqlite;*.db*|Tous|*.*"));
    if (chosen.isEmpty())
        return;
    // The completed name is the one tested and created: "notes" becomes "notes.sqlite", so an
    // existing notes.sqlite is found even when the ending was not typed.
    const QString path = newDatabaseName(chosen);
    if (!page::savePendingEdits(window))
        return;
    clearNoteView(window);
    if (QFileInfo::exists(path)) {
        showError(window, QStringLiteral("File with this name exist"));
        return;
    }
    {
        // Creates an empty file, which SQLite accepts as an empty database. The block closes it
        // before the engine opens it.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            showError(window, QStringLiteral("Can't create Database initial file"));
            return;
        }
    }
    if (state.db.open(path)) {
        // The outcome of the table statement is not examined; the next load tells.
        state.db.update(sql::createNotesTable);
        state.db.close();
        state.showStatus(1, QStringLiteral("OK. Database Created. Add new Notes"));
    } else {
        showError(window, QStringLiteral("File created, but can't open DB for create structure"));
    }
    makeCurrent(window, path);
}

void openDatabaseFile(MainWindow &window)
{
    AppState &state = window.state();
    const QString chosen = window.prompts().openFileName(
        QStringLiteral("SQLite DB (*.sqlite, *.db, *.db3)|*.sqlite;*.db;*.db3|All Files (*.*)|*.*"));
    // The order matters: a cancelled dialog returns before anything is saved, and a failed save
    // leaves the old file open.
    if (chosen.isEmpty() || !page::savePendingEdits(window))
        return;
    state.db.close();
    clearNoteView(window);
    // loadOutline() is given the state and no path, so the new path has to be set before the load.
    makeCurrent(window, chosen);
    loadCurrentOutline(window);
}

bool disconnectDatabase(MainWindow &window)
{
    AppState &state = window.state();
    if (!window.prompts().message(QStringLiteral("Disconnect"), QStringLiteral("Close Database and Disconnect ?"),
                                  Prompts::Buttons::YesNo))
        return false;
    if (!page::savePendingEdits(window))
        return false;
    state.db.close();
    clearNoteView(window);
    window.titleBanner()->clear();
    return true;
}

void openRecentFile(MainWindow &window, int entry)
{
    AppState &state = window.state();
    // Entries count from 1: entry 1 is recentFiles[0], and with four files 0 and 5 are both
    // ignored.
    if (entry < 1 || entry > int(state.recentFiles.size()))
        return;
    // The answer only decides whether the banner is emptied too; the chosen file opens either way.
    disconnectDatabase(window);
    const QString path = state.recentFiles[size_t(entry - 1)];
    // After a No to the disconnect question nothing has been saved yet, so the edits are stored
    // here before the page is emptied.
    if (path.isEmpty() || !page::savePendingEdits(window))
        return;
    state.db.close();
    clearNoteView(window);
    makeCurrent(window, path);
    loadCurrentOutline(window);
}

void createBackup(MainWindow &window)
{
    AppState &state = window.state();
    // The copy holds what the page shows.
    if (!page::savePendingEdits(window))
        return;
    // The proposal lies beside the current file: "/data/notes.db" gives "/data/notes_", the minute
    // stamp and ".sqlite".
    const QString proposal = backupName(state.currentDatabasePath, state.clock->now());
    state.db.close();
    const QString name = window.prompts().askText(QStringLiteral("Create Backup"), QStringLiteral("New Name ?"),
                                                  proposal);
    if (name.isEmpty())
        return;
    if (copyFile(state.currentDatabasePath, name))
        window.prompts().message(QStringLiteral("OK"), QStringLiteral("Backup Created: \r\n") + name,
                                 Prompts::Buttons::Ok);
    else
        window.prompts().message(QStringLiteral("Errr"), QStringLiteral("Can't Save: \r\n") + name,
                                 Prompts::Buttons::Ok);
}

} // namespace store
