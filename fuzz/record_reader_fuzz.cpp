// libFuzzer target: the record reader on arbitrary bytes.
#include "tests/support/checks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string fault = triqcheck::CheckRecordBytes({data, size});
    // Random bytes rarely carry the right CRC: the same input with it mended reaches the chunks.
    if (fault.empty()) {
        const std::vector<uint8_t> mended = triqcheck::WithBlockCheckMended({data, size});
        if (!std::equal(mended.begin(), mended.end(), data))
            fault = triqcheck::CheckRecordBytes({mended.data(), mended.size()});
    }
    if (!fault.empty()) {
        std::fprintf(stderr, "record reader fault: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
