// libFuzzer target: the reader of the record's text form on arbitrary bytes. A fault must be
// reported with its line; a text that is read must come back the same when written again, and
// through the .tqp file too.
#include "record/clientdoc.h"
#include "record/textrecord.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fault(const char* what, const std::string& text) {
    std::fprintf(stderr, "text record fault: %s\n%s\n", what, text.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    RecordContents record;
    std::string error;
    if (!ReadTextRecord(input, &record, &error)) {
        if (error.rfind("第 ", 0) != 0 || error.find(" 行：") == std::string::npos)
            Fault("a fault without its line", error);
        return 0;
    }
    const std::string text = WriteTextRecord(record);
    RecordContents again;
    if (!ReadTextRecord(text, &again, &error))
        Fault("written text not read back", error + "\n" + text);
    if (!(again == record))
        Fault("written text read back differently", text);

    // Through the document and its .tqp file.
    CClientDoc doc;
    std::istringstream in(std::string(input), std::ios::binary);
    if (!doc.ReadRecordFrom(in, true).ok())
        Fault("the document refused a text the reader took", text);
    std::ostringstream tqp;
    if (!doc.WriteRecordTo(tqp))
        Fault("no .tqp file written", text);
    CClientDoc reopened;
    std::istringstream back(tqp.str(), std::ios::binary);
    const RecordReadResult r = reopened.ReadRecordFrom(back);
    if (!r.ok() || r.cut() || r.extrasDamaged)
        Fault("the .tqp file of a text record did not open whole", text);
    if (reopened.TextRecord() != text)
        Fault("the .tqp file of a text record gives another text", text);
    reopened.ForwardToEnd();
    return 0;
}
