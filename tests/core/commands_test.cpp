// The command layer without a window: what each board command does to the document and the
// view state, when it is enabled, and that a front end without a host or a history has the
// commands that need them disabled.
#include "commands/boardclicks.h"
#include "commands/commandtable.h"
#include "record/undohistory.h"

#include "testboard.h"

namespace {

struct Front {
    CClientDoc doc;
    CViewState view;
    CUndoHistory history{doc};
    CommandContext context{doc, view, &history, nullptr};

    Front() { doc.OnNewDocument(); }
    bool enabled(CommandId id) const { return IsCommandEnabled(*FindCommand(id), context); }
    bool checked(CommandId id) const { return IsCommandChecked(*FindCommand(id), context); }
    RunResult run(CommandId id) { return RunCommand(id, context); }
};

const CommandId BACK[] = {ID_BACK_ONE, ID_BACK_TEN, ID_BACK_TO_START};
const CommandId FORWARD[] = {ID_FORWARD_ONE, ID_FORWARD_TEN, ID_FORWARD_TO_END};

} // namespace

TEST(Commands, SteppingRulesFollowTheReplayPosition) {
    Front b;
    for (CommandId id : BACK)
        EXPECT_FALSE(b.enabled(id)) << id;
    for (CommandId id : FORWARD)
        EXPECT_FALSE(b.enabled(id)) << id;
    EXPECT_EQ(b.run(ID_BACK_ONE), RunResult::Disabled);
    EXPECT_EQ(b.run(ID_PASS), RunResult::Ran);
    EXPECT_EQ(b.run(ID_PASS_TO_EIGHTH), RunResult::Ran);
    EXPECT_EQ(b.doc.moveCount(), 8);
    for (CommandId id : BACK)
        EXPECT_TRUE(b.enabled(id)) << id;
    for (CommandId id : FORWARD)
        EXPECT_FALSE(b.enabled(id)) << id;
    b.run(ID_BACK_TO_START);
    EXPECT_EQ(b.doc.curMove(), 0);
    for (CommandId id : BACK)
        EXPECT_FALSE(b.enabled(id)) << id;
    for (CommandId id : FORWARD)
        EXPECT_TRUE(b.enabled(id)) << id;
    b.run(ID_FORWARD_TEN);
    EXPECT_EQ(b.doc.curMove(), 8);

    // Undo and redo run on the context's history.
    EXPECT_EQ(b.run(ID_EDIT_UNDO), RunResult::Ran);
    EXPECT_EQ(b.doc.moveCount(), 1);
    EXPECT_TRUE(b.enabled(ID_EDIT_REDO));
    b.run(ID_EDIT_REDO);
    EXPECT_EQ(b.doc.moveCount(), 8);
    EXPECT_EQ(b.run(0), RunResult::Unknown);
}

// The number modes and the right-click tools are view state; the 查看 menu's check marks follow
// the number mode.
TEST(Commands, ModesAndToolsSetTheViewState) {
    Front b;
    unsigned heard = 0;
    b.view.setOnChanged([&heard](unsigned change) { heard |= change; });
    const struct {
        CommandId id;
        NumberMode mode;
    } modes[] = {{ID_SHOW_LAST_ONE, NumberMode::LastOne},
                 {ID_SHOW_LAST_TEN, NumberMode::LastTen},
                 {ID_SHOW_ALL_NUMBERS, NumberMode::All},
                 {ID_HIDE_NUMBERS, NumberMode::None}};
    for (const auto& m : modes) {
        b.run(m.id);
        EXPECT_EQ(b.view.numberMode(), m.mode) << m.id;
        for (const auto& other : modes)
            EXPECT_EQ(b.checked(other.id), other.id == m.id) << m.id << " " << other.id;
    }
    EXPECT_EQ(heard, unsigned(CViewState::NUMBERS));
    const struct {
        CommandId id;
        RClickTool tool;
    } tools[] = {{ID_RCLICK_DELETE_STRING, RClickTool::DeleteString},
                 {ID_RCLICK_DELETE_STONE, RClickTool::DeleteStone},
                 {ID_RCLICK_BLACK_STAR, RClickTool::BlackStar},
                 {ID_RCLICK_WHITE_STAR, RClickTool::WhiteStar},
                 {ID_RCLICK_RESTORE, RClickTool::Restore}};
    for (const auto& t : tools) {
        b.run(t.id);
        EXPECT_EQ(b.view.rClickTool(), t.tool) << t.id;
    }
    EXPECT_EQ(heard, unsigned(CViewState::NUMBERS | CViewState::TOOL));
    EXPECT_EQ(b.view.numberMode(), NumberMode::None);
}

// Without a host the commands that need one are disabled (and show no check mark); without a
// history, undo and redo; a row without a handler always.
TEST(Commands, WhatIsMissingDisablesItsCommands) {
    Front b;
    b.run(ID_PASS);
    for (CommandId id :
         {ID_FILE_NEW, ID_FILE_SAVE, ID_GO_TO_MOVE, ID_SHOW_LAST_N, ID_AUTOPLAY, ID_FILE_MRU_FILE1,
          ID_VIEW_TOOLBAR, ID_SWITCH_CAPTURE_MODE, ID_EDIT_CUT, ID_NEXT_PANE}) {
        EXPECT_FALSE(b.enabled(id)) << id;
        EXPECT_FALSE(b.checked(id)) << id;
    }
    EXPECT_TRUE(b.enabled(ID_EDIT_UNDO));
    CommandContext noHistory{b.doc, b.view, nullptr, nullptr};
    EXPECT_FALSE(IsCommandEnabled(*FindCommand(ID_EDIT_UNDO), noHistory));
    EXPECT_EQ(RunCommand(ID_EDIT_UNDO, noHistory), RunResult::Disabled);
    EXPECT_EQ(b.doc.moveCount(), 1);
    EXPECT_EQ(FindCommandNamed("ID_CLEAR_STARS"), FindCommand(ID_CLEAR_STARS));
    EXPECT_EQ(FindCommandNamed("ID_NOTHING"), nullptr);
}

// A left click plays, is refused on an occupied point or is ignored off the board; a right click
// applies the chosen tool.
TEST(Commands, ClicksPlayAndApplyTheTool) {
    Front b;
    EXPECT_EQ(LeftClick(b.doc, {4, 4}), ClickResult::Played);
    EXPECT_EQ(LeftClick(b.doc, {4, 4}), ClickResult::Refused);
    EXPECT_EQ(LeftClick(b.doc, {0, 4}), ClickResult::Ignored);
    EXPECT_EQ(LeftClick(b.doc, {4, 20}), ClickResult::Ignored);
    EXPECT_EQ(b.doc.moveCount(), 1);
    RightClick(b.doc, b.view, {4, 4}); // no tool: edits nothing
    EXPECT_EQ(b.doc.displayBoard().at(4, 4), STONE_BLACK);
    b.run(ID_RCLICK_DELETE_STONE);
    RightClick(b.doc, b.view, {4, 4});
    EXPECT_EQ(b.doc.displayBoard().at(4, 4), STONE_EMPTY);
}
