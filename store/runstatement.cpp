/*
 * Opens the current note file if none is open, and takes only a result of 1 from update() as
 * success.
 */
#include "store/runstatement.h"

#include "app/appstate.h"

namespace store {

bool runStatement(AppState &state, const QString &statement)
{
    if (!state.db.isOpen())
        state.db.open(state.currentDatabasePath);
    const bool ok = state.db.update(statement) == 1;
    state.db.finishQuery();
    state.showStatus(1, ok ? updateOk : updateError);
    return ok;
}

} // namespace store
