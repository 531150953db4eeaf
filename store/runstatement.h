#pragma once

#include <QString>

struct AppState;

namespace store {

inline const QString updateOk = QStringLiteral("UPDATE OK");
inline const QString updateError = QStringLiteral("UPDATE ERROR!");

// Runs a statement on the current note file, opening it when needed, and shows the outcome
// in the first status field. Returns true when the statement ran to completion.
bool runStatement(AppState &state, const QString &statement);

} // namespace store
