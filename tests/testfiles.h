#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Small helpers shared by the tests for making and reading files.
namespace testfiles {

inline QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// INI text written with "\n" line ends, turned into the file's CR LF form with the byte-order mark.
inline QByteArray ini(const QByteArray &text, bool withMark = true)
{
    QByteArray bytes(text);
    bytes.replace("\n", "\r\n");
    return withMark ? QByteArray("\xEF\xBB\xBF\r\n") + bytes : bytes;
}

} // namespace testfiles
