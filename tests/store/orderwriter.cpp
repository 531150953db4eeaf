// A program of the order test's own: it deletes a note high up in a note file, so the order is left to store a
// part at a time, then stores it a row a step, saying "step" after each, until the test kills it.
#include "store/notebook.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

namespace {
struct NoPage : store::PageEdits
{
    QString typedText() const override { return {}; }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    void editsSaved(const store::SaveOutcome &) override {}
    void editsDropped() override {}
};
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    store::Notebook notebook;
    notebook.setQuickOrderFrom(2);
    notebook.setPath(QString::fromLocal8Bit(argv[1]));
    if (notebook.load() != store::LoadResult::Loaded)
        return 1;
    NoPage page;
    if (!notebook.deleteNote(3, page).statements.ok || !notebook.orderPending())
        return 1;
    std::printf("deleted\n");
    std::fflush(stdout);
    while (notebook.orderPending()) {
        if (!notebook.storeOrderStep(1).ok)
            return 1;
        std::printf("step\n");
        std::fflush(stdout);
        QThread::msleep(20);
    }
    std::printf("done\n");
    std::fflush(stdout);
    // Waits to be killed, as a window would wait for its user.
    QThread::sleep(60);
    return 0;
}
