#pragma once

#include <QString>

// Generated note files for the benchmarks, cached between runs.
namespace benchfiles {

// The folder the generated files are kept in (outside the source tree).
QString cacheDir();
// Path of a note file with that many notes, generated when it is not cached yet: what users' files hold (colours,
// icons, 2 % HTML notes, some of them large, and a big note in 25 000); html false makes its HTML notes plain.
QString noteFile(int notes, bool html = true);

} // namespace benchfiles
