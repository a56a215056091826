// The .tqp record file: a little-endian count of entries (2 bytes, or FF FF and 4 bytes for
// 65535 entries and more) followed by the entries, 8 bytes each (x then y, signed 32-bit), and,
// when the record has star marks, comments or game information, the block that holds them
// (recordextras.h; docs/record-format.md gives the whole layout).
#pragma once

#include "record/recordextras.h"
#include "rules/board.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

// A fault of a text record: the line (0 for the text as a whole) and what was expected there,
// a text marked for translation in the context "TextRecord" with %1, %2 ... for the values.
struct TextFault {
    int64_t line = 0;
    const char* what = nullptr; // nullptr: no fault
    std::vector<std::string> values;
};

using MoveArray = std::vector<Cell>; // entry n - 1 is move n; new entries start as (0, 0)

struct RecordReadResult {
    enum class Status {
        Ok,         // read; the record may have been cut (kept < claimed)
        BadFormat,  // the file ends inside its count field
        NotARecord, // the count claims entries, but not even the first one is sound
        BadText,    // the text form, with a fault on one of its lines (textError)
    };
    Status status = Status::Ok;
    MoveArray moves;
    uint64_t claimed = 0; // the count the file states (0 for an empty file)
    uint64_t kept = 0;    // the entries read, moves.size() until the moves are taken away
    RecordExtras extras;  // what the block after the entries held
    // A block followed the entries but failed its check, was cut short or is of an unknown
    // version: it was ignored ("附加信息已损坏，已忽略。"), the moves are kept.
    bool extrasDamaged = false;
    std::string textError; // BadText: the line and what was expected there
    TextFault textFault;   // BadText: the same in its parts, for a translation

    bool ok() const { return status == Status::Ok; }
    // The reader had to cut the record: some claimed entries were missing or not playable.
    bool cut() const { return ok() && kept < claimed; }
};

// Reads a record. Entries are kept up to the first one that the file ends inside or that is
// neither a point of play nor a pass cell; the record is cut before it. The stated count is
// never trusted for allocation. A 0-byte stream and a count of 0 are an empty record; a count
// of one or more without one sound entry is not a record. After the stated entries the block of
// extras is read when one is there; other bytes after them are ignored.
RecordReadResult ReadRecord(std::istream& in);

// Writes the whole record, and the block of extras after it when they hold something. Returns
// false when the stream failed.
bool WriteRecord(std::ostream& out, const MoveArray& moves, const RecordExtras& extras = {});
