// The recovery file's journal: what a file cut short, broken or crafted restores.
#include "record/clientdoc.h"
#include "record/recoveryformat.h"
#include "recordbytes.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace triqtest;

namespace {

// One change to the record as the journal holds it: keep the first moves up to the given number,
// append the added ones, then stand at the position. The added moves may be empty.
std::string Entry(uint32_t kept, const MoveArray& added, int32_t position) {
    return EncodeRecoveryJournalEntry(kept, added.data(), added.size(), position);
}

// These constants are initialised from top to bottom, so THREE has to stay above BASE, which is
// built from it.
const MoveArray THREE = {{4, 4}, {5, 5}, {6, 6}};
const std::string BASE = EncodeRecovery("/games/g.tqp", "g.tqp", 3, Write(THREE));
const std::string PASS_ENTRY = Entry(3, {PASS_CELL}, 4);
// Keeps (4, 4) and adds two moves, which makes three whether or not the pass was appended before.
const std::string CUT_ENTRY = Entry(1, {{7, 7}, {8, 8}}, 3);

// The last three fields are what remains once the journal has been applied; they are not looked at
// when decodes is false.
struct Case {
    const char* name;
    std::string bytes;
    bool decodes;
    uint64_t moves;
    int32_t position;
    bool damagedJournal;
};

} // namespace

TEST(RecoveryFormat, JournalCutShortBrokenOrCrafted) {
    std::string flipped = BASE + PASS_ENTRY + CUT_ENTRY;
    flipped[BASE.size() + PASS_ENTRY.size() + 6] ^= 1; // inside the second entry's body
    // An entry that stops early is an unfinished append and no damage. A complete entry that
    // cannot be applied sets damagedJournal, and the entries before it still count: with the
    // second entry flipped the pass stays, which leaves 4 moves.
    const Case cases[] = {
        {"a full copy", BASE, true, 3, 3, false},
        {"appended and cut back", BASE + PASS_ENTRY + CUT_ENTRY, true, 3, 3, false},
        // The copy died while appending: the change is lost, nothing else.
        {"an entry cut short", BASE + PASS_ENTRY + CUT_ENTRY.substr(0, 10), true, 4, 4, false},
        {"four bytes of an entry", BASE + PASS_ENTRY.substr(0, 4), true, 3, 3, false},
        {"a changed byte", flipped, true, 4, 4, true},
        {"keeps more than there are", BASE + Entry(9, {}, 0), true, 3, 3, true},
        {"a length that no entry has", BASE + std::string("\0\0\0\x05xxxxx\0\0\0\0", 13), true, 3,
         3, true},
        {"no recovery file", "TQRV\0\0\0\x03", false, 0, 0, false},
        {"a record longer than its bytes", BASE.substr(0, BASE.size() - 1), false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<RecoveryContents> contents = DecodeRecovery(c.bytes);
        ASSERT_EQ(contents.has_value(), c.decodes);
        if (!contents)
            continue;
        // The summary is made without a document, so it is held to the same numbers as the
        // restored document below.
        const RecoverySummary summary = SummarizeRecovery(*contents);
        EXPECT_TRUE(summary.readable);
        EXPECT_EQ(summary.moves, c.moves);
        EXPECT_EQ(summary.position, c.position);
        EXPECT_EQ(summary.damagedJournal, c.damagedJournal);

        CClientDoc doc;
        ASSERT_TRUE(RestoreRecovery(doc, *contents));
        EXPECT_EQ(uint64_t(doc.moveCount()), c.moves);
        EXPECT_EQ(doc.curMove(), c.position);
        // The document takes over the title but not the path given to BASE, and it counts as
        // modified.
        EXPECT_EQ(doc.pathName(), "");
        EXPECT_EQ(doc.title(), "g.tqp");
        EXPECT_TRUE(doc.IsModified());
    }
}

// What the document tells its observers about the record lets them write only what changed.
TEST(RecoveryFormat, DocumentTellsWhereTheRecordChanged) {
    struct Seen : CDocObserver {
        std::vector<int32_t> from;
        void OnDocumentChanged(const CClientDoc& doc, unsigned changes) override {
            // The value has to be read during the call; afterwards it is back at NO_RECORD_CHANGE.
            if (changes & DOC_RECORD)
                from.push_back(doc.recordChangedFrom());
        }
    } seen;
    CClientDoc doc;
    doc.OnNewDocument();
    doc.PlayMoveAt(4, 4);
    // The move before this line goes unreported. seen is declared ahead of doc, so it outlives the
    // document that calls it.
    doc.AddObserver(&seen);
    doc.PlayMoveAt(5, 5);
    doc.OnPassToEighth(); // six passes in one change
    // Changing the position is no change of the record and adds nothing to the list. The move
    // after it cuts the record from index 1.
    doc.GoToMove(1);
    doc.PlayMoveAt(9, 9);
    // The record is (4, 4), (9, 9) here, so the first index that differs is 1, although a whole
    // record is handed over.
    doc.RestoreRecord({{4, 4}, {5, 5}}, 2);
    doc.OnNewDocument();
    EXPECT_EQ(seen.from, (std::vector<int32_t>{1, 2, 1, 1, 0}));
    EXPECT_EQ(doc.recordChangedFrom(), CClientDoc::NO_RECORD_CHANGE);
}
