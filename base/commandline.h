#pragma once

#include <QString>
#include <QStringList>

// The program's arguments: at most one note file to open, or a request for the help or the version.
namespace base {

struct CommandLine
{
    enum class Kind { Run, Help, Version, Error };
    Kind kind = Kind::Run;
    // Run: the note file to open instead of the last one, empty for none. Otherwise the text to print.
    QString file;
    QString text;
    // False when an option was not known; before the toolkit took its own options, that may be one of them.
    bool understood = true;
};

CommandLine readCommandLine(const QStringList &arguments);

} // namespace base
