#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// What the fuzz targets share: the input as bytes, cut in two where asked, and a private folder for the
// files a parser reads from disk.
namespace fuzzinput {

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The input cut at its first NUL byte (or kept whole, with nothing after it).
inline std::pair<QByteArray, QByteArray> split(const QByteArray &input)
{
    const qsizetype cut = input.indexOf('\0');
    if (cut < 0)
        return {input, {}};
    return {input.left(cut), input.mid(cut + 1)};
}

// One folder for the whole run, emptied by its owner between inputs.
inline QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

inline QString write(const QString &name, const QByteArray &content)
{
    const QString path = QDir(folder().path()).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
    return path;
}

} // namespace fuzzinput
