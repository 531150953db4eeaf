/*
 * Resolves functions in libraries that are loaded on first request, trying the folders in order
 * and remembering the outcome for the rest of the run. One lock covers both the search and the
 * table of outcomes, so threads asking for the same function wait for a single search.
 */
#include "base/modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <map>
#include <mutex>

namespace base {

QStringList &moduleFolders()
{
    // Built on the first call, which must come after the application object exists, since
    // applicationDirPath() depends on it.
    static QStringList folders{
        QCoreApplication::applicationDirPath(),
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(QUILLORY_MODULE_FOLDER))};
    return folders;
}

QFunctionPointer moduleFunction(const QString &module, const char *function, QString *error)
{
    static std::mutex mutex;
    // By module and function: the function, or the reasons it was not found.
    static std::map<std::pair<QString, QByteArray>, std::pair<QFunctionPointer, QString>> found;
    const std::lock_guard<std::mutex> lock(mutex);
    auto known = found.find({module, function});
    if (known == found.end()) {
        std::pair<QFunctionPointer, QString> result{nullptr, QString()};
        QStringList tried;
        for (const QString &folder : moduleFolders()) {
            QLibrary library(QDir(folder).filePath(module));
            // Kept loaded: what it makes may live as long as the program.
            library.setLoadHints(QLibrary::PreventUnloadHint);
            if ((result.first = library.resolve(function)))
                break;
            tried << library.errorString();
        }
        // A failure is stored too: later calls get its text, one line per folder tried, without
        // another search.
        if (!result.first)
            result.second = tried.join(u'\n');
        known = found.emplace(std::make_pair(module, QByteArray(function)), result).first;
    }
    if (!known->second.first && error)
        *error = known->second.second;
    return known->second.first;
}

} // namespace base
