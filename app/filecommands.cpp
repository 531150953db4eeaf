// The main window's handlers of the commands that make, open, close and copy note files, and of the
// version check and the links.
#include "app/mainwindow.h"

#include "app/desktop.h"
#include "base/defaults.h"
#include "base/notetext.h"
#include "page/prompts.h"
#include "outline/outlineview.h"
#include "page/openglsharing.h"
#include "store/filenames.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QOpenGLWidget>

void MainWindow::clearNoteView()
{
    notebook().clear();
    m_page->clear();
    // The fields that describe the shown note: no note is shown now.
    for (int field = 1; field <= 4; ++field)
        showStatus(field, {});
}

bool MainWindow::takeFileLock()
{
    const store::OpenFileLock::Outcome taken = m_fileLock.take(notebook().path());
    if (taken.result == store::OpenFileLock::Result::Failed) {
        showStatus(1, tr("Not locked"),
                   tr("The note file could not be locked: another window of the program opening it would not be "
                      "asked."));
        return true;
    }
    if (taken.result != store::OpenFileLock::Result::HeldElsewhere)
        return true;
    if (m_prompts.message(tr("Open Note File"),
                          tr("This note file is open in another window of the program (process ID %1). Open it here "
                             "too? Both windows then write into it.")
                              .arg(taken.holder),
                          Prompts::Buttons::YesNoDefaultNo, Prompts::Icon::Warning))
        return true;
    showStatus(1, tr("Not opened: open elsewhere"), tr("Not opened: the note file is open in another window."));
    return false;
}

void MainWindow::offerConflictCopies()
{
    for (const QString &copy : store::conflictCopiesOf(notebook().path())) {
        const std::optional<store::Notebook::MergeOutcome> planned =
            notebook().mergeCopy(copy, m_state.clock->now(), true);
        if (!planned || planned->changes + planned->additions + planned->removals == 0)
            continue;
        const QString name = QFileInfo(copy).fileName();
        const QString question =
            tr("A sync tool (%1) left a conflicting copy of this note file beside it, from another machine:\r\n%2"
               "\r\n\r\nMerged into place, note by note, it changes %3 notes, brings %4 notes and deletes %5 that this "
               "file holds as the other machine last had them. Merge it? Ctrl+Z takes the merge back; the copy is then "
               "moved into the program's folder, so the sync tool does not bring it back.")
                .arg(store::syncToolOf(copy, notebook().path()), name, QString::number(planned->changes),
                     QString::number(planned->additions), QString::number(planned->removals));
        if (!m_prompts.message(tr("Conflicting copy"), question, Prompts::Buttons::YesNo, Prompts::Icon::Information))
            continue;
        const std::optional<store::Notebook::MergeOutcome> merged =
            notebook().mergeCopy(copy, m_state.clock->now(), false);
        if (!merged || !merged->ok) {
            showStatus(1, store::updateError());
            continue;
        }
        const QString kept = store::putAsideMergedCopy(copy, m_state.recoveryFolder);
        showStatus(
            1, tr("%1 notes merged from %2").arg(QString::number(merged->changed.size() + merged->added.size()), name),
            tr("Merged from %1 (now kept in %2).\nChanged: %3\nAdded: %4")
                .arg(name, kept.isEmpty() ? copy : kept,
                     QStringList(merged->changed.begin(), merged->changed.end()).join(QStringLiteral(", ")),
                     QStringList(merged->added.begin(), merged->added.end()).join(QStringLiteral(", "))));
    }
}

store::LoadResult MainWindow::loadCurrentOutline()
{
    if (!takeFileLock()) {
        notebook().clear();
        return store::LoadResult::NotLoaded;
    }
    const store::LoadResult loaded = notebook().load();
    if (loaded == store::LoadResult::Loaded)
        prepareForHtmlNotes();
    if (loaded == store::LoadResult::Loaded)
        offerConflictCopies();
    if (loaded == store::LoadResult::Loaded && notebook().oddIds() > 0) {
        m_prompts.message(tr("IDs that are no numbers"),
                          tr("%1 notes of this file have an ID that is no whole number. The file is opened read-only: "
                             "a save could not find their rows.")
                              .arg(notebook().oddIds()),
                          Prompts::Buttons::Ok, Prompts::Icon::Warning);
        showStatus(1, tr("Read-only: odd IDs"),
                   tr("Read-only: notes of this file have IDs that are no whole numbers."));
    } else if (loaded == store::LoadResult::Loaded && notebook().isReadOnly()) {
        QStringList ids;
        for (const qint64 id : notebook().repeatedIds())
            ids << QString::number(id);
        m_prompts.message(tr("Repeated IDs"),
                          tr("Notes of this file share their ID with another note (ID %1). The file is opened "
                             "read-only: a save would write into every note with the same ID.")
                              .arg(ids.mid(0, 20).join(QStringLiteral(", ")) +
                                   (ids.size() > 20 ? QStringLiteral(", ...") : QString())),
                          Prompts::Buttons::Ok, Prompts::Icon::Warning);
        showStatus(1, tr("Read-only: repeated IDs"), tr("Read-only: notes of this file share their IDs."));
    }
    if (loaded == store::LoadResult::Loaded && notebook().heldLevels() > 0) {
        m_prompts.message(tr("Attention"),
                          tr("%1 notes are nested deeper than %2 levels. They are shown at level %2; the file keeps "
                             "their levels until you move them.")
                              .arg(notebook().heldLevels())
                              .arg(OutlineModel::maxLevel),
                          Prompts::Buttons::Ok);
    }
    if (loaded == store::LoadResult::NotLoaded && QFileInfo(notebook().path()).size() > 0) {
        // A file is there but cannot be read as a note file: nothing is written into it, and the user is told why.
        showStatus(1, tr("The note file cannot be read"),
                   tr("The note file cannot be read: %1").arg(notebook().path()));
        m_prompts.message(
            tr("Damaged Note File"),
            tr("The note file cannot be read; it may be damaged. Nothing was written into it.\r\n%1\r\n%2")
                .arg(notebook().path(), notebook().lastError()),
            Prompts::Buttons::Ok, Prompts::Icon::Warning);
    }
    if (loaded != store::LoadResult::NoFile)
        return loaded;
    showStatus(1, tr("No DataBase"));
    if (m_prompts.message(tr("There is No current DataBase"), tr("Do you want to Create New Empty DataBase ?"),
                          Prompts::Buttons::YesNo))
        newDatabase();
    return loaded;
}

void MainWindow::prepareForHtmlNotes()
{
    if (m_openGLSurface)
        return;
    if (!notebook().readHtml() || !page::drawsWithOpenGL())
        return;
    // The web view draws through OpenGL. A hidden OpenGL widget gives the window the kind of surface the
    // view needs before the first HTML note shows, so that note does not make the desktop window anew (a
    // flicker, and a new window ID); the browser engine still starts only then. At start-up this comes
    // before the window's first paint.
    page::shareOpenGLContexts();
    m_openGLSurface = new QOpenGLWidget(m_central);
    m_openGLSurface->setObjectName(QStringLiteral("OpenGLSurface"));
    m_openGLSurface->hide();
}

void MainWindow::newDatabase()
{
    const QString chosen = m_prompts.saveFileName(tr("Fichier SQLite|*.sqlite;*.db*|Tous|*.*"));
    if (chosen.isEmpty())
        return;
    const QString path = store::newDatabaseName(chosen);
    if (!m_page->savePendingEdits())
        return;
    clearNoteView();
    auto showError = [this](const QString &text) { m_prompts.message(tr("Error"), text, Prompts::Buttons::Ok); };
    using NewFile = store::Notebook::NewFile;
    switch (notebook().createNoteFile(path)) {
    case NewFile::Exists: showError(tr("File with this name exist")); return;
    case NewFile::CannotCreate: showError(tr("Can't create Database initial file")); return;
    case NewFile::CannotOpen: showError(tr("File created, but can't open DB for create structure")); break;
    case NewFile::Created: showStatus(1, tr("OK. Database Created. Add new Notes")); break;
    }
    m_fileLock.take(notebook().path());
    updateWindowTitle();
}

void MainWindow::openFile(const QString &path)
{
    // Making another file current empties the outline and the page's binding.
    notebook().setPath(path);
    m_page->clear();
    updateWindowTitle();
    loadCurrentOutline();
    offerRecoveredText();
}

void MainWindow::openDatabaseFile()
{
    const QString chosen =
        m_prompts.openFileName(tr("SQLite DB (*.sqlite, *.db, *.db3)|*.sqlite;*.db;*.db3|All Files (*.*)|*.*"));
    if (chosen.isEmpty() || !m_page->savePendingEdits())
        return;
    openFile(chosen);
}

bool MainWindow::disconnectDatabase()
{
    if (!m_prompts.message(tr("Disconnect"), tr("Close Database and Disconnect ?"), Prompts::Buttons::YesNo))
        return false;
    if (!m_page->savePendingEdits())
        return false;
    notebook().closeFile();
    clearNoteView();
    m_banner->clear();
    m_fileLock.release();
    return true;
}

void MainWindow::openRecentFile(int entry)
{
    if (entry < 1 || entry > int(m_state.recentFiles.size()))
        return;
    // The answer only decides whether the banner is emptied too; the chosen file opens either way.
    disconnectDatabase();
    const QString path = m_state.recentFiles[size_t(entry - 1)];
    if (path.isEmpty() || !m_page->savePendingEdits())
        return;
    openFile(path);
}

void MainWindow::createBackup()
{
    // The copy holds what the page shows.
    if (!m_page->savePendingEdits())
        return;
    store::Notebook &book = notebook();
    const QString proposal = store::backupName(book.path(), m_state.clock->now());
    book.closeFile();
    const QString name = m_prompts.askText(tr("Create Backup"), tr("New Name ?"), proposal);
    if (name.isEmpty())
        return;
    if (store::backupNoteFile(book.path(), name))
        m_prompts.message(tr("OK"), tr("Backup Created: \r\n%1").arg(name), Prompts::Buttons::Ok);
    else
        m_prompts.message(tr("Errr"), tr("Can't Save: \r\n%1").arg(name), Prompts::Buttons::Ok);
}

void MainWindow::checkVersion(online::CheckMode mode)
{
    if (mode == online::CheckMode::OnDemand)
        m_state.settings.checkVersionDay = base::NeverCheckedDay;
    const QDateTime now = m_state.clock->now();
    if (!online::checkDue(mode, m_state.settings.checkVersionDay, now)) {
        emit versionCheckFinished();
        return;
    }
    // The request runs on its own thread; the window goes on answering, and the question shows
    // once the answer is there.
    m_versionCheck = std::make_unique<online::PendingCheck>(
        online::versionAddress(m_state.siteAddress), m_state.checkTimeoutMs, this,
        [this, now](const online::HttpAnswer &answer) { answerVersionCheck(answer, now); });
}

void MainWindow::answerVersionCheck(const online::HttpAnswer &answer, const QDateTime &now)
{
    m_versionCheck.reset();
    if (m_state.quitting)
        return;
    bool yes = false;
    if (!answer.ok) {
        // No HTTP answer at all: nothing is known about a new version, so nothing is offered. OK counts as
        // No does, so a machine without the network shows this at most once a day.
        m_prompts.message(base::ProductName + QStringLiteral(" v") + base::ProductVersion,
                          tr("The version check failed: %1").arg(answer.error), Prompts::Buttons::Ok,
                          Prompts::Icon::Warning);
    } else {
        yes = m_prompts.message(base::ProductName + QStringLiteral(" v") + base::ProductVersion,
                                online::checkMessage(online::answerText(answer), base::ProductVersion),
                                Prompts::Buttons::YesNo, Prompts::Icon::Information);
    }
    if (yes) {
        openLink(m_state.siteAddress);
    } else {
        // A read-only settings file keeps its values; the check then runs again at the next start.
        base::writeVersionCheckDay(m_state.settingsFilePath, base::dayStamp(now));
    }
    emit versionCheckFinished();
}

void MainWindow::openLink(const QString &address)
{
    // Failures of the desktop to open it are not reported.
    m_desktop.openUrl(QUrl(address, QUrl::TolerantMode));
}

void MainWindow::offerRecoveredText()
{
    const QString file = store::recoveryFilePath(m_state.recoveryFolder, notebook().path());
    const std::optional<store::RecoveryCopy> copy = store::readRecoveryCopy(file);
    if (!copy || notebook().path().isEmpty())
        return;
    const QString question = tr("Text typed into the note \"%1\" on %2 was not saved.\r\n\r\nPut it back on the page ?")
                                 .arg(copy->title, copy->time.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")));
    const std::optional<bool> answer = m_prompts.question(tr("Recovered text"), question);
    // Only No throws the text away; a dismissed question keeps it to be asked again at the next opening.
    if (!answer)
        return;
    if (!*answer) {
        QFile::remove(file);
        return;
    }
    const int position = notebook().noteForRecoveredText(*copy, *m_page);
    if (position < 0)
        return;
    m_outline->setSelection(position);
    showSelectedNote();
    if (notebook().pagePosition() != position)
        return;
    showEditorPanel(true);
    m_page->restoreText(copy->text);
}

void MainWindow::saveForSessionEnd()
{
    store::Notebook &book = notebook();
    if (book.isModified())
        m_page->save(true);
    // Edits that cannot be stored are not asked about (the quit goes on); their recovery copy stays and
    // offers them back at the next start.
    if (book.isModified())
        m_page->keepRecoveryCopyNow();
    m_recovery->finish();
    book.storeOrder(m_outline->selection());
    book.closeFile();
}
