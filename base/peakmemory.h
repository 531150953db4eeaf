#pragma once

// The process's peak resident memory in MiB since it started or since the last reset; 0 where the system
// does not tell it.
namespace base {

double peakMemoryMb();
// Starts the peak anew from what is resident now (where the system allows it).
void resetPeakMemory();

} // namespace base
