// The text form of a record: UTF-8 lines that a person can read, search, compare and edit, and
// that convert back to the same .tqp bytes. docs/text-record.md describes it:
//
//   Triq 文本棋谱
//   黑方：张三
//   评论：a comment on the whole game
//
//   1 黑 F六 4,4
//   2 白 三D 16,16 # a comment on move 2
//   3 黑 虚着
//   ...
//   10 花 O一 10,9 星 黑10,9 黑11,9
//
// The point of a move is written in the board's edge notation (column label, row label) and as
// x,y; a pass as 虚着, a pass of the pass-to-the-eighth command as 虚着到尾数第8手. Star marks
// stand on the line of the move they were made at; the order they were made in, the chunks of
// the .tqp block that this program does not know and the notes of move numbers beyond the
// record have lines of their own, so that nothing of a .tqp file is lost.
#pragma once

#include "record/recordextras.h"
#include "record/recordfile.h"
#include "rules/translatable.h"

#include <string>
#include <string_view>

// No text record is longer; a longer one is refused ("文本过长"), and is never written.
inline constexpr size_t TEXT_RECORD_LIMIT = size_t{1} << 30;

// The first line of every record in the text form.
inline constexpr std::string_view TEXT_RECORD_HEADER = "Triq 文本棋谱";

// Everything a record file keeps, whichever form it is read from.
struct RecordContents {
    MoveArray moves;
    RecordExtras extras;
    friend bool operator==(const RecordContents&, const RecordContents&) = default;
};

// True when the bytes start as the text form does (after an optional UTF-8 byte order mark).
bool IsTextRecord(std::string_view start);
// True when a file of this name promises the text form: the name ends in ".txt", in any case.
bool IsTextRecordName(std::string_view fileName);

// A point of the board in the board's edge notation, as the text form writes it ("F六" for 4,4);
// "" off the board.
std::string PointName(Cell c);

// The record as text. Every entry must be a point of play or a pass cell.
std::string WriteTextRecord(const RecordContents& record);

// "第 7 行：应为……", in a front end's language when it passes its translation.
std::string DescribeTextFault(const TextFault& fault, TextTranslator translate = nullptr);

// Reads the text form. On failure returns false and sets `error` to the line number and what
// was expected there ("第 7 行：应为……"), and `fault` (when given) to its parts; `record` is
// then unspecified.
bool ReadTextRecord(std::string_view text, RecordContents* record, std::string* error,
                    TextFault* fault = nullptr);
