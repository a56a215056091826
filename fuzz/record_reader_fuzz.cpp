// libFuzzer target: the record reader on arbitrary bytes.
#include "tests/support/checks.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string fault = triqcheck::CheckRecordBytes({data, size});
    if (!fault.empty()) {
        std::fprintf(stderr, "record reader fault: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
