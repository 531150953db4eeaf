#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

// The browser engine behind the HTML view. It lives in a module of its own that is loaded the first time
// an HTML note is shown: the engine's libraries are large, and a session that shows no HTML note never
// maps them. Only this interface crosses between the program and the module.
class Browser
{
public:
    struct Events
    {
        // A main-frame navigation the page began by itself or was told to make (links, typed addresses,
        // redirects), other than showing a note, a back step or a reload.
        std::function<void(const QUrl &url, bool replace)> navigationRequested;
        std::function<void()> loadStarted;
        std::function<void(bool ok)> loadFinished;
        // The process that draws the pages ended unasked (it crashed or was killed): the view stays blank
        // until something is loaded again.
        std::function<void()> rendererEnded;
    };

    virtual ~Browser() = default;
    // The widget that shows the pages; owned by the parent given to the maker.
    virtual QWidget *widget() = 0;
    // The note served from memory at the noteScheme address whose path is the key, in place of the one
    // served before.
    virtual void serve(const QString &key, const QByteArray &html) = 0;
    virtual void load(const QUrl &url) = 0;
    virtual void stop() = 0;
    // The engine's own find in the page shown: every match marked, the next (or the previous) one brought into
    // sight; empty text takes the marks away.
    virtual void find(const QString &text, bool backward) = 0;

    static constexpr const char *noteScheme = "quillory-note";
};

// The module's one entry point, looked up by this name.
using BrowserMaker = Browser *(*)(QWidget *parent, Browser::Events events);
inline constexpr const char *browserMakerName = "quillory_makeBrowser";
