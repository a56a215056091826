#include "testboard.h"

#include <functional>
#include <memory>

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

// An observer told of a change may take any observer off the list, destroy it, or add one; the
// ones taken off before their turn are not told, the others are told once, and nested changes
// reach everyone still listening.
TEST(Lifecycle, ObserversMayRemoveOrDestroyOthersWhileBeingTold) {
    struct Hook : CDocObserver {
        std::function<void(CClientDoc&)> onChange;
        int calls = 0;
        void OnDocumentChanged(const CClientDoc& d, unsigned) override {
            ++calls;
            if (onChange)
                onChange(const_cast<CClientDoc&>(d));
        }
    };
    struct SelfRemoving : Hook {
        CClientDoc& doc;
        explicit SelfRemoving(CClientDoc& d) : doc(d) { doc.AddObserver(this); }
        ~SelfRemoving() override { doc.RemoveObserver(this); }
    };
    CClientDoc doc;
    Hook first, later, added;
    auto doomed = std::make_unique<SelfRemoving>(doc);
    doc.AddObserver(&first);
    doc.AddObserver(&later);
    // `doomed` was added first, so it is told before `first` destroys it.
    first.onChange = [&](CClientDoc& d) {
        doomed.reset();
        d.RemoveObserver(&later);
        d.AddObserver(&added);
        first.onChange = nullptr;
    };
    doc.UpdateAllViews(DOC_POSITION);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(later.calls, 0);
    EXPECT_EQ(added.calls, 0);
    doc.UpdateAllViews(DOC_POSITION);
    EXPECT_EQ(first.calls, 2);
    EXPECT_EQ(later.calls, 0);
    EXPECT_EQ(added.calls, 1);

    // Destroyed before its turn: never called.
    Hook killer;
    auto victim = std::make_unique<SelfRemoving>(doc);
    doc.RemoveObserver(&first);
    doc.RemoveObserver(&added);
    doc.AddObserver(&killer);
    doc.RemoveObserver(victim.get());
    doc.AddObserver(victim.get()); // now after the killer
    killer.onChange = [&](CClientDoc&) { victim.reset(); };
    doc.UpdateAllViews(
        DOC_POSITION); // a call into the destroyed victim would be a use after free (sanitizers)
    EXPECT_EQ(killer.calls, 1);

    // A change made while observers are told reaches everyone, and the list is sound after.
    Hook nested, outer;
    doc.RemoveObserver(&killer);
    doc.AddObserver(&outer);
    doc.AddObserver(&nested);
    outer.onChange = [&](CClientDoc& d) {
        outer.onChange = nullptr;
        d.RemoveObserver(&outer);
        d.UpdateAllViews(DOC_POSITION);
    };
    doc.UpdateAllViews(DOC_POSITION);
    EXPECT_EQ(outer.calls, 1);
    EXPECT_EQ(nested.calls, 2);
    doc.UpdateAllViews(DOC_POSITION);
    EXPECT_EQ(nested.calls, 3);
}

// A move or a pass to the eighth on an unmodified record is told once, whole: the flag, the
// record's change point and a position with its strings laid, in the same notification.
TEST(Lifecycle, AChangeOnAnUnmodifiedRecordIsToldOnce) {
    struct Seen : CDocObserver {
        std::vector<unsigned> changes;
        std::vector<int32_t> from;
        std::string fault;
        void OnDocumentChanged(const CClientDoc& d, unsigned c) override {
            changes.push_back(c);
            from.push_back(d.recordChangedFrom());
            fault += CheckConsistency(d);
            EXPECT_TRUE(d.IsModified());
        }
    };
    const std::function<void(CClientDoc&)> changes[] = {
        [](CClientDoc& d) { d.PlayMoveAt(4, 4); },
        [](CClientDoc& d) { d.OnPass(); },
        [](CClientDoc& d) { d.OnPassToEighth(); },
    };
    for (const auto& change : changes) {
        CClientDoc doc;
        doc.OnNewDocument();
        Seen seen;
        doc.AddObserver(&seen);
        change(doc);
        ASSERT_EQ(seen.changes.size(), 1u);
        EXPECT_EQ(seen.changes[0], unsigned(DOC_ALL));
        EXPECT_EQ(seen.from[0], 0);
        EXPECT_EQ(seen.fault, "");
        doc.RemoveObserver(&seen);
    }
}
