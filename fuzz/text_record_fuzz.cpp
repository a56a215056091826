// libFuzzer target: the reader of the record's text form on arbitrary bytes. A fault must be
// reported with its line; a text that is read must come back the same when written again, and
// through the .tqp file too (triqcheck::CheckTextRecordBytes).
#include "tests/support/checks.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string fault = triqcheck::CheckTextRecordBytes({data, size});
    if (!fault.empty()) {
        std::fprintf(stderr, "text record fault: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
