#include "testboard.h"

using namespace triqtest;

namespace {

struct Counter : CDocObserver {
    int calls = 0;
    unsigned changes = 0;
    void OnDocumentChanged(const CClientDoc&, unsigned c) override {
        ++calls;
        changes |= c;
    }
};

} // namespace

TEST(Lifecycle, NewRecordIsEmptyUntitledAndUnmodified) {
    CClientDoc doc;
    doc.OnNewDocument();
    EXPECT_EQ(doc.title(), "Triq");
    EXPECT_EQ(doc.pathName(), "");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.CanGoBack());
    EXPECT_FALSE(doc.CanGoForward());
    EXPECT_EQ(doc.ProposedFileName(), "Triq.tqp");
    EXPECT_CONSISTENT(doc);
}

TEST(Lifecycle, NewAfterAGameEmptiesEverything) {
    CClientDoc doc;
    doc.OnNewDocument();
    PlayDiagram(doc, "F F X");
    doc.RightClick(RClickTool::BlackStar, 1, 1);
    doc.SetPathName("/tmp/games/old.tqp");
    doc.OnNewDocument();
    EXPECT_EQ(doc.moveCount(), 0);
    EXPECT_EQ(doc.curMove(), 0);
    EXPECT_TRUE(doc.position().m_displayStrings.empty());
    EXPECT_TRUE(doc.position().m_ruleStrings.empty());
    EXPECT_EQ(doc.annotations().count(), 0);
    EXPECT_EQ(doc.position().m_nCaptureCount, 0);
    EXPECT_EQ(doc.pathName(), "");
    EXPECT_EQ(doc.title(), "Triq");
    EXPECT_EQ(doc.displayBoard(), CClientDoc().displayBoard());
}

// What is saved modifies the record: moves, passes, star marks, clearing them, comments and the
// game information. Stepping, hand deletions and a clearing that finds no stars do not.
TEST(Lifecycle, WhatIsSavedModifiesTheRecord) {
    const struct {
        const char* what;
        void (*change)(CClientDoc&);
        bool modifies;
    } cases[] = {
        {"stepping", [](CClientDoc& d) { d.BackTen(), d.ForwardOne(), d.ForwardToEnd(); }, false},
        {"hand deletion", [](CClientDoc& d) { d.RightClick(RClickTool::DeleteString, 3, 1); },
         false},
        {"clearing no stars", [](CClientDoc& d) { d.ClearStars(); }, false},
        {"a star on no flower", [](CClientDoc& d) { d.RightClick(RClickTool::BlackStar, 3, 1); },
         false},
        {"a pass", [](CClientDoc& d) { d.OnPass(); }, true},
        {"a black star", [](CClientDoc& d) { d.RightClick(RClickTool::BlackStar, 1, 1); }, true},
        {"clearing a star",
         [](CClientDoc& d) {
             d.RightClick(RClickTool::WhiteStar, 1, 1);
             d.SetModifiedFlag(false);
             d.ClearStars();
         },
         true},
        {"a comment", [](CClientDoc& d) { d.SetComment(2, "x"); }, true},
        {"game information",
         [](CClientDoc& d) {
             d.SetGameInfo({"", "", "", "", "", "和", ""});
         },
         true},
    };
    for (const auto& c : cases) {
        CClientDoc doc;
        doc.OnNewDocument();
        PlayDiagram(doc, "F F X");
        doc.SetPathName("/home/player/games/game one.tqp");
        doc.SetModifiedFlag(false);
        EXPECT_EQ(doc.title(), "game one.tqp");
        c.change(doc);
        EXPECT_EQ(doc.IsModified(), c.modifies) << c.what;
    }
}

TEST(Lifecycle, ProposedFileNameCutsTheTitle) {
    const std::pair<const char*, const char*> cases[] = {
        {"Triq", "Triq.tqp"}, {"my game", "my.tqp"},   {"a#b", "a.tqp"},  {"x%y", "x.tqp"},
        {"p;q", "p.tqp"},     {"dir/name", "dir.tqp"}, {"w\\v", "w.tqp"}, {"对局", "对局.tqp"},
    };
    for (const auto& [title, proposed] : cases) {
        CClientDoc doc;
        doc.SetTitle(title);
        EXPECT_EQ(doc.ProposedFileName(), proposed) << title;
    }
}

TEST(Lifecycle, ObserversHearOfEveryChange) {
    CClientDoc doc;
    Counter counter;
    doc.AddObserver(&counter);
    doc.OnNewDocument();
    doc.PlayMoveAt(3, 3);
    EXPECT_EQ(counter.changes, unsigned(DOC_ALL));
    const int calls = counter.calls;
    doc.BackOne();
    doc.RightClick(RClickTool::None, 1, 1);
    doc.ClearStars();
    EXPECT_EQ(counter.calls, calls + 3);
    doc.RemoveObserver(&counter);
    doc.ForwardOne();
    EXPECT_EQ(counter.calls, calls + 3);
}
