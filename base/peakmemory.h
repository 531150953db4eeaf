#pragma once

// The process's peak resident memory in MiB since it started or since the last reset; 0 where the system
// does not tell it.
namespace base {

double peakMemoryMb();
// Starts the peak anew from what is resident now (where the system allows it).
void resetPeakMemory();
// Gives the memory freed since back to the system, where the allocator keeps it otherwise (the GNU C library
// keeps the freed middle of its heap): after a big read whose passing copies were freed.
void giveBackFreedMemory();

} // namespace base
