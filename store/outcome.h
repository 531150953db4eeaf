#pragma once

#include "store/notefile.h"

#include <QString>

namespace store {

// The outcome of a command that ran statements: whether they all ran, and whether any was tried.
struct StatementOutcome
{
    bool tried = false;
    bool ok = false;
    // None was tried because another file took the loaded one's place.
    bool fileReplaced = false;
};

// What the first status field shows after a command's statements: empty when none was tried, unless the
// file changed on disk.
inline QString statementStatus(const StatementOutcome &outcome)
{
    if (outcome.tried)
        return statementStatus(outcome.ok);
    return outcome.fileReplaced ? updateError() + u' ' + fileChangedText() : QString();
}

} // namespace store
