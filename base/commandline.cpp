/*
 * Turns the argument list into one CommandLine value and leaves printing and exiting to the
 * caller. The checks run in a fixed order, and the first that matches decides: a parse error,
 * help, version, too many files, then a single file. With no arguments beyond the program name the
 * result stays at its defaults, a plain run with no file.
 */
#include "base/commandline.h"

#include "base/settings.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace base {

CommandLine readCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(ProductName +
                                     QStringLiteral(" SQL: notes kept as an outline in one SQLite file."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("The note file to open instead of the last one."),
                                 QStringLiteral("[file]"));
    CommandLine line;
    // parse() reports failure by its return value, where process() would print the message and end
    // the program itself.
    if (!parser.parse(arguments)) {
        line.kind = CommandLine::Kind::Error;
        line.text = parser.errorText();
        line.understood = false;
    } else if (parser.isSet(help)) {
        line.kind = CommandLine::Kind::Help;
        // Without an application object the parser cannot name the program.
        line.text =
            parser.helpText().replace(QStringLiteral("<executable_name>"), QFileInfo(arguments.value(0)).fileName());
    } else if (parser.isSet(version)) {
        line.kind = CommandLine::Kind::Version;
        line.text = ProductName + QStringLiteral(" SQL ") + ProductVersion + u'\n';
    } else if (parser.positionalArguments().size() > 1) {
        // Here understood stays true, since the options themselves were parsed; only an unparsable
        // line clears it.
        line.kind = CommandLine::Kind::Error;
        line.text = QStringLiteral("Give at most one note file.");
    } else if (!parser.positionalArguments().isEmpty()) {
        // A relative name is resolved against the current directory at this moment, so a later
        // change of directory does not alter which file is meant.
        line.file = QDir::toNativeSeparators(
            QFileInfo(fileNotResource(parser.positionalArguments().first())).absoluteFilePath());
    }
    return line;
}

} // namespace base
