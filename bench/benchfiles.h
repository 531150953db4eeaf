#pragma once

#include <QString>

// Generated note files for the benchmarks, cached between runs.
namespace benchfiles {

// The folder the generated files are kept in (outside the source tree).
QString cacheDir();
// Path of a note file with that many notes, generated when it is not cached yet.
QString noteFile(int notes);

} // namespace benchfiles
