// The checks behind the fuzz targets, shared with the regression and long-run tests: each takes
// bytes or actions, runs them through the core and returns an empty string when everything held,
// otherwise a description of the first fault. The fuzz targets abort on a fault; the tests report
// it.
#pragma once

#include "record/clientdoc.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace triqcheck {

using Bytes = std::span<const uint8_t>;

// Reads the bytes as a record file and checks the result against the reader's rules: the count
// and the kept prefix match what the bytes hold, every kept entry is a point of play or a pass
// cell, kept <= claimed, the storage of the record is bounded by the size of the input, a kept
// record written back reads back identical, and a canonical input is written back byte for byte.
// Then opens the same bytes in a document and replays the record, checking the document's
// invariants.
// A block after the entries is checked too: bytes without the block's tag are ignored, a block
// cut short, of another version or failing its CRC is refused, and extras that were read are
// written back and read back the same.
std::string CheckRecordBytes(Bytes bytes);

// The bytes with the CRC of the block after the entries, when there is one, set to the CRC of
// the chunk bytes present, so that the chunks behind it are decoded rather than refused.
std::vector<uint8_t> WithBlockCheckMended(Bytes bytes);

// Reads the bytes as the record's text form: a fault must name its line; a text that is read is
// written and read back the same, and opened in a document, saved as a .tqp file and reopened
// it gives the same text.
std::string CheckTextRecordBytes(Bytes bytes);

enum class Command : uint8_t {
    LeftClick,
    RightClick,
    Pass,
    PassToEighth,
    ClearStars,
    BackOne,
    ForwardOne,
    BackTen,
    ForwardTen,
    BackToStart,
    ForwardToEnd,
    SaveAndReopen,
    New,
};

struct Action {
    Command command = Command::Pass;
    RClickTool tool = RClickTool::None; // for RightClick
    int x = 0;                          // for LeftClick and RightClick
    int y = 0;
};

std::string Describe(const Action& action);

// Carries out one action on the document and checks what that action promises by itself: how
// the record, the replay position, the latest-move fields and the modified flag move, and for a
// save and reopen that the written bytes read back as the identical record. With
// compareWithPlain, the position after the action is also compared with the one the plain way
// gives (reference.h): the command done plainly on a copy of the position before it, or for a
// stepping command the record laid from the empty board, which costs a whole replay. Does not
// run CheckConsistency.
std::string Apply(CClientDoc& doc, const Action& action, bool compareWithPlain = true);

// Decodes actions from the bytes and applies each to a new document (one that keeps a replay
// checkpoint every five moves), checking the action with the plain replay and then
// CheckConsistency after every one.
std::string RunCommandBytes(Bytes bytes);

// The byte form of actions that RunCommandBytes decodes, for writing inputs by hand.
class ActionWriter {
public:
    // A left click (or right click with the tool) in the 8 x 8 corner area around (x, y);
    // (x, y) must lie within 8 lines of some corner of the board.
    ActionWriter& Left(int x, int y);
    ActionWriter& Right(RClickTool tool, int x, int y);
    // Clicks at any coordinates (including off the board), coded as the decoder's coordinates.
    ActionWriter& LeftAnywhere(int x, int y);
    ActionWriter& RightAnywhere(RClickTool tool, int x, int y);
    ActionWriter& Do(Command command); // the commands without coordinates
    // Any action; coordinates off the board must be ones the decoder has a code for.
    ActionWriter& Add(const Action& action);
    void Clear() { m_bytes.clear(); }
    const std::vector<uint8_t>& bytes() const { return m_bytes; }

private:
    void Point(int x, int y);
    void Coordinate(int v);
    std::vector<uint8_t> m_bytes;
};

// Decodes the bytes as a recovery file and, when they decode, checks that nothing decoded is
// larger than the bytes hold, that encoding it again decodes to the same, and that restoring it
// gives a modified document without a file that holds what the decoder said, with its
// invariants intact (or, when its record does not read, a new empty record).
std::string CheckRecoveryBytes(Bytes bytes);

} // namespace triqcheck
