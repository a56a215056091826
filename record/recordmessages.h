// What the user is told about a record opened or saved, in every front end. Each text is marked
// for translation in the context "RecordMessages"; a front end that speaks another language
// passes its translation as `translate` (nullptr: the texts as they are).
#pragma once

#include "rules/translatable.h"

#include <cstdint>
#include <string>
#include <string_view>

// The file could not be read at all (or fetched, in a browser).
inline constexpr std::string_view OPEN_FAILED_MESSAGE =
    TRIQ_TR_NOOP("RecordMessages", "打开文档失败。");
inline constexpr std::string_view SAVE_FAILED_MESSAGE =
    TRIQ_TR_NOOP("RecordMessages", "保存文档失败。");

// The bytes are not a record: "非预期的文件格式。", or for faulty text, with the line and what
// was expected there, "文本棋谱有误：第 N 行：应为……。".
std::string NotARecordMessage(std::string_view textError, TextTranslator translate = nullptr);
// A record read: for a cut one "文件已损坏：只读出了 K 手（文件记载 N 手）。", for a damaged
// block after the moves "附加信息已损坏，已忽略。" (on a line of its own after the other);
// empty when it was read whole.
std::string OpenedRecordMessage(uint64_t kept, uint64_t claimed, bool extrasDamaged,
                                TextTranslator translate = nullptr);
