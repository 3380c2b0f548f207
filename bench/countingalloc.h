#pragma once
// Every heap allocation of the process, counted: the benchmark binary replaces malloc and its
// relatives, so what Qt and the standard library allocate is counted too.

#include <cstdint>

namespace heap {
// Bytes allocated and not yet freed, by usable block size.
std::int64_t Live();
// Starts a new peak from what is live now.
void ResetPeak();
// The most that was live since the last ResetPeak.
std::int64_t Peak();
}  // namespace heap
