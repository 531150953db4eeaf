#pragma once

#include "store/notebook.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

// The notebook's work while the window is idle: the order stored a part at a time, another writer's commits
// noticed (the file and its folder watched, so a file renamed over the path is seen as well, and a look every
// few seconds where the watch sees nothing, as on some network file systems) and read on a thread of their
// own. It owns the timers and the reads; the window tells it when it may act and takes in what it announces.
namespace store {

class BackgroundWork : public QObject
{
    Q_OBJECT

public:
    // What the work asks of the window.
    class Window
    {
    public:
        virtual ~Window() = default;
        // No dialog, menu, drag or long work holds positions of the outline, and the quit has not begun.
        virtual bool idle() const = 0;
        virtual bool quitting() const = 0;
        // The selected note, which a read keeps.
        virtual int selection() const = 0;
        // The outline is about to be read anew: the page puts in all of its text first.
        virtual void beforeReading() = 0;
    };

    // lookMs: how often to look for another writer's commits, 0 for never (nor are the file and its folder
    // watched then: the window looks when it is told).
    BackgroundWork(Notebook &book, Window &window, int lookMs, QObject *parent = nullptr);
    ~BackgroundWork() override;

    // The order is left to store, a part at a time while the window is idle.
    void storeOrderLater();
    // Looks for another writer's commits now and reads them in on the window's time.
    void lookNow();
    // Looks for them and reads them on a thread of their own (a read of the window's time where that cannot be).
    void readInBackground();

signals:
    // The outline was read anew after another writer's commits.
    void readAnew(const store::ReloadOutcome &outcome);
    // A part of the order could not be stored (the engine's words say why: a full disk, a lock held elsewhere);
    // the file is as it was, and the part is tried again a while later.
    void orderNotStored(const QString &why);

private:
    void storeOrderPart();
    // Takes a file renamed over the path as the other machine's version (Notebook::followFileAtPath); false when the
    // path holds the loaded file.
    bool followFileAtPath();
    void takeRead();
    void watchPath();
    // A write of the notebook read another writer's commits in first: the window is told once the write is over.
    void noteCaughtUp(const ReloadOutcome &outcome);
    void tellCaughtUp();

    Notebook &m_book;
    Window &m_window;
    QTimer m_orderTimer;
    QTimer m_lookTimer;
    // Runs when a watched file or folder changed, so a burst of changes is one look.
    QTimer m_watchTimer;
    QFileSystemWatcher m_watcher;
    QString m_watchedPath;
    quint32 m_caughtUpSelection = 0;
    ReloadOutcome m_caughtUpPage;
    bool m_caughtUpPending = false;
};

} // namespace store
