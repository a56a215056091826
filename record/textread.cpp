// Reading the text form of a record into the document.
#include "clientdoc.h"

#include <array>
#include <istream>

RecordReadResult CClientDoc::ReadTextRecordFrom(std::string start, std::istream& in) {
    std::string text = std::move(start);
    std::array<char, 64 * 1024> chunk{};
    while (text.size() <= TEXT_RECORD_LIMIT && in.read(chunk.data(), chunk.size()).gcount() > 0)
        text.append(chunk.data(), static_cast<size_t>(in.gcount()));
    RecordReadResult result;
    RecordContents contents;
    if (text.size() > TEXT_RECORD_LIMIT) {
        result.status = RecordReadResult::Status::BadText;
        result.textError = "文本过长";
    } else if (!ReadTextRecord(text, &contents, &result.textError)) {
        result.status = RecordReadResult::Status::BadText;
    }
    if (!result.ok()) {
        DeleteContents();
        ForgetHistory();
        UpdateAllViews(DOC_ALL);
        return result;
    }
    result.claimed = result.kept = contents.moves.size();
    AdoptContents(std::move(contents));
    m_bModified = false;
    ForgetHistory();
    UpdateAllViews(DOC_ALL);
    return result;
}
