#include "page/openglsharing.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOpenGLContext>

// The toolkit's own hook for its shared context (exported by Qt GUI, declared only in its private headers).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace page {

bool drawsWithOpenGL()
{
    static const bool draws = [] {
        const QString platform = QGuiApplication::platformName();
        if (platform != u"xcb" && !platform.startsWith(u"wayland") && platform != u"windows" && platform != u"cocoa")
            return false;
        QOpenGLContext context;
        return context.create();
    }();
    return draws;
}

namespace {
QOpenGLContext *sharedContext = nullptr;

// Goes with the application's own teardown, while the window system is still there.
void dropSharedContext()
{
    qt_gl_set_global_share_context(nullptr);
    delete sharedContext;
    sharedContext = nullptr;
}
} // namespace

void shareOpenGLContexts()
{
    if (QOpenGLContext::globalShareContext())
        return;
    // Set even where it cannot be made (no OpenGL, an offscreen platform), as the toolkit does: the engine
    // reads the format of whatever context is set.
    sharedContext = new QOpenGLContext;
    sharedContext->create();
    // The attribute itself is not set: the toolkit reads it only as the application starts (and warns when it
    // is set later); the web engine and the window's composition use the context set here.
    qt_gl_set_global_share_context(sharedContext);
    qAddPostRoutine(dropSharedContext);
}

} // namespace page
