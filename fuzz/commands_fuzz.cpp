// libFuzzer target: sequences of commands on the document, decoded from the bytes.
#include "tests/support/checks.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string fault = triqcheck::RunCommandBytes({data, size});
    if (!fault.empty()) {
        std::fprintf(stderr, "document fault: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
