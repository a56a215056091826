// The memory a long run holds, measured the same way by every long run.
#pragma once

#include <cstddef>
#include <fstream>

#if defined(__SANITIZE_ADDRESS__)
#define TRIQ_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TRIQ_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef TRIQ_ADDRESS_SANITIZER
// From the sanitizer runtime (sanitizer/allocator_interface.h, which not every compiler ships).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace triqstress {

// The bytes the program holds on the heap. Under AddressSanitizer its allocator answers, as freed
// memory waits in its quarantine and the process's resident size says little.
inline size_t HeapBytes() {
#ifdef TRIQ_ADDRESS_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

// Resident memory of this process in KiB, from /proc/self/statm.
inline long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * 4;
}

} // namespace triqstress
