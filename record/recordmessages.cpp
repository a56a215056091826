#include "recordmessages.h"

std::string NotARecordMessage(std::string_view textError) {
    if (textError.empty())
        return "非预期的文件格式。";
    return "文本棋谱有误：" + std::string(textError) + "。";
}

std::string OpenedRecordMessage(uint64_t kept, uint64_t claimed, bool extrasDamaged) {
    std::string text;
    if (kept < claimed)
        text = "文件已损坏：只读出了 " + std::to_string(kept) + " 手（文件记载 " +
               std::to_string(claimed) + " 手）。";
    if (extrasDamaged)
        text += (text.empty() ? "" : "\n") + std::string("附加信息已损坏，已忽略。");
    return text;
}
