#pragma once

#include "base/modules.h"

#include <QApplication>
#include <QTest>

// QTEST_MAIN for tests that may show an HTML note: the web view needs shared GL contexts, set before the
// application object exists, and loads the browser engine from the build.
#define QUILLORY_GUI_TEST_MAIN(TestObject)                                                                             \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                                                    \
        QApplication app(argc, argv);                                                                                  \
        base::moduleFolders().prepend(QStringLiteral(QUILLORY_BUILD_FOLDER));                                          \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
