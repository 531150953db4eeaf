// A stored note text (any bytes another tool wrote) and an edit of it: the saved text must read back as the
// editor's text, every line break kept.
#include "base/notetext.h"
#include "fuzzinput.h"
#include "store/textarena.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto [storedBytes, editedBytes] = fuzzinput::split(fuzzinput::bytes(data, size));
    const QString stored = store::textFromUtf8(storedBytes);
    // The editor holds every line break as an LF.
    const QString edited = base::editorText(QString::fromUtf8(editedBytes));
    const QString merged = base::mergeEdits(stored, edited);
    if (base::editorText(merged) != edited)
        __builtin_trap();
    // Untouched, the stored text comes back byte for byte.
    if (base::mergeEdits(stored, base::editorText(stored)) != stored)
        __builtin_trap();
    return 0;
}
