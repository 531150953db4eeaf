#pragma once

#include <QString>
#include <QStringList>

// The program's loadable modules: parts whose libraries are large or seldom needed (the browser engine,
// the web transfer) are loaded the first time they are used, so a session that never needs them never
// maps their libraries.
namespace base {

// Where modules are looked for, first to last: the program's folder, then its private plug-in folder.
QStringList &moduleFolders();

// The named function of the module, which is loaded once and kept; nothing, and why in error, when the
// module or its function cannot be found. Safe to call from any thread.
QFunctionPointer moduleFunction(const QString &module, const char *function, QString *error = nullptr);

} // namespace base
