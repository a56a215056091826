// The game core for the browser: the same CClientDoc as the desktop program, with its undo
// history and the command table, behind a small C interface that web/triq-board.js calls. Each
// board element has a document of its own, named by a handle. Texts are returned as UTF-8 in
// buffers that stay valid until the next call on the same document (or, for the texts of no
// document, until the next such call). What the viewer draws and says (geometry, colours,
// pictures, labels, messages) comes from here too, as the desktop has it.
#include "commands/boardclicks.h"
#include "commands/commandtable.h"
#include "record/boardlook.h"
#include "record/boardmarks.h"
#include "record/clientdoc.h"
#include "record/dumptext.h"
#include "record/recordmessages.h"
#include "record/textrecord.h"
#include "record/undohistory.h"
#include "web/webdoc.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

namespace {

std::map<int, std::unique_ptr<WebDoc>> docs;
int nextHandle = 1;

WebDoc* Find(int handle) {
    const auto it = docs.find(handle);
    return it == docs.end() ? nullptr : it->second.get();
}

} // namespace

WebDoc* FindWebDoc(int handle) { return Find(handle); }

namespace {

const char* Hand(WebDoc& d, std::string text) {
    d.text = std::move(text);
    return d.text.c_str();
}

// A text of no document.
const char* Hand(std::string text) {
    static std::string held;
    held = std::move(text);
    return held.c_str();
}

// A menu text without its mnemonic and key hint: "后退一手(&B)\tCtrl+B" is "后退一手".
std::string PlainMenuText(std::string_view text) {
    std::string plain(text.substr(0, text.find('\t')));
    if (const size_t mark = plain.find("(&");
        mark != std::string::npos && mark + 3 < plain.size() && plain[mark + 3] == ')')
        plain.erase(mark, 4);
    std::erase(plain, '&');
    return plain;
}

// Bytes in the module's memory as a stream, without a copy.
class Bytes : public std::streambuf {
public:
    Bytes(const char* data, int size) {
        char* begin = const_cast<char*>(data); // only ever read
        setg(begin, begin, begin + (size > 0 ? size : 0));
    }
};

} // namespace

extern "C" {

// A new document holding an empty record titled "Triq"; returns its handle.
EMSCRIPTEN_KEEPALIVE int triq_new() {
    auto d = std::make_unique<WebDoc>();
    d->doc.OnNewDocument();
    const int handle = nextHandle++;
    docs.emplace(handle, std::move(d));
    return handle;
}

EMSCRIPTEN_KEEPALIVE void triq_free(int handle) { docs.erase(handle); }

// Opens the bytes of a record file (a .tqp file or its text form) as the desktop program opens
// it, titled `title` (the file's name). Returns 0 when read whole, 1 when the bytes are not a
// record (the document is then a new empty record; triq_message tells what was wrong with it),
// 2 when the record had to be cut (triq_kept and triq_claimed tell how much), 3 when the block
// after the entries was damaged and ignored.
EMSCRIPTEN_KEEPALIVE int triq_open(int handle, const char* data, int size, const char* title) {
    WebDoc* d = Find(handle);
    if (!d)
        return 1;
    // Read where the page put them: a copy would double what a large record takes.
    Bytes bytes(data, size);
    std::istream in(&bytes);
    // As on the desktop, a name ending in ".txt" promises the text form.
    const bool textOnly = IsTextRecordName(title);
    const RecordReadResult result = d->doc.ReadRecordFrom(in, textOnly);
    if (!result.ok()) {
        d->message = NotARecordMessage(result.textError);
        d->doc.OnNewDocument();
        return 1;
    }
    d->doc.SetPathName(title);
    d->doc.SetModifiedFlag(false);
    d->kept = static_cast<uint32_t>(result.kept);
    d->claimed = static_cast<uint32_t>(result.claimed);
    d->message = OpenedRecordMessage(result.kept, result.claimed, result.extrasDamaged);
    return result.cut() ? 2 : result.extrasDamaged ? 3 : 0;
}

// What the user is told of the record triq_open read last, as the desktop says it: why it is not
// a record (status 1), how it was cut or damaged (2, 3); "" when it was read whole.
EMSCRIPTEN_KEEPALIVE const char* triq_message(int handle) {
    WebDoc* d = Find(handle);
    return d ? d->message.c_str() : "";
}

// What the user is told when a file could not be had at all.
EMSCRIPTEN_KEEPALIVE const char* triq_open_failed_message() {
    return Hand(std::string(OPEN_FAILED_MESSAGE));
}

// After triq_open returned 2: the entries kept and the count the file states, unsigned (the
// page reads them with >>> 0).
EMSCRIPTEN_KEEPALIVE uint32_t triq_kept(int handle) {
    WebDoc* d = Find(handle);
    return d ? d->kept : 0;
}
EMSCRIPTEN_KEEPALIVE uint32_t triq_claimed(int handle) {
    WebDoc* d = Find(handle);
    return d ? d->claimed : 0;
}

// ---- Commands: the desktop's command table ----------------------------------------------------

// The id of a command by its id name ("ID_BACK_ONE"), 0 for none.
EMSCRIPTEN_KEEPALIVE int triq_command_id(const char* name) {
    const CommandInfo* command = FindCommandNamed(name);
    return command ? command->id : 0;
}

// The command's text: 0 its menu text without mnemonic and key hint (the tooltip for a command
// without a menu item), 1 its status-bar prompt, 2 its tooltip; "" for none.
EMSCRIPTEN_KEEPALIVE const char* triq_command_text(int id, int which) {
    const CommandInfo* command = id >= 0 && id <= 0xFFFF ? FindCommand(CommandId(id)) : nullptr;
    if (!command)
        return "";
    const char* menu = command->menuText ? command->menuText : command->tooltip;
    const char* texts[] = {menu, command->prompt, command->tooltip};
    const char* text = which >= 0 && which < 3 ? texts[which] : nullptr;
    return Hand(which == 0 && text ? PlainMenuText(text) : std::string(text ? text : ""));
}

// Runs a command as the desktop's menus and keys do: 0 when it ran, 1 when it is disabled here
// (its rule says no, or it needs what a browser page has not: files, printing, the window), 2
// for an unknown id.
EMSCRIPTEN_KEEPALIVE int triq_command(int handle, int id) {
    WebDoc* d = Find(handle);
    if (!d || id < 0 || id > 0xFFFF)
        return 2;
    switch (RunCommand(CommandId(id), d->commands)) {
    case RunResult::Ran:
        return 0;
    case RunResult::Disabled:
        return 1;
    case RunResult::Unknown:
        break;
    }
    return 2;
}

// The command's state: 1 when enabled, plus 2 when it shows a check mark.
EMSCRIPTEN_KEEPALIVE int triq_command_state(int handle, int id) {
    WebDoc* d = Find(handle);
    const CommandInfo* command = id >= 0 && id <= 0xFFFF ? FindCommand(CommandId(id)) : nullptr;
    if (!d || !command)
        return 0;
    return (IsCommandEnabled(*command, d->commands) ? 1 : 0) |
           (IsCommandChecked(*command, d->commands) ? 2 : 0);
}

// A left click on cell (x, y), as on the desktop: 0 when it played the next move there, 1 when
// the point is occupied (the user is told "禁手!"), 2 when it is off the board.
EMSCRIPTEN_KEEPALIVE int triq_click(int handle, int x, int y) {
    WebDoc* d = Find(handle);
    if (!d)
        return 2;
    switch (LeftClick(d->doc, Cell{x, y})) {
    case ClickResult::Played:
        return 0;
    case ClickResult::Refused:
        return 1;
    case ClickResult::Ignored:
        break;
    }
    return 2;
}

// A right click on cell (x, y) with the tool the commands chose.
EMSCRIPTEN_KEEPALIVE void triq_right_click(int handle, int x, int y) {
    if (WebDoc* d = Find(handle))
        RightClick(d->doc, d->view, Cell{x, y});
}

// The number mode the commands chose: how many of the latest moves are numbered, 0 for none,
// -1 for all.
EMSCRIPTEN_KEEPALIVE int triq_number_count(int handle) {
    WebDoc* d = Find(handle);
    if (!d)
        return 0;
    const NumberMode mode = d->view.numberMode();
    return mode.isAll() ? -1 : mode.count();
}

// Shows the position after n moves (clamped to the record).
EMSCRIPTEN_KEEPALIVE void triq_go_to(int handle, int n) {
    if (WebDoc* d = Find(handle))
        d->doc.GoToMove(n);
}

EMSCRIPTEN_KEEPALIVE int triq_cur_move(int handle) {
    WebDoc* d = Find(handle);
    return d ? d->doc.curMove() : 0;
}

EMSCRIPTEN_KEEPALIVE int triq_move_count(int handle) {
    WebDoc* d = Find(handle);
    return d ? d->doc.moveCount() : 0;
}

// What one paint draws, as integers: [0] the replay position, [1] the number of moves, [2] 1
// when the red square is drawn, [3], [4] its cell, [5] how many numbers follow the board; then
// the 361 display values for x = 1..19 (outer) and y = 1..19; then x, y and n of each number of
// the latest `count` moves (0 for none).
EMSCRIPTEN_KEEPALIVE const int32_t* triq_view(int handle, int count) {
    WebDoc* d = Find(handle);
    if (!d)
        return nullptr;
    const CClientDoc& doc = d->doc;
    std::vector<int32_t>& f = d->frame;
    Cell square;
    const bool hasSquare = LastMoveSquareCell(doc, &square);
    const std::vector<NumberedMove> numbers = LatestNumbers(doc, count);
    f.assign(6, 0);
    f[0] = doc.curMove();
    f[1] = doc.moveCount();
    f[2] = hasSquare ? 1 : 0;
    f[3] = hasSquare ? square.x : 0;
    f[4] = hasSquare ? square.y : 0;
    f[5] = static_cast<int32_t>(numbers.size());
    for (int x = 1; x <= BOARD_LINES; ++x)
        for (int y = 1; y <= BOARD_LINES; ++y)
            f.push_back(doc.displayBoard().at(x, y));
    for (const NumberedMove& m : numbers) {
        f.push_back(m.cell.x);
        f.push_back(m.cell.y);
        f.push_back(m.n);
    }
    return f.data();
}

// The caption under the board, empty at the start of the record.
EMSCRIPTEN_KEEPALIVE const char* triq_caption(int handle) {
    WebDoc* d = Find(handle);
    return d ? Hand(*d, MoveCaption(d->doc)) : "";
}

// The text the caption's white strip is measured on: as wide as the widest caption of the
// colour shown.
EMSCRIPTEN_KEEPALIVE const char* triq_caption_sample(int handle) {
    WebDoc* d = Find(handle);
    return d ? Hand(*d, CaptionWidthSample(d->doc.colorName())) : "";
}

// The number of fields of the game information, and the label of field i ("黑方" ...).
EMSCRIPTEN_KEEPALIVE int triq_info_count() { return static_cast<int>(GAME_INFO_FIELDS.size()); }
EMSCRIPTEN_KEEPALIVE const char* triq_info_label(int field) {
    return field >= 0 && field < triq_info_count() ? GAME_INFO_FIELDS[size_t(field)].label : "";
}

// Field i of the game information, "" when not given.
EMSCRIPTEN_KEEPALIVE const char* triq_info(int handle, int field) {
    WebDoc* d = Find(handle);
    if (!d || field < 0 || field >= triq_info_count())
        return "";
    return Hand(*d, d->doc.gameInfo().*GAME_INFO_FIELDS[size_t(field)].member);
}

// The board picture's fixed look, in its own pixels: [0] the pixels of a cell, [1] of the board
// picture, [2], [3] the width and least height of the whole picture, [4], [5] the caption's
// top-left corner, [6] the widest ink of a number on a stone, [7] the least size a number is
// drawn in to fit, [8] its shadow's offset, then colours as 0xRRGGBB: [9] the red square, [10] the
// numbers' shadow, [11] even numbers, [12] odd numbers; [13] the lines of the board, [14] the stone
// pictures, [15] the pixels of a variation letter.
EMSCRIPTEN_KEEPALIVE const int32_t* triq_look() {
    static const int32_t look[] = {CELL_PIXELS,
                                   BOARD_PIXELS,
                                   VIEW_WIDTH,
                                   VIEW_MIN_HEIGHT,
                                   CAPTION_X,
                                   CAPTION_Y,
                                   STONE_TEXT_WIDTH,
                                   STONE_TEXT_LEAST_PIXELS,
                                   NUMBER_SHADOW_OFFSET,
                                   int32_t(LAST_MOVE_RED.packed()),
                                   int32_t(NUMBER_SHADOW.packed()),
                                   int32_t(NUMBER_EVEN.packed()),
                                   int32_t(NUMBER_ODD.packed()),
                                   BOARD_LINES,
                                   int32_t(STONE_PICTURES.size()),
                                   VARIATION_LETTER_PIXELS};
    return look;
}

// The pictures by name: 0 the board, 1.. the stones; and the display value stone picture i is
// drawn for.
EMSCRIPTEN_KEEPALIVE const char* triq_picture_name(int i) {
    if (i == 0)
        return BOARD_PICTURE;
    return i > 0 && size_t(i) <= STONE_PICTURES.size() ? STONE_PICTURES[size_t(i - 1)].name : "";
}
EMSCRIPTEN_KEEPALIVE int triq_picture_value(int i) {
    return i > 0 && size_t(i) <= STONE_PICTURES.size() ? STONE_PICTURES[size_t(i - 1)].value : 0;
}

// The comment on move n (0: on the whole game), "" when there is none.
EMSCRIPTEN_KEEPALIVE const char* triq_comment(int handle, int move) {
    WebDoc* d = Find(handle);
    return d ? Hand(*d, d->doc.comment(move)) : "";
}

// 1 when the record has game information or comments.
EMSCRIPTEN_KEEPALIVE int triq_has_notes(int handle) {
    WebDoc* d = Find(handle);
    return d && (!d->doc.gameInfo().empty() || !d->doc.comments().empty()) ? 1 : 0;
}

// ---- Variations ------------------------------------------------------------------------------

// The letters of the other continuations at the position shown, as the desktop's board shows
// them: [0] how many, then x, y, ink and rim (0xRRGGBB) and the letter's index (its text from
// triq_letter_text) of each.
EMSCRIPTEN_KEEPALIVE const int32_t* triq_letters(int handle) {
    WebDoc* d = Find(handle);
    if (!d)
        return nullptr;
    static std::vector<int32_t> f; // valid until the next call
    // None while 显示变化 is off (the editor page's 查看 menu; the viewer leaves it on).
    const std::vector<VariationLetter> letters =
        d->view.variationsShown() ? VariationLetters(d->doc) : std::vector<VariationLetter>{};
    f.assign(1, static_cast<int32_t>(letters.size()));
    for (size_t i = 0; i < letters.size(); ++i) {
        const LetterInk ink = VariationLetterInk(letters[i].stone);
        f.insert(f.end(), {letters[i].cell.x, letters[i].cell.y, int32_t(ink.ink.packed()),
                           int32_t(ink.rim.packed()), static_cast<int32_t>(i)});
    }
    return f.data();
}

// The text of letter i: "A" .. "Z", "AA", ...
EMSCRIPTEN_KEEPALIVE const char* triq_letter_text(int index) {
    return Hand(index >= 0 ? VariationLetterText(index) : std::string());
}

// A click at board pixel (px, py) of the picture: on a variation letter it goes into that
// continuation, as on the desktop (its first move is then shown) and returns 1; anywhere else
// it does nothing (the viewer plays no moves) and returns 0.
EMSCRIPTEN_KEEPALIVE int triq_click_letter(int handle, int px, int py) {
    WebDoc* d = Find(handle);
    if (!d)
        return 0;
    const Cell cell = CellAtPixel(px, py);
    bool lettered = false;
    for (const VariationLetter& letter : VariationLetters(d->doc))
        lettered = lettered || letter.cell == cell;
    if (!lettered)
        return 0;
    const std::vector<CClientDoc::NextMove> next = d->doc.NextMoves();
    for (size_t i = 0; i < next.size(); ++i) {
        if (next[i].move == cell) {
            d->doc.EnterContinuation(static_cast<int32_t>(i));
            return 1;
        }
    }
    return 0;
}

// Which of the moves that can follow the position shown is the current line's, as the status
// bar says it ("变化 2/3"): its 1-based place times 65536 plus how many there are; 0 when the
// next move has no alternative.
EMSCRIPTEN_KEEPALIVE int triq_next_choice(int handle) {
    WebDoc* d = Find(handle);
    if (!d)
        return 0;
    const std::vector<CClientDoc::NextMove> next = d->doc.NextMoves();
    if (next.size() < 2)
        return 0;
    for (size_t i = 0; i < next.size(); ++i)
        if (next[i].current)
            return static_cast<int>((i + 1) * 65536 + std::min<size_t>(next.size(), 65535));
    return 0;
}

// The state in the text of the batch mode's `dump`.
EMSCRIPTEN_KEEPALIVE const char* triq_dump(int handle) {
    WebDoc* d = Find(handle);
    return d ? Hand(*d, DumpText(d->doc)) : "";
}

} // extern "C"
