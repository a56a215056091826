/*
 * Turns a command id or name into a table row, and runs that row against the document, view state,
 * history and host in a CommandContext. RunCommand finds the row, asks IsCommandEnabled, and calls
 * the handler only if that says yes. The small rule functions supply the enabled and checked
 * answers from live state, so nothing is cached between calls. Rules and handlers that reach the
 * host do so without a null check: the usesHost flag of their row makes the gate refuse them
 * first. A handler called around RunCommand loses that protection.
 */
#include "commandtable.h"

#include "record/clientdoc.h"
#include "record/undohistory.h"

#include <algorithm>
#include <optional>

namespace {

// Shared by the steps back of one move, of ten and to the start: whenever one of them can run, so
// can the others, and a ten-move step needs no ten moves behind it to be enabled.
bool BackRule(const CommandContext& c) { return c.doc.CanGoBack(); }
bool ForwardRule(const CommandContext& c) { return c.doc.CanGoForward(); }
// An edit in the comment pane not yet written into the record counts as a change.
bool SaveRule(const CommandContext& c) { return c.doc.IsModified() || c.host->hasPendingEdit(); }
// Looks at the length of the record, not at the replay position, so going to a move stays
// available at the start of a game that has moves.
bool RecordRule(const CommandContext& c) { return c.doc.moveCount() > 0; }
// A result above 0 is a move number; 0 or less means there is no such move. NextComment repeats
// this test before it goes there.
bool NextCommentRule(const CommandContext& c) { return c.doc.NextCommentedMove() > 0; }
bool PrevCommentRule(const CommandContext& c) { return c.doc.PreviousCommentedMove() > 0; }
// The history is optional. This null test also protects the undo handler, which dereferences
// c.history unchecked and is reached only after the rule has passed.
bool UndoRule(const CommandContext& c) { return c.history && c.history->canUndo(); }
bool RedoRule(const CommandContext& c) { return c.history && c.history->canRedo(); }
// Handlers and rules are plain function pointers and cannot carry an index, so each slot gets its
// own instantiation. Index counts from 0: ID_FILE_MRU_FILE1 uses 0 and ID_FILE_MRU_FILE4 uses 3.
// An empty menu text means that the slot holds no file.
template <int Index> bool RecentFileRule(const CommandContext& c) {
    return !c.host->recentFileMenuText(Index).empty();
}
template <int Index> void OpenRecentFile(CommandContext& c) { c.host->OnFileMruFile(Index); }
// Calls the host without a check, which holds because the ID_AUTOPLAY row is built with HOST and
// so sets usesHost. The same goes for Autoplaying.
bool AutoplayRule(const CommandContext& c) { return c.host->canAutoplay(); }
bool Autoplaying(const CommandContext& c) { return c.host->isAutoplaying(); }
// Asks for a move number and shows the position after that many moves.
void GoToMove(CommandContext& c) {
    // An empty optional leaves the position alone. Any number returned is used, 0 included,
    // because the test is on the optional and not on its value.
    if (const std::optional<int32_t> n = c.host->AskMoveNumber(c.doc.curMove(), c.doc.moveCount()))
        c.doc.GoToMove(*n);
}
// To the next (previous) move that carries a comment.
void NextComment(CommandContext& c) {
    if (const int32_t n = c.doc.NextCommentedMove(); n > 0)
        c.doc.GoToMove(n);
}
void PrevComment(CommandContext& c) {
    if (const int32_t n = c.doc.PreviousCommentedMove(); n > 0)
        c.doc.GoToMove(n);
}
// Deletes the continuation at the next move; one of more than one move only when the user says
// so.
void DeleteVariation(CommandContext& c) {
    // With a single move the && stops before the host is asked, so the deletion happens at once;
    // with 5 moves the host is asked and a refusal returns here. The row still sets usesHost, so
    // without a host even a one-move continuation cannot be deleted through this command.
    if (const int32_t moves = c.doc.NextContinuationMoves();
        moves > 1 && !c.host->AskDeleteVariation(moves))
        return;
    c.doc.DeleteVariation();
}
// Numbers the latest N moves, N asked for.
void ShowLastN(CommandContext& c) {
    // NumberMode::Last raises anything below 1 to 1, so an answer of 0 would number the latest
    // move and not switch the numbers off.
    if (const std::optional<int32_t> n = c.host->AskLastNumberCount())
        c.view.SetNumberMode(NumberMode::Last(*n));
}
// The 查看 menu and the toolbar mark the number mode in use; a count chosen as N that is 1 or 10
// is the same mode as the fixed item.
template <int32_t Count> bool NumbersShown(const CommandContext& c) {
    // Compares counts, so 0 stands for no numbers and 10 for the fixed ten-move mode. Choosing N =
    // 10 therefore marks the "last ten" item, since Last(10) holds the same count as LastTen.
    return c.view.numberMode().count() == Count;
}
// True only for a count without an item of its own. N = 5 passes all four tests and marks this
// item; N = 1 or N = 10 fails one of them and leaves the mark to the fixed item, so two number
// items are not marked together.
bool LastNumbersShown(const CommandContext& c) {
    const NumberMode mode = c.view.numberMode();
    return !mode.isNone() && !mode.isAll() && mode != NumberMode::LastOne &&
           mode != NumberMode::LastTen;
}
// The toolbar shows the right-click tool in use pressed.
template <RClickTool Tool> bool ToolPicked(const CommandContext& c) {
    return c.view.rClickTool() == Tool;
}
// The view holds one style at a time, so of the two coordinate items exactly one is marked.
template <CoordinateStyle Style> bool CoordinatesShown(const CommandContext& c) {
    return c.view.coordinates() == Style;
}
// Whether the bars are shown is known to the host and not to the view state, so these two rules
// need rows that set usesHost.
bool ToolBarShown(const CommandContext& c) { return c.host->isToolBarShown(); }
bool StatusBarShown(const CommandContext& c) { return c.host->isStatusBarShown(); }

// One argument fills both fields: CMD(ID_PASS) gives the number 32785 and the text "ID_PASS", so
// the name used for lookup cannot drift from the id. C++ wants designated initializers in the
// order CommandInfo declares them, so in a row the texts come first, then keys, handler, usesHost,
// enabled and checked.
#define CMD(ident) .id = ident, .name = #ident
// A handler that is one call of the document, the view state or the host.
#define DOC(call) .handler = [](CommandContext& c) { c.doc.call; }
// The argument is pasted into the lambda's body and evaluated when the command runs, not when the
// table is built. That is why the ID_SHOW_VARIATIONS row can name c in its argument and flip the
// current value on each run. The lambda must stay without captures to convert to a function
// pointer.
#define VIEW(call) .handler = [](CommandContext& c) { c.view.call; }
// Sets usesHost along with the handler, so a row made this way is disabled when the context has no
// host. A row that names its own host-calling function, such as GoToMove, has to set the flag
// itself, or the handler would dereference a null host.
#define HOST(call) .handler = [](CommandContext& c) { c.host->call; }, .usesHost = true
// Takes the bare name of a NumberMode constant, such as LastTen. It sets no check rule, so each
// row adds its own.
#define NUMBERS(mode) VIEW(SetNumberMode(NumberMode::mode))
// A right-click tool: picks it, and its toolbar button shows it picked.
#define TOOL(tool) VIEW(SetRClickTool(RClickTool::tool)), .checked = ToolPicked<RClickTool::tool>

// A row without a handler still supplies its texts and keys but counts as disabled. The array
// lives for the whole run, so pointers and spans into it stay valid. Lookups return the first
// match, so a second row with the same id would be unreachable by id.
const CommandInfo COMMANDS[] = {
    // ---- The program's own commands --------------------------------------------------------
    {CMD(ID_PASS_TO_EIGHTH), .menuText = "虚着到尾数第8手(&B)\tCtrl+H", .prompt = "虚着到尾数第8手",
     .tooltip = "虚着到尾数第8手", .keys = "Ctrl+H", DOC(OnPassToEighth())},
    {CMD(ID_BACK_ONE), .menuText = "后退一手(&B)\tCtrl+B", .prompt = "后退一手",
     .tooltip = "后退1手", .keys = "Ctrl+B;Left", DOC(BackOne()), .enabled = BackRule},
    {CMD(ID_FORWARD_ONE), .menuText = "前进一手(&F)\tCtrl+F", .prompt = "前进一手",
     .tooltip = "前进1手", .keys = "Ctrl+F;Right", DOC(ForwardOne()), .enabled = ForwardRule},
    {CMD(ID_BACK_TO_START), .menuText = "后退到开局(&S)", .prompt = "到棋谱还没有落子的开始",
     .tooltip = "到开局", .keys = "Home;Ctrl+Home", DOC(BackToStart()), .enabled = BackRule},
    {CMD(ID_FORWARD_TO_END), .menuText = "前进到终局(&E)", .prompt = "前进到棋谱的最后一手",
     .tooltip = "到终局", .keys = "End;Ctrl+End", DOC(ForwardToEnd()), .enabled = ForwardRule},
    {CMD(ID_PASS), .menuText = "虚着Pass(&P)", .prompt = "Pass 1手/虚着1手", .tooltip = "虚着Pass",
     DOC(OnPass())},
    {CMD(ID_SHOW_LAST_TEN), .menuText = "显示最后10手手数(&X)",
     .prompt = "开启显示最后10手手数模式", .tooltip = "显示最后10手手数", NUMBERS(LastTen),
     .checked = NumbersShown<10>},
    {CMD(ID_SHOW_ALL_NUMBERS), .menuText = "显示全部手数(&N)", .prompt = "开启显示全部手数模式",
     .tooltip = "显示全部手数", NUMBERS(All),
     .checked = [](const CommandContext& c) { return c.view.numberMode().isAll(); }},
    {CMD(ID_SHOW_LAST_ONE), .menuText = "显示最后1手手数(&A)", .prompt = "开启显示最后1手手数模式",
     .tooltip = "显示最后1手手数", NUMBERS(LastOne), .checked = NumbersShown<1>},
    {CMD(ID_RCLICK_DELETE_STRING), .prompt = "定义鼠标右键点删除棋串",
     .tooltip = "定义鼠标右键点击手动删除棋串", TOOL(DeleteString)},
    {CMD(ID_RCLICK_BLACK_STAR), .prompt = "定义鼠标右键点击花棋串加黑星",
     .tooltip = "定义鼠标右键点击花棋串加黑星", TOOL(BlackStar)},
    {CMD(ID_RCLICK_WHITE_STAR), .prompt = "定义鼠标右键点击花棋串加白星",
     .tooltip = "定义鼠标右键点击花棋串加白星", TOOL(WhiteStar)},
    {CMD(ID_RCLICK_RESTORE), .prompt = "定义鼠标右键点击加黑白星花棋串复原",
     .tooltip = "定义鼠标右键点击加黑白星花棋串复原", TOOL(Restore)},
    {CMD(ID_RCLICK_DELETE_STONE), .prompt = "定义鼠标右键点击手动删除单个棋子",
     .tooltip = "定义鼠标右键点击手动删除单个棋子", TOOL(DeleteStone)},
    {CMD(ID_CLEAR_STARS), .prompt = "清空花棋串所加黑白星", .tooltip = "清空黑白星",
     DOC(ClearStars())},
    {CMD(ID_BACK_TEN), .menuText = "后退十手", .prompt = "后退十手", .tooltip = "后退10手",
     .keys = "PgUp", DOC(BackTen()), .enabled = BackRule},
    {CMD(ID_FORWARD_TEN), .menuText = "前进十手", .prompt = "前进十手", .tooltip = "前进10手",
     .keys = "PgDown", DOC(ForwardTen()), .enabled = ForwardRule},
    {CMD(ID_SWITCH_CAPTURE_MODE), .prompt = "确定分界手数切换提吃方式",
     .tooltip = "确定分界手数切换提吃方式"},
    {CMD(ID_HIDE_NUMBERS), .menuText = "不显示手数(&H)", .prompt = "开启不显示手数模式",
     .tooltip = "不显示手数", NUMBERS(None), .checked = NumbersShown<0>},
    {CMD(ID_GO_TO_MOVE), .menuText = "跳到指定手数(&G)...\tCtrl+G",
     .prompt = "输入手数，显示走到该手时的局面", .tooltip = "跳到指定手数", .keys = "Ctrl+G",
     .handler = GoToMove, .usesHost = true, .enabled = RecordRule},
    {CMD(ID_NEXT_COMMENT), .menuText = "下一注释(&N)\tCtrl+Down",
     .prompt = "前进到下一个有注释的一手", .tooltip = "下一注释", .keys = "Ctrl+Down",
     .handler = NextComment, .enabled = NextCommentRule},
    {CMD(ID_PREV_COMMENT), .menuText = "上一注释(&R)\tCtrl+Up",
     .prompt = "后退到上一个有注释的一手", .tooltip = "上一注释", .keys = "Ctrl+Up",
     .handler = PrevComment, .enabled = PrevCommentRule},
    {CMD(ID_PREV_VARIATION), .menuText = "上一变化(&U)\tUp",
     .prompt = "换到同一局面下的上一个变化，显示它的这一手", .tooltip = "上一变化", .keys = "Up",
     DOC(PreviousVariation()),
     .enabled = [](const CommandContext& c) { return c.doc.CanPreviousVariation(); }},
    {CMD(ID_NEXT_VARIATION), .menuText = "下一变化(&V)\tDown",
     .prompt = "换到同一局面下的下一个变化，显示它的这一手", .tooltip = "下一变化", .keys = "Down",
     DOC(NextVariation()),
     .enabled = [](const CommandContext& c) { return c.doc.CanNextVariation(); }},
    {CMD(ID_DELETE_VARIATION), .menuText = "删除此变化(&D)",
     .prompt = "删除从下一手开始的变化及其后的全部着手", .tooltip = "删除此变化",
     .handler = DeleteVariation, .usesHost = true,
     .enabled = [](const CommandContext& c) { return c.doc.CanDeleteVariation(); }},
    {CMD(ID_VARIATION_FIRST), .menuText = "设为第一变化(&M)",
     .prompt = "把从下一手开始的变化排在同一局面的各变化之首", .tooltip = "设为第一变化",
     DOC(MakeVariationFirst()),
     .enabled = [](const CommandContext& c) { return c.doc.CanMakeVariationFirst(); }},
    {CMD(ID_FILE_EXPORT_PICTURE), .menuText = "导出图片(&E)...",
     .prompt = "将棋盘按当前显示保存为 PNG 或 SVG 图片", .tooltip = "导出图片",
     HOST(OnFileExportPicture())},
    {CMD(ID_FILE_EXPORT_TEXT), .menuText = "导出文本棋谱(&T)...",
     .prompt = "将整个棋谱保存为可阅读、可编辑的文本（UTF-8）", .tooltip = "导出文本棋谱",
     HOST(OnFileExportText())},
    {CMD(ID_SHOW_LAST_N), .menuText = "显示最后N手手数(&M)...",
     .prompt = "开启显示最后N手手数模式，N 由你选定（1 到 99）", .tooltip = "显示最后N手手数",
     .handler = ShowLastN, .usesHost = true, .checked = LastNumbersShown},
    {CMD(ID_AUTOPLAY), .menuText = "自动打谱(&P)\tSpace",
     .prompt = "从当前一手起自动逐手前进，再按空格、点击或按任意键停止", .tooltip = "自动打谱",
     .keys = "Space", HOST(OnAutoplay()), .enabled = AutoplayRule, .checked = Autoplaying},
    {CMD(ID_AUTOPLAY_INTERVAL), .menuText = "自动打谱间隔(&I)...",
     .prompt = "设定自动打谱每一手之间的秒数", .tooltip = "自动打谱间隔",
     HOST(OnAutoplayInterval())},
    {CMD(ID_VIEW_COMMENT_PANE), .menuText = "注释窗格(&C)",
     .prompt = "显示或隐藏注释窗格，可查看和编辑当前一手的注释", .tooltip = "注释窗格",
     HOST(OnViewCommentPane()),
     .checked = [](const CommandContext& c) { return c.host->isCommentPaneShown(); }},
    {CMD(ID_VARIATION_PANE), .menuText = "变化窗格(&W)",
     .prompt = "显示或隐藏变化窗格：棋谱的变化树，点击一行转到该处", .tooltip = "变化窗格",
     HOST(OnViewVariationPane()),
     .checked = [](const CommandContext& c) { return c.host->isVariationPaneShown(); }},
    {CMD(ID_SHOW_VARIATIONS), .menuText = "显示变化(&B)",
     .prompt = "在棋盘上用字母 A、B、… 标出其他变化的下一手，点击字母进入该变化",
     .tooltip = "显示变化", VIEW(SetVariationsShown(!c.view.variationsShown())),
     .checked = [](const CommandContext& c) { return c.view.variationsShown(); }},
    {CMD(ID_COORDINATES_CENTRE), .menuText = "中心坐标 O、A–I、一–九(&C)",
     .prompt = "以中心线 O 起算标注棋盘：左、下为 A–I，右、上为一–九", .tooltip = "中心坐标",
     VIEW(SetCoordinates(CoordinateStyle::CentreRelative)),
     .checked = CoordinatesShown<CoordinateStyle::CentreRelative>},
    {CMD(ID_COORDINATES_STANDARD), .menuText = "标准坐标 A–T、1–19(&S)",
     .prompt = "以字母 A–T（不用 I）自左而右、数字 1–19 自下而上标注棋盘", .tooltip = "标准坐标",
     VIEW(SetCoordinates(CoordinateStyle::Standard)),
     .checked = CoordinatesShown<CoordinateStyle::Standard>},
    {CMD(ID_BOARD_CURSOR), .menuText = "棋盘光标(&K)\tCtrl+K",
     .prompt = "用方向键在棋盘上移动光标，Enter 落子，Shift+Enter 用右键工具，Esc 退出",
     .tooltip = "棋盘光标", .keys = "Ctrl+K", HOST(OnBoardCursor()),
     .checked = [](const CommandContext& c) { return c.host->isBoardCursorOn(); }},
    {CMD(ID_FILE_GAME_INFO), .menuText = "棋局信息(&I)...",
     .prompt = "编辑黑方、白方、日期、地点、赛事、结果和备注", .tooltip = "棋局信息",
     HOST(OnFileGameInfo())},

    // ---- File ------------------------------------------------------------------------------
    {CMD(ID_FILE_NEW), .menuText = "新建(&N)\tCtrl+N", .prompt = "建立新文档", .tooltip = "新建",
     .keys = "Ctrl+N", HOST(OnFileNew())},
    {CMD(ID_FILE_OPEN), .menuText = "打开(&O)...\tCtrl+O", .prompt = "打开一个现有文档",
     .tooltip = "打开", .keys = "Ctrl+O", HOST(OnFileOpen())},
    {CMD(ID_FILE_SAVE), .menuText = "保存(&S)\tCtrl+S", .prompt = "保存活动文档", .tooltip = "保存",
     .keys = "Ctrl+S", HOST(OnFileSave()), .enabled = SaveRule},
    {CMD(ID_FILE_SAVE_AS), .menuText = "另存为(&A)...", .prompt = "将活动文档以一个新文件名保存",
     .tooltip = "另存为", HOST(OnFileSaveAs())},
    {CMD(ID_FILE_PRINT_SETUP), .menuText = "打印设置(&R)...", .prompt = "改变打印机及打印选项",
     .tooltip = "打印设置", HOST(OnFilePrintSetup())},
    {CMD(ID_FILE_PRINT), .menuText = "打印(&P)...\tCtrl+P", .prompt = "打印活动文档",
     .tooltip = "打印", .keys = "Ctrl+P", HOST(OnFilePrint())},
    {CMD(ID_FILE_PRINT_DIRECT), HOST(OnFilePrintDirect())},
    {CMD(ID_FILE_PRINT_PREVIEW), .menuText = "打印预览(&V)", .prompt = "显示整页",
     .tooltip = "打印预览", HOST(OnFilePrintPreview())},
    {CMD(ID_FILE_PRINT_FIGURES), .menuText = "打印棋谱(&G)...",
     .prompt = "把整个棋谱按每图100手打印成棋谱图，先显示打印预览", .tooltip = "打印棋谱",
     HOST(OnFilePrintFigures()), .enabled = RecordRule},
    // The first entry stands in the menu as "最近文件", greyed, while the list is empty.
    {CMD(ID_FILE_MRU_FILE1), .menuText = "最近文件", .prompt = "打开该文档",
     .handler = OpenRecentFile<0>, .usesHost = true, .enabled = RecentFileRule<0>},
    {CMD(ID_FILE_MRU_FILE2), .prompt = "打开该文档", .handler = OpenRecentFile<1>, .usesHost = true,
     .enabled = RecentFileRule<1>},
    {CMD(ID_FILE_MRU_FILE3), .prompt = "打开该文档", .handler = OpenRecentFile<2>, .usesHost = true,
     .enabled = RecentFileRule<2>},
    {CMD(ID_FILE_MRU_FILE4), .prompt = "打开该文档", .handler = OpenRecentFile<3>, .usesHost = true,
     .enabled = RecentFileRule<3>},

    // ---- Edit: copy puts the board picture on the clipboard; nobody handles cut and paste ----
    {CMD(ID_EDIT_COPY), .menuText = "复制(&C)\tCtrl+C", .prompt = "复制被选对象并将其置于剪贴板上",
     .tooltip = "复制", .keys = "Ctrl+C;Ctrl+Ins", HOST(OnEditCopy())},
    {CMD(ID_EDIT_CUT), .menuText = "剪切(&T)\tCtrl+X", .prompt = "剪切被选对象并将其置于剪贴板上",
     .tooltip = "剪切", .keys = "Shift+Del;Ctrl+X"},
    {CMD(ID_EDIT_PASTE), .menuText = "粘贴(&P)\tCtrl+V", .prompt = "插入剪贴板内容",
     .tooltip = "粘贴", .keys = "Ctrl+V;Shift+Ins"},
    {CMD(ID_EDIT_UNDO), .menuText = "撤消(&U)\tCtrl+Z", .prompt = "撤消最后一步操作",
     .tooltip = "撤消", .keys = "Alt+Backspace;Ctrl+Z",
     .handler = [](CommandContext& c) { c.history->undo(); }, .enabled = UndoRule},
    {CMD(ID_EDIT_REDO), .menuText = "重做(&R)\tCtrl+Y", .prompt = "重做上一步撤消的操作",
     .tooltip = "重做", .keys = "Ctrl+Y;Ctrl+Shift+Z",
     .handler = [](CommandContext& c) { c.history->redo(); }, .enabled = RedoRule},

    // ---- Application, panes and bars -------------------------------------------------------
    {CMD(ID_APP_ABOUT), .menuText = "关于岚式三色围棋Triq(&A)...",
     .prompt = "显示程序信息，版本号和版权", .tooltip = "关于", HOST(OnAppAbout())},
    {CMD(ID_APP_EXIT), .menuText = "退出(&X)", .prompt = "退出应用程序；提示保存文档",
     .tooltip = "退出", HOST(OnAppExit())},
    {CMD(ID_NEXT_PANE), .prompt = "切换到下一个窗格", .tooltip = "下一窗格", .keys = "F6"},
    {CMD(ID_PREV_PANE), .prompt = "切换回前一个窗格", .tooltip = "前一窗格", .keys = "Shift+F6"},
    {CMD(ID_VIEW_TOOLBAR), .menuText = "工具栏(&T)", .prompt = "显示或隐藏工具栏",
     .tooltip = "显隐工具栏", HOST(OnViewToolbar()), .checked = ToolBarShown},
    {CMD(ID_VIEW_STATUS_BAR), .menuText = "状态栏(&S)", .prompt = "显示或隐藏状态栏",
     .tooltip = "显隐状态栏", HOST(OnViewStatusBar()), .checked = StatusBarShown},
};

#undef CMD
#undef DOC
#undef VIEW
#undef HOST
#undef NUMBERS
#undef TOOL

} // namespace

// A view of the array itself, not a copy; callers may keep it.
std::span<const CommandInfo> CommandTable() { return COMMANDS; }

// Scans the rows from the top and returns null for an id that has none, so callers must test the
// result.
const CommandInfo* FindCommand(CommandId id) {
    const auto it = std::find_if(std::begin(COMMANDS), std::end(COMMANDS),
                                 [id](const CommandInfo& c) { return c.id == id; });
    return it == std::end(COMMANDS) ? nullptr : &*it;
}

// Compares whole names with case counted: "ID_PASS" does not find ID_PASS_TO_EIGHTH, though it is
// a prefix of it. Each row needs a non-null name here, which CMD provides.
const CommandInfo* FindCommandNamed(std::string_view name) {
    const auto it = std::find_if(std::begin(COMMANDS), std::end(COMMANDS),
                                 [name](const CommandInfo& c) { return name == c.name; });
    return it == std::end(COMMANDS) ? nullptr : &*it;
}

// Takes the row by reference, so a caller that already walks the table needs no second lookup.
bool IsCommandEnabled(const CommandInfo& command, const CommandContext& context) {
    // Must come before the rule is called: SaveRule and the recent-file rules, among others,
    // dereference the host at once.
    if (!command.handler || (command.usesHost && !context.host))
        return false;
    // No rule means enabled, since the handler and the host were settled above.
    return !command.enabled || command.enabled(context);
}

// Answers separately from enabling: an item can be disabled and still show its mark.
bool IsCommandChecked(const CommandInfo& command, const CommandContext& context) {
    // Goes by the row's flag and not by what the rule reads. LastNumbersShown looks only at the
    // view, yet its row uses the host, so without a host it reports no mark.
    if (!command.checked || (command.usesHost && !context.host))
        return false;
    return command.checked(context);
}

// Unknown is decided before Disabled, so a caller can tell a wrong id from a command that merely
// cannot run now.
RunResult RunCommand(CommandId id, CommandContext& context) {
    const CommandInfo* command = FindCommand(id);
    if (!command)
        return RunResult::Unknown;
    // The rule is asked again at this moment, so a menu or button state that has gone stale cannot
    // start a command whose condition no longer holds.
    if (!IsCommandEnabled(*command, context))
        return RunResult::Disabled;
    command->handler(context);
    // Ran means that the handler was called, not that anything changed: a move number question
    // left unanswered also ends here.
    return RunResult::Ran;
}
