// libFuzzer target: the recovery file's decoder and the restore of what it decodes.
#include "tests/support/checks.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string fault = triqcheck::CheckRecoveryBytes({data, size});
    if (!fault.empty()) {
        std::fprintf(stderr, "recovery fault: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
