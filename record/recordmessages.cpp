/*
 * Builds the message for a refused file or an opened record. Each marked text goes through the
 * caller's translator with its %1 and %2 still in place, and the values are filled in afterwards,
 * so a translation can order them as its language needs.
 */
#include "recordmessages.h"

namespace {

std::string Translated(const char* text, TextTranslator translate) {
    return TranslatedText(translate, "RecordMessages", text);
}

} // namespace

std::string NotARecordMessage(std::string_view textError, TextTranslator translate) {
    if (textError.empty())
        return Translated(TRIQ_TR_NOOP("RecordMessages", "非预期的文件格式。"), translate);
    return FilledText(Translated(TRIQ_TR_NOOP("RecordMessages", "文本棋谱有误：%1。"), translate),
                      {std::string(textError)});
}

std::string OpenedRecordMessage(uint64_t kept, uint64_t claimed, bool extrasDamaged,
                                TextTranslator translate) {
    std::string text;
    if (kept < claimed)
        text = FilledText(Translated(TRIQ_TR_NOOP("RecordMessages",
                                                  "文件已损坏：只读出了 %1 手（文件记载 %2 手）。"),
                                     translate),
                          {std::to_string(kept), std::to_string(claimed)});
    // text is still empty here unless the record was cut, so the line break appears only between
    // two messages.
    if (extrasDamaged)
        text += (text.empty() ? "" : "\n") +
                Translated(TRIQ_TR_NOOP("RecordMessages", "附加信息已损坏，已忽略。"), translate);
    return text;
}
