// The main window's handlers of the export and import commands: ask the user, run the core's work under a
// progress dialog, paint the outcome.
#include "app/mainwindow.h"

#include "resources/imagecatalogue.h"

#include "page/prompts.h"
#include "exchange/exportnotes.h"
#include "exchange/importnotes.h"
#include "outline/outlineview.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProgressDialog>

namespace {

// A progress dialog over the window while long work runs: shown once the work takes 0.4 s, modal to the
// window, with Cancel. Until it shows, the window still repaints but takes no input.
class WorkProgress
{
public:
    WorkProgress(QWidget *window, const QString &label, bool &busy)
        : m_dialog(label, QCoreApplication::translate("MainWindow", "Cancel"), 0, 0, window), m_busy(busy)
    {
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setMinimumDuration(400);
        m_dialog.setAutoClose(false);
        m_dialog.setAutoReset(false);
        m_busy = true;
    }
    ~WorkProgress() { m_busy = false; }
    WorkProgress(const WorkProgress &) = delete;
    WorkProgress &operator=(const WorkProgress &) = delete;

    exchange::Progress progress()
    {
        // The function refers to this object and must not be called after it is gone. It returns
        // true to go on and false once Cancel was pressed; the work has to ask often enough to
        // stop in good time.
        return [this](qsizetype done, qsizetype total) {
            m_dialog.setMaximum(int(total));
            // With a total, 30 of 120 sets the value 30. With a total of 0 the count is not used:
            // the value goes up by one at each call, which keeps the busy indicator moving.
            m_dialog.setValue(int(total > 0 ? done : m_dialog.value() + 1));
            // Once shown, the modal dialog handles events inside setValue(), which is how a click
            // on Cancel gets through. Before that, the window is kept painted here, with input
            // held back so that no other command starts in the middle of the work.
            if (!m_dialog.isVisible())
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return !m_dialog.wasCanceled();
        };
    }

private:
    QProgressDialog m_dialog;
    bool &m_busy;
};

// The path as chosen, with the ending added when it has none.
QString withEnding(const QString &path, const QString &ending)
{
    // Whatever ending is there counts: with "html", "trip" becomes "trip.html" while "trip.htm"
    // stays as it is.
    return QFileInfo(path).suffix().isEmpty() ? path + u'.' + ending : path;
}

} // namespace

std::optional<int> MainWindow::exportRoot()
{
    // The files hold what the note file holds: the page's typing and another writer's changes included.
    if (!m_page->savePendingEdits())
        return std::nullopt;
    lookForOtherWriters();
    const int selected = m_outline->selection();
    if (selected < 0)
        return -1;
    const bool branch =
        m_prompts.message(tr("Export"),
                          tr("Export the selected note \"%1\" with its sub-notes? No exports the whole outline.")
                              .arg(notebook().model().text(selected)),
                          Prompts::Buttons::YesNo);
    return branch ? selected : -1;
}

void MainWindow::exportToFolder()
{
    const std::optional<int> root = exportRoot();
    if (!root)
        return;
    const QString target = m_prompts.saveFileName(tr("Folder|*"));
    if (target.isEmpty())
        return;
    const std::vector<store::NewNote> notes = exchange::notesOf(notebook(), *root);
    runExport(notes.size(), target, [&](const exchange::Progress &progress, QString &error) {
        return exchange::exportToFolders(notes, target, progress, &error);
    });
}

void MainWindow::exportToPage(bool pdf)
{
    const std::optional<int> root = exportRoot();
    if (!root)
        return;
    const QString chosen = m_prompts.saveFileName(pdf ? tr("PDF|*.pdf") : tr("HTML page|*.html"));
    if (chosen.isEmpty())
        return;
    const QString path = withEnding(chosen, pdf ? QStringLiteral("pdf") : QStringLiteral("html"));
    const std::vector<store::NewNote> notes = exchange::notesOf(notebook(), *root);
    // The page is headed by the exported note, or by the note file.
    const QString heading =
        *root >= 0 ? notebook().model().text(*root) : QFileInfo(notebook().path()).completeBaseName();
    // The pictures the outline shows beside the titles.
    const exchange::NoteIcons icons = [this](int number) {
        return number > 0 ? m_catalogue.noteIcon(number) : m_catalogue.image(Image::DefaultNote);
    };
    runExport(notes.size(), path, [&](const exchange::Progress &progress, QString &error) {
        error = path;
        return pdf ? exchange::exportToPdf(notes, heading, path, progress, &error, icons)
                   : exchange::exportToHtml(notes, heading, path, progress, icons);
    });
}

void MainWindow::runExport(size_t count, const QString &target,
                           const std::function<exchange::Written(const exchange::Progress &, QString &)> &work)
{
    QString error;
    exchange::Written written;
    {
        WorkProgress progress(this, tr("Exporting notes..."), m_busy);
        written = work(progress.progress(), error);
    }
    switch (written) {
    case exchange::Written::Done:
        showStatus(1, tr("%1 notes exported").arg(count),
                   tr("%1 notes exported to %2").arg(QString::number(count), target));
        break;
    case exchange::Written::Cancelled:
        showStatus(1, tr("Export cancelled"), tr("Export cancelled: nothing was written."));
        break;
    case exchange::Written::Failed:
        m_prompts.message(tr("Export"), tr("The notes could not be exported:\r\n%1").arg(error), Prompts::Buttons::Ok,
                          Prompts::Icon::Warning);
        break;
    }
}

void MainWindow::importFolder()
{
    if (!m_page->savePendingEdits())
        return;
    const QString folder = m_prompts.folderName(tr("Import Folder"));
    if (folder.isEmpty())
        return;
    // The notes go under the note selected now, wherever it is once the files are read.
    const int selected = m_outline->selection();
    const quint32 under = selected >= 0 ? notebook().note(selected).serial : 0;
    exchange::ImportedNotes read;
    {
        WorkProgress work(this, tr("Reading notes..."), m_busy);
        read = exchange::readFolder(folder, work.progress());
    }
    if (read.cancelled) {
        showStatus(1, tr("Import cancelled"), tr("Import cancelled: nothing was added."));
        return;
    }
    if (!read.error.isEmpty()) {
        m_prompts.message(tr("Import"), tr("The folder could not be imported:\r\n%1").arg(read.error),
                          Prompts::Buttons::Ok, Prompts::Icon::Warning);
        return;
    }
    // What the walk left out is named, whether or not anything came in.
    const auto tellLeftOut = [&] {
        if (!read.leftOut.isEmpty())
            m_prompts.message(tr("Import"),
                              tr("These were left out:\r\n%1").arg(read.leftOut.join(QStringLiteral("\r\n"))),
                              Prompts::Buttons::Ok, Prompts::Icon::Information);
    };
    if (read.notes.empty()) {
        showStatus(1, tr("No notes in the folder"), tr("No notes in %1").arg(folder));
        tellLeftOut();
        return;
    }
    const int first =
        notebook().insertNotes(under ? notebook().positionOfSerial(under) : -1, read.notes, m_state.clock->now());
    if (first < 0) {
        showStatus(1, store::updateError());
        m_prompts.message(tr("Import"), tr("The note file took none of the notes; it is as it was."),
                          Prompts::Buttons::Ok, Prompts::Icon::Warning);
        return;
    }
    goToNote(first);
    showStatus(1, tr("%1 notes imported").arg(read.notes.size()),
               tr("%1 notes imported from %2").arg(QString::number(read.notes.size()), folder));
    if (!read.latin1Files.isEmpty())
        m_prompts.message(tr("Import"),
                          tr("These files were not UTF-8 and were read as Latin-1:\r\n%1")
                              .arg(read.latin1Files.join(QStringLiteral("\r\n"))),
                          Prompts::Buttons::Ok, Prompts::Icon::Information);
    tellLeftOut();
}
