#include "recordmessages.h"

#include <initializer_list>

namespace {

std::string Translated(const char* text, TextTranslator translate) {
    return translate ? translate(text) : std::string(text);
}

// `text` with "%1", "%2" ... replaced by the values in their order.
std::string Filled(std::string text, std::initializer_list<std::string> values) {
    int n = 1;
    for (const std::string& value : values) {
        const std::string mark = "%" + std::to_string(n++);
        if (const size_t at = text.find(mark); at != std::string::npos)
            text.replace(at, mark.size(), value);
    }
    return text;
}

} // namespace

std::string NotARecordMessage(std::string_view textError, TextTranslator translate) {
    if (textError.empty())
        return Translated(TRIQ_TR_NOOP("RecordMessages", "非预期的文件格式。"), translate);
    return Filled(Translated(TRIQ_TR_NOOP("RecordMessages", "文本棋谱有误：%1。"), translate),
                  {std::string(textError)});
}

std::string OpenedRecordMessage(uint64_t kept, uint64_t claimed, bool extrasDamaged,
                                TextTranslator translate) {
    std::string text;
    if (kept < claimed)
        text = Filled(Translated(TRIQ_TR_NOOP("RecordMessages",
                                              "文件已损坏：只读出了 %1 手（文件记载 %2 手）。"),
                                 translate),
                      {std::to_string(kept), std::to_string(claimed)});
    if (extrasDamaged)
        text += (text.empty() ? "" : "\n") +
                Translated(TRIQ_TR_NOOP("RecordMessages", "附加信息已损坏，已忽略。"), translate);
    return text;
}
