// Reading the text form of a record into the document.
#include "clientdoc.h"

#include <array>
#include <istream>

RecordReadResult CClientDoc::ReadTextRecordFrom(std::string start, std::istream& in) {
    std::string text = std::move(start);
    // The whole text is gathered in memory before any parsing. The read after a short last chunk
    // yields nothing and ends the loop, and a text past the limit is given up after at most one
    // chunk too many.
    std::array<char, 64 * 1024> chunk{};
    while (text.size() <= TEXT_RECORD_LIMIT && in.read(chunk.data(), chunk.size()).gcount() > 0)
        text.append(chunk.data(), static_cast<size_t>(in.gcount()));
    RecordReadResult result;
    RecordContents contents;
    if (text.size() > TEXT_RECORD_LIMIT) {
        result.status = RecordReadResult::Status::BadText;
        result.textFault = TextFault{0, TRIQ_TR_NOOP("TextRecord", "文本过长"), {}};
        result.textError = DescribeTextFault(result.textFault);
    } else if (!ReadTextRecord(text, &contents, &result.textError, &result.textFault)) {
        result.status = RecordReadResult::Status::BadText;
    }
    // A fault leaves an empty record: the moves read before the faulty line stay in contents and
    // are dropped.
    if (!result.ok()) {
        DeleteContents();
        ForgetHistory();
        UpdateAllViews(DOC_ALL);
        return result;
    }
    // Counted before the contents are moved away.
    result.claimed = result.kept = contents.moves.size();
    AdoptContents(std::move(contents));
    m_bModified = false;
    ForgetHistory();
    UpdateAllViews(DOC_ALL);
    return result;
}
