// The recovery file: what a running copy keeps of its unsaved record so that a crash costs no
// recorded move. It starts with a full copy (the record's bytes as the document writes them,
// with the file it was last saved as, its title and the replay position), followed by a journal:
// each entry cuts the record to some length, adds entries and sets the position, so that a move
// costs what it adds, not the whole record. The file comes from the disk and is read as
// hostile: every length is checked against what the bytes hold, and a journal entry that is cut
// short (the copy died while appending it) ends the journal.
//
//   "TQRV" 00 00 00 02, then big-endian: u32 length + path (UTF-8), u32 length + title (UTF-8),
//   i32 position, u64 length + record bytes; then journal entries, each: u32 length L of the
//   body, the body (u32 entries kept, i32 position, u32 count, count x (i32 x, i32 y)), u32
//   FNV-1a hash of the body. Version 1 (QDataStream: UTF-16 strings, no journal) is still read.
#pragma once

#include "record/recordfile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CClientDoc;

// A record file of 2^31 - 1 entries, and room for the header and what follows the entries.
constexpr uint64_t MAX_RECOVERY_RECORD_BYTES = 6 + 8 * uint64_t(0x7FFFFFFF) + (16u << 20);
// No recovery file is larger: the writer starts again from a full copy before it would be.
constexpr uint64_t MAX_RECOVERY_FILE_BYTES = MAX_RECOVERY_RECORD_BYTES + (1u << 20);
// The path and the title are each at most this long.
constexpr uint32_t MAX_RECOVERY_TEXT_BYTES = 64 * 1024;

struct RecoveryJournalEntry {
    uint32_t kept = 0; // the record is cut to this many entries, then `added` follow
    int32_t position = 0;
    MoveArray added;
    friend bool operator==(const RecoveryJournalEntry&, const RecoveryJournalEntry&) = default;
};

struct RecoveryContents {
    std::string record; // the record's bytes, as CClientDoc::WriteRecordTo wrote them
    std::string path;   // the file the record was last saved as (UTF-8), empty when none
    std::string title;
    int32_t position = 0;
    std::vector<RecoveryJournalEntry> journal;
    // A complete journal entry did not decode (a bad hash, length or cell): the journal ends
    // before it.
    bool damagedJournal = false;
};

// The full copy that starts a recovery file.
std::string EncodeRecovery(std::string_view path, std::string_view title, int32_t position,
                           std::string_view record);
// One journal entry, to be appended to the file.
std::string EncodeRecoveryJournalEntry(uint32_t kept, const Cell* added, size_t count,
                                       int32_t position);
// Nothing when the bytes are not a recovery file (wrong magic or version, a length beyond the
// bytes or the limits, bytes left after a version 1 file).
std::optional<RecoveryContents> DecodeRecovery(std::string_view bytes);

// What a recovery file holds, read without a document.
struct RecoverySummary {
    bool readable = false;       // the record reads (perhaps in part): it can be restored
    bool cutRecord = false;      // the record's reader had to cut it
    bool damagedJournal = false; // a change after the full copy could not be read or applied
    uint64_t moves = 0;          // the entries a restore gives
    uint64_t recordClaimed = 0;  // the entries the full copy's record states
    int32_t position = 0;        // the replay position a restore shows (before clamping)
    bool damaged() const { return cutRecord || damagedJournal; }
};
RecoverySummary SummarizeRecovery(const RecoveryContents& contents);

// Puts the recovered record into the document: the record read by the document's reader, the
// journal applied, the replay position set; the record has no file (the path is not taken),
// keeps the title and is modified. False, leaving a new empty record, when the record does not
// read at all.
bool RestoreRecovery(CClientDoc& doc, const RecoveryContents& contents);
// The part of RestoreRecovery after the record was read into the document (the window reads it
// the way every record is opened, with the same messages): the journal, the replay position,
// no file, the title, modified.
void ApplyRecovery(CClientDoc& doc, const RecoveryContents& contents);
