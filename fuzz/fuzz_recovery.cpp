// A recovery copy as a crash, a full disk or another program may have left it: read, and written back.
#include "fuzzinput.h"
#include "store/recovery.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzzinput::write(QStringLiteral("recovery-fuzz.bin"), fuzzinput::bytes(data, size));
    if (const std::optional<store::RecoveryCopy> copy = store::readRecoveryCopy(path)) {
        const QString again = QDir(fuzzinput::folder().path()).filePath(QStringLiteral("again.bin"));
        if (!store::writeRecoveryCopy(again, *copy) || !store::readRecoveryCopy(again))
            __builtin_trap();
    }
    return 0;
}
