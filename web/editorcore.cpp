// The game core for the editor page (web/index.html, web/editor.js): the desktop's commands with
// a host that is the page. What a command asks of the host (files, autoplay, the comment pane, the
// game information, the questions) is passed to the page's Module.editorHost(handle, what); a
// question is asked in the page, and its answer runs the command again with the answer given
// first (triq_ed_answer). Beside that: the record's bytes for saving and for the browser's
// storage, the comment and game-information edits, the document's title and modified flag, and
// what changed since the page last asked.
#include "commands/boardclicks.h"
#include "commands/commandtable.h"
#include "record/clientdoc.h"
#include "record/gameinfo.h"
#include "record/recordmessages.h"
#include "record/textrecord.h"
#include "rules/board.h"
#include "web/webdoc.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <streambuf>
#include <string>

// The page's answer to what a command asks of the host.
EM_JS(void, triq_page_host, (int handle, const char* what), {
    if (Module.editorHost)
        Module.editorHost(handle, UTF8ToString(what));
});

namespace {

constexpr int32_t LAST_NUMBERS_MIN = 1;
constexpr int32_t LAST_NUMBERS_MAX = 99;

class PageHost : public CCommandHost {
public:
    PageHost(int handle, const CClientDoc& doc) : m_handle(handle), m_doc(doc) {}

    void OnFileNew() override { Tell("new"); }
    void OnFileOpen() override { Tell("open"); }
    void OnFileSave() override { Tell("save"); }
    void OnFileSaveAs() override { Tell("saveAs"); }
    void OnFileMruFile(int) override {}
    void OnFilePrint() override {}
    void OnFilePrintDirect() override {}
    void OnFilePrintPreview() override {}
    void OnFilePrintSetup() override {}
    void OnFilePrintFigures() override {}
    void OnAppAbout() override { Tell("about"); }
    void OnAppExit() override {}
    void OnViewToolbar() override {}
    void OnViewStatusBar() override {}
    void OnFileExportPicture() override {}
    void OnFileExportText() override { Tell("exportText"); }
    void OnEditCopy() override {}
    void OnAutoplay() override { Tell("autoplay"); }
    void OnAutoplayInterval() override { Tell("autoplayInterval"); }
    void OnViewCommentPane() override { Tell("commentPane"); }
    void OnViewVariationPane() override { Tell("variationPane"); }
    void OnFileGameInfo() override { Tell("gameInfo"); }
    void OnBoardCursor() override { Tell("boardCursor"); }
    // The page speaks the browser's language (web/i18n.js); the menu's choice is the desktop's.
    void OnLanguage(Language) override {}

    std::optional<int32_t> AskMoveNumber(int32_t, int32_t) override {
        return Answer("askMoveNumber");
    }
    std::optional<int32_t> AskLastNumberCount() override {
        const std::optional<int32_t> n = Answer("askLastNumberCount");
        if (!n)
            return std::nullopt;
        return std::clamp(*n, LAST_NUMBERS_MIN, LAST_NUMBERS_MAX);
    }
    bool AskDeleteVariation(int32_t) override {
        return Answer("askDeleteVariation").value_or(0) != 0;
    }

    std::string recentFileMenuText(int) const override { return {}; }
    bool isToolBarShown() const override { return true; }
    bool isStatusBarShown() const override { return true; }
    bool isAutoplaying() const override { return autoplaying; }
    bool canAutoplay() const override { return autoplaying || m_doc.CanGoForward(); }
    bool isCommentPaneShown() const override { return commentPaneShown; }
    bool isVariationPaneShown() const override { return variationPaneShown; }
    bool isBoardCursorOn() const override { return boardCursorOn; }
    Language chosenLanguage() const override { return Language::Chinese; }
    bool hasPendingEdit() const override { return false; }

    std::optional<int32_t> answer; // given by the page for the next question
    bool autoplaying = false;
    bool commentPaneShown = true;
    bool boardCursorOn = false;
    bool variationPaneShown = true;

private:
    void Tell(const char* what) { triq_page_host(m_handle, what); }
    // The answer given for this question, once; without one the page is asked and the command
    // does nothing now.
    std::optional<int32_t> Answer(const char* question) {
        if (answer) {
            const int32_t n = *answer;
            answer.reset();
            return n;
        }
        Tell(question);
        return std::nullopt;
    }

    int m_handle;
    const CClientDoc& m_doc;
};

struct Editor : WebDocExtension, CDocObserver {
    Editor(int handle, WebDoc& d)
        : doc(d.doc), host(handle, d.doc), commands{d.doc, d.view, &d.history, &host} {
        doc.AddObserver(this);
    }
    ~Editor() override { doc.RemoveObserver(this); }
    void OnDocumentChanged(const CClientDoc&, unsigned c) override { changes |= c; }

    CClientDoc& doc;
    PageHost host;
    CommandContext commands;
    std::set<CommandId> offered;  // the host's commands the page does
    unsigned changes = 0;         // what changed since the page last asked
    std::string bytes;            // the record's bytes handed out last
    std::string text;             // the text handed out last
    GameInfo info;                // the game information being edited
    std::vector<int32_t> numbers; // the numbers handed out last
};

Editor* Find(int handle) {
    WebDoc* d = FindWebDoc(handle);
    return d && d->extension ? static_cast<Editor*>(d->extension.get()) : nullptr;
}

const CommandInfo* Command(int id) {
    return id >= 0 && id <= 0xFFFF ? FindCommand(CommandId(id)) : nullptr;
}

// A command the page cannot do (printing, the window's bars) is disabled here.
bool Offered(const Editor& e, const CommandInfo& command) {
    return !command.usesHost || e.offered.contains(command.id);
}

// A stream's bytes appended to a string.
class StringSink : public std::streambuf {
public:
    explicit StringSink(std::string& to) : m_to(to) {}

protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            m_to.push_back(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* data, std::streamsize count) override {
        m_to.append(data, size_t(count));
        return count;
    }

private:
    std::string& m_to;
};

const char* Hand(Editor& e, std::string text) {
    e.text = std::move(text);
    return e.text.c_str();
}

} // namespace

extern "C" {

// Makes the document of a board element the editor's: its commands get the page as host.
// Returns 0, or 1 for an unknown handle.
EMSCRIPTEN_KEEPALIVE int triq_ed_attach(int handle) {
    WebDoc* d = FindWebDoc(handle);
    if (!d)
        return 1;
    if (!d->extension)
        d->extension = std::make_unique<Editor>(handle, *d);
    return 0;
}

// The page does the host's part of command `id`.
EMSCRIPTEN_KEEPALIVE void triq_ed_offer(int handle, int id) {
    if (Editor* e = Find(handle))
        e->offered.insert(CommandId(id));
}

// The commands of the table, by index: the id, 0 past the end.
EMSCRIPTEN_KEEPALIVE int triq_ed_command_at(int index) {
    const auto table = CommandTable();
    return index >= 0 && size_t(index) < table.size() ? table[size_t(index)].id : 0;
}

// The command's id name ("ID_PASS") and keys ("Ctrl+B;Left"), "" for none.
EMSCRIPTEN_KEEPALIVE const char* triq_ed_command_name(int id) {
    const CommandInfo* command = Command(id);
    return command && command->name ? command->name : "";
}
EMSCRIPTEN_KEEPALIVE const char* triq_ed_command_keys(int id) {
    const CommandInfo* command = Command(id);
    return command && command->keys ? command->keys : "";
}

// Runs a command as the desktop's menus and keys do: 0 when it ran, 1 when disabled, 2 for an
// unknown id.
EMSCRIPTEN_KEEPALIVE int triq_ed_command(int handle, int id) {
    Editor* e = Find(handle);
    const CommandInfo* command = Command(id);
    if (!e || !command)
        return 2;
    if (!Offered(*e, *command))
        return 1;
    return RunCommand(command->id, e->commands) == RunResult::Ran ? 0 : 1;
}

// The command's state: 1 when enabled, plus 2 when it shows a check mark.
EMSCRIPTEN_KEEPALIVE int triq_ed_command_state(int handle, int id) {
    Editor* e = Find(handle);
    const CommandInfo* command = Command(id);
    if (!e || !command || !Offered(*e, *command))
        return 0;
    return (IsCommandEnabled(*command, e->commands) ? 1 : 0) |
           (IsCommandChecked(*command, e->commands) ? 2 : 0);
}

// 1 when the page runs command `id` at all (it has a handler, and the page does what it asks of
// the host), whether or not it is enabled now.
EMSCRIPTEN_KEEPALIVE int triq_ed_command_known(int handle, int id) {
    Editor* e = Find(handle);
    const CommandInfo* command = Command(id);
    return e && command && command->handler && Offered(*e, *command) ? 1 : 0;
}

// The answer to the question the last command asked, for it to run again with.
EMSCRIPTEN_KEEPALIVE void triq_ed_answer(int handle, int n) {
    if (Editor* e = Find(handle))
        e->host.answer = n;
}

// What the page's state is: 0 autoplay runs, 1 the comment pane is shown, 2 the board cursor is
// on, 3 the variation pane is shown.
EMSCRIPTEN_KEEPALIVE void triq_ed_set_flag(int handle, int which, int on) {
    Editor* e = Find(handle);
    if (!e)
        return;
    if (which == 0)
        e->host.autoplaying = on != 0;
    else if (which == 1)
        e->host.commentPaneShown = on != 0;
    else if (which == 2)
        e->host.boardCursorOn = on != 0;
    else if (which == 3)
        e->host.variationPaneShown = on != 0;
}

// The document's change bits (DOC_POSITION 1, DOC_RECORD 2, DOC_STATE 4, DOC_NOTES 8,
// DOC_MARKS 16, and those added later) since the last call.
EMSCRIPTEN_KEEPALIVE unsigned triq_ed_changes(int handle) {
    Editor* e = Find(handle);
    if (!e)
        return 0;
    const unsigned changes = e->changes;
    e->changes = 0;
    return changes;
}

// The record's file bytes, the text form with `text`: a pointer to them, valid until the next
// call (their size from triq_ed_bytes_size), nullptr when they could not be written.
EMSCRIPTEN_KEEPALIVE const char* triq_ed_bytes(int handle, int text) {
    Editor* e = Find(handle);
    if (!e)
        return nullptr;
    if (text) {
        e->bytes = e->doc.TextRecord();
        return e->bytes.data();
    }
    // Written straight into the buffer, sized once for the moves: a long record's bytes are not
    // copied on their way, and the buffer is the same one the next time.
    e->bytes.clear();
    e->bytes.reserve(size_t(e->doc.moveCount()) * 8 + 64);
    StringSink sink(e->bytes);
    std::ostream out(&sink);
    const bool written = e->doc.WriteRecordTo(out) && out.good();
    return written ? e->bytes.data() : nullptr;
}
EMSCRIPTEN_KEEPALIVE int triq_ed_bytes_size(int handle) {
    Editor* e = Find(handle);
    return e ? static_cast<int>(e->bytes.size()) : 0;
}
// Lets the bytes go once the page has them (a long record's buffer is kept for the next time:
// the module's memory does not shrink anyway).
EMSCRIPTEN_KEEPALIVE void triq_ed_bytes_free(int handle) {
    Editor* e = Find(handle);
    if (!e)
        return;
    e->bytes.clear();
    if (e->bytes.capacity() < (size_t{1} << 20))
        e->bytes.shrink_to_fit();
}

// What the user is told: 0 of a click on an occupied point ("禁手!"), 1 of a save that failed.
EMSCRIPTEN_KEEPALIVE const char* triq_ed_message(int which) {
    static const std::string texts[] = {std::string(REFUSED_MOVE_MESSAGE),
                                        std::string(SAVE_FAILED_MESSAGE)};
    return which >= 0 && which < 2 ? texts[which].c_str() : "";
}

// A new, empty record titled "Triq".
EMSCRIPTEN_KEEPALIVE void triq_ed_new(int handle) {
    if (Editor* e = Find(handle))
        e->doc.OnNewDocument();
}

EMSCRIPTEN_KEEPALIVE const char* triq_ed_title(int handle) {
    Editor* e = Find(handle);
    return e ? Hand(*e, e->doc.title()) : "";
}
EMSCRIPTEN_KEEPALIVE const char* triq_ed_path(int handle) {
    Editor* e = Find(handle);
    return e ? Hand(*e, e->doc.pathName()) : "";
}
// The file of the record, by its name; the title becomes the name.
EMSCRIPTEN_KEEPALIVE void triq_ed_set_path(int handle, const char* name) {
    if (Editor* e = Find(handle))
        e->doc.SetPathName(name);
}
EMSCRIPTEN_KEEPALIVE void triq_ed_set_title(int handle, const char* title) {
    if (Editor* e = Find(handle))
        e->doc.SetTitle(title);
}
// The name a save proposes for a record without a file.
EMSCRIPTEN_KEEPALIVE const char* triq_ed_proposed_name(int handle) {
    Editor* e = Find(handle);
    return e ? Hand(*e, e->doc.ProposedFileName()) : "";
}
EMSCRIPTEN_KEEPALIVE int triq_ed_modified(int handle) {
    Editor* e = Find(handle);
    return e && e->doc.IsModified() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void triq_ed_set_modified(int handle, int modified) {
    if (Editor* e = Find(handle))
        e->doc.SetModifiedFlag(modified != 0);
}

// Sets the comment on move n (0: on the whole game); empty text removes it.
EMSCRIPTEN_KEEPALIVE void triq_ed_set_comment(int handle, int move, const char* text) {
    if (Editor* e = Find(handle); e && move >= 0)
        e->doc.SetComment(move, text);
}

// The game information as an edit: begun from the record's, fields set one by one, then put into
// the record as one change.
EMSCRIPTEN_KEEPALIVE void triq_ed_info_begin(int handle) {
    if (Editor* e = Find(handle))
        e->info = e->doc.gameInfo();
}
EMSCRIPTEN_KEEPALIVE void triq_ed_info_field(int handle, int field, const char* text) {
    Editor* e = Find(handle);
    if (e && field >= 0 && size_t(field) < GAME_INFO_FIELDS.size())
        e->info.*GAME_INFO_FIELDS[size_t(field)].member = text;
}
EMSCRIPTEN_KEEPALIVE void triq_ed_info_commit(int handle) {
    if (Editor* e = Find(handle); e && !(e->info == e->doc.gameInfo()))
        e->doc.SetGameInfo(e->info);
}

// ---- Variations ---------------------------------------------------------------------------------

// The moves that can follow the position shown, in sibling order: [0] their number, then x, y
// and 1 for the current line's (0 for another) of each.
EMSCRIPTEN_KEEPALIVE const int32_t* triq_ed_next_moves(int handle) {
    Editor* e = Find(handle);
    if (!e)
        return nullptr;
    const std::vector<CClientDoc::NextMove> next = e->doc.NextMoves();
    e->numbers.assign(1, static_cast<int32_t>(next.size()));
    for (const CClientDoc::NextMove& m : next)
        e->numbers.insert(e->numbers.end(), {m.move.x, m.move.y, m.current ? 1 : 0});
    return e->numbers.data();
}

// Goes into continuation i of the moves that can follow.
EMSCRIPTEN_KEEPALIVE void triq_ed_enter(int handle, int i) {
    Editor* e = Find(handle);
    if (e && i >= 0 && size_t(i) < e->doc.NextMoves().size())
        e->doc.EnterContinuation(i);
}

// The move shown among its siblings: its 0-based index, and their count (1 without siblings, 0
// at the start).
EMSCRIPTEN_KEEPALIVE int triq_ed_sibling_index(int handle) {
    Editor* e = Find(handle);
    return e ? e->doc.ShownSiblingIndex() : 0;
}
EMSCRIPTEN_KEEPALIVE int triq_ed_sibling_count(int handle) {
    Editor* e = Find(handle);
    return e ? e->doc.ShownSiblingCount() : 0;
}

// The tree as rows: [0] their number, then for each its depth, first move's number, count of
// moves, parent row (-1 for none), 1 when on the current line, node, and first move's x and y.
EMSCRIPTEN_KEEPALIVE const int32_t* triq_ed_tree(int handle) {
    Editor* e = Find(handle);
    if (!e)
        return nullptr;
    const std::vector<CClientDoc::TreeRow> rows = e->doc.TreeRows();
    e->numbers.assign(1, static_cast<int32_t>(rows.size()));
    e->numbers.reserve(1 + rows.size() * 8);
    for (const CClientDoc::TreeRow& row : rows) {
        const Cell first = e->doc.TreeNodeMove(row.node);
        e->numbers.insert(e->numbers.end(),
                          {row.depth, row.firstMove, row.count, row.parent, row.currentLine ? 1 : 0,
                           row.node.index, first.x, first.y});
    }
    return e->numbers.data();
}

// The 变化 pane's text of tree row `row` (of the rows triq_ed_tree handed out last), as the
// desktop's pane words it in the board's edge notation: "120—130 白C六", "31 虚着" for a pass.
EMSCRIPTEN_KEEPALIVE const char* triq_ed_tree_row_text(int handle, int first, int count, int x,
                                                       int y) {
    Editor* e = Find(handle);
    if (!e)
        return "";
    std::string text = std::to_string(first);
    if (count > 1)
        text += "—" + std::to_string(first + count - 1);
    const Cell cell{x, y};
    if (!IsOnBoard(cell))
        return Hand(*e, text + " 虚着");
    // Both flower moves of ten are 花 here, as in the status bar.
    const MoveColor colour = GetMoveColor(first);
    text += ' ';
    text += colour.value == STONE_FLOWER ? std::string("花") : std::string(colour.name);
    return Hand(*e, text + PointName(cell));
}

// Shows the position after move `offset` of the run that starts at node `node`.
EMSCRIPTEN_KEEPALIVE void triq_ed_go_tree(int handle, int node, int offset) {
    if (Editor* e = Find(handle))
        e->doc.GoToTreeNode(TreeNodeRef{node}, offset);
}

// How many moves the continuation at the next move holds (the delete question asks when > 1).
EMSCRIPTEN_KEEPALIVE int triq_ed_continuation_moves(int handle) {
    Editor* e = Find(handle);
    return e ? e->doc.NextContinuationMoves() : 0;
}

} // extern "C"
