#pragma once

#include "base/modules.h"

#include <QApplication>
#include <QTest>

// QTEST_MAIN for tests that may show an HTML note: the browser engine is loaded from the build. The web
// view's shared OpenGL context is made by the program itself, as in the program's own start.
#define QUILLORY_GUI_TEST_MAIN(TestObject)                                                                             \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        QApplication app(argc, argv);                                                                                  \
        base::moduleFolders().prepend(QStringLiteral(QUILLORY_BUILD_FOLDER));                                          \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
