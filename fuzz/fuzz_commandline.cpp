// The program's command line: the input's arguments cut at NUL bytes.
#include "base/commandline.h"
#include "fuzzinput.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QStringList arguments{QStringLiteral("quillory")};
    for (const QByteArray &argument : fuzzinput::bytes(data, size).split('\0'))
        arguments << QString::fromLocal8Bit(argument);
    base::readCommandLine(arguments);
    return 0;
}
