// The check behind the fuzz target of the record's text form.
#include "checks.h"

#include "record/textrecord.h"

#include <sstream>
#include <string_view>

namespace triqcheck {

std::string CheckTextRecordBytes(Bytes bytes) {
    const std::string_view input(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    RecordContents record;
    std::string error;
    if (!ReadTextRecord(input, &record, &error)) {
        if (error.rfind("第 ", 0) != 0 || error.find(" 行：") == std::string::npos)
            return "a fault without its line: " + error;
        return {};
    }
    const std::string text = WriteTextRecord(record);
    RecordContents again;
    if (!ReadTextRecord(text, &again, &error))
        return "written text not read back: " + error + "\n" + text;
    if (!(again == record))
        return "written text read back differently:\n" + text;

    // Through the document and its .tqp file.
    CClientDoc doc;
    std::istringstream in(std::string(input), std::ios::binary);
    if (!doc.ReadRecordFrom(in, true).ok())
        return "the document refused a text the reader took:\n" + text;
    std::ostringstream tqp;
    if (!doc.WriteRecordTo(tqp))
        return "no .tqp file written:\n" + text;
    CClientDoc reopened;
    std::istringstream back(tqp.str(), std::ios::binary);
    const RecordReadResult r = reopened.ReadRecordFrom(back);
    if (!r.ok() || r.cut() || r.extrasDamaged)
        return "the .tqp file of a text record did not open whole:\n" + text;
    // The document keeps the variations in the order of its tree, which a text may list in
    // another order: its .tqp file must give back the document's own text.
    if (reopened.TextRecord() != doc.TextRecord())
        return "the .tqp file of a text record gives another text:\n" + text;
    reopened.ForwardToEnd();
    return {};
}

} // namespace triqcheck
