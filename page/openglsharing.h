#pragma once

// The web view draws through OpenGL and its pictures are composed into the window by the window's own
// OpenGL context, so both must share one context made before either. Making an OpenGL context costs the
// start of a window a great deal (under a software renderer: about 60 MB and a tenth of a second), so it
// is made only when a window is to hold a web view, never at start-up for a file without HTML notes.
namespace page {

// Whether the window system composes widgets through OpenGL, as the web view does: the desktop platforms,
// where an OpenGL context can really be made. Platforms without it (offscreen, minimal, VNC), and desktops
// whose OpenGL is switched off or broken, cannot hold an OpenGL widget at all (the program would crash).
// Asked once; the first answer makes and drops a context.
bool drawsWithOpenGL();

// Makes the context that every later OpenGL context shares (what the toolkit's AA_ShareOpenGLContexts makes
// at once when set before the application starts), once.
void shareOpenGLContexts();

} // namespace page
