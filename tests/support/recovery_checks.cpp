/*
 * Runs bytes through the recovery decoder, then through encoding, summary and restore, and returns
 * the first disagreement as text. Bytes that do not decode count as held, since refusing them is a
 * valid outcome. The decoded contents are the reference for both later stages: the second decode
 * must equal them, and the restored document must match the summary made from them.
 */
#include "tests/support/checks.h"

#include "record/consistency.h"
#include "record/recoveryformat.h"

#include <algorithm>

namespace triqcheck {

std::string CheckRecoveryBytes(Bytes bytes) {
    const std::string_view input(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::optional<RecoveryContents> contents = DecodeRecovery(input);
    if (!contents)
        return "";
    size_t added = 0;
    for (const RecoveryJournalEntry& e : contents->journal)
        added += e.added.size();
    // Text of the first version is UTF-16 in the file: three bytes of UTF-8 for two at most.
    const size_t text = contents->path.size() + contents->title.size();
    // Three bytes of decoded text may come from two in the file, so text counts for two thirds;
    // each added journal element counts for eight bytes.
    if (contents->record.size() + text * 2 / 3 > input.size() || added * 8 > input.size())
        return "the decoded file is larger than its bytes";

    std::string again =
        EncodeRecovery(contents->path, contents->title, contents->position, contents->record);
    for (const RecoveryJournalEntry& e : contents->journal)
        again += EncodeRecoveryJournalEntry(e.kept, e.added.data(), e.added.size(), e.position);
    // The input's journal may be damaged, but the one encoded here holds just the entries that
    // were decoded, so it must read back whole.
    const std::optional<RecoveryContents> decoded = DecodeRecovery(again);
    if (!decoded || decoded->record != contents->record || decoded->path != contents->path ||
        decoded->title != contents->title || decoded->position != contents->position ||
        decoded->journal != contents->journal || decoded->damagedJournal)
        return "encoding the decoded file again does not decode to the same";

    const RecoverySummary summary = SummarizeRecovery(*contents);
    CClientDoc doc;
    doc.OnNewDocument();
    // The document gets a path first, so that an empty path afterwards shows that the restore
    // cleared it.
    doc.SetPathName("/home/user/notes.txt");
    const bool restored = RestoreRecovery(doc, *contents);
    if (restored != summary.readable)
        return "the restore and the summary disagree on whether the record reads";
    if (!restored)
        return doc.moveCount() == 0 && !doc.IsModified() && doc.pathName().empty()
                   ? ""
                   : "a record that does not read left more than a new record";
    if (!doc.pathName().empty())
        return "a restored record has a file";
    if (!doc.IsModified())
        return "a restored record is not modified";
    if (uint64_t(doc.moveCount()) != summary.moves)
        return "the restored record's length is not the summary's";
    // The summary's position may lie outside the record, so it is clamped: position 12 with 5
    // moves must open at 5.
    if (doc.curMove() != std::clamp(summary.position, 0, doc.moveCount()))
        return "the restored position is not the summary's";
    return CheckConsistency(doc);
}

} // namespace triqcheck
