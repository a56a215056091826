// The game core for the browser: the same CClientDoc as the desktop program, behind a small C
// interface that web/triq-board.js calls. Each board element has a document of its own, named
// by a handle. Texts are returned as UTF-8 in buffers that stay valid until the next call on the
// same document.
#include "record/boardmarks.h"
#include "record/clientdoc.h"
#include "record/dumptext.h"
#include "record/textrecord.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

namespace {

struct WebDoc {
    CClientDoc doc;
    std::string text;           // the last text handed out
    std::vector<int32_t> frame; // the last view handed out
    uint32_t kept = 0;          // of the last record opened: the entries read
    uint32_t claimed = 0;       // and the count its file states (up to 2^32 - 1)
    std::string error;          // and what was wrong with it, when it was faulty text
};

std::map<int, std::unique_ptr<WebDoc>> docs;
int nextHandle = 1;

WebDoc* Find(int handle) {
    const auto it = docs.find(handle);
    return it == docs.end() ? nullptr : it->second.get();
}

const char* Hand(WebDoc& d, std::string text) {
    d.text = std::move(text);
    return d.text.c_str();
}

// Bytes in the module's memory as a stream, without a copy.
class Bytes : public std::streambuf {
public:
    Bytes(const char* data, int size) {
        char* begin = const_cast<char*>(data); // only ever read
        setg(begin, begin, begin + (size > 0 ? size : 0));
    }
};

// The six stepping commands, numbered as the element's buttons are.
enum Step { BACK_TO_START, BACK_TEN, BACK_ONE, FORWARD_ONE, FORWARD_TEN, FORWARD_TO_END };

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
// record (the document is then a new empty record; triq_error tells what was wrong with a text
// record), 2 when the record had to be cut (triq_kept and triq_claimed tell how much), 3 when
// the block after the entries was damaged and ignored.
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
    d->error = result.textError;
    if (!result.ok()) {
        d->doc.OnNewDocument();
        return 1;
    }
    d->doc.SetPathName(title);
    d->doc.SetModifiedFlag(false);
    d->kept = static_cast<uint32_t>(result.kept);
    d->claimed = static_cast<uint32_t>(result.claimed);
    return result.cut() ? 2 : result.extrasDamaged ? 3 : 0;
}

// After triq_open returned 1 for a text record: the line and what was expected there.
EMSCRIPTEN_KEEPALIVE const char* triq_error(int handle) {
    WebDoc* d = Find(handle);
    return d ? d->error.c_str() : "";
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

// One of the six stepping commands; at an end of the record those that would pass it do
// nothing.
EMSCRIPTEN_KEEPALIVE void triq_step(int handle, int step) {
    WebDoc* d = Find(handle);
    if (!d)
        return;
    CClientDoc& doc = d->doc;
    switch (step) {
    case BACK_TO_START:
        if (doc.CanGoBack())
            doc.BackToStart();
        break;
    case BACK_TEN:
        if (doc.CanGoBack())
            doc.BackTen();
        break;
    case BACK_ONE:
        if (doc.CanGoBack())
            doc.BackOne();
        break;
    case FORWARD_ONE:
        if (doc.CanGoForward())
            doc.ForwardOne();
        break;
    case FORWARD_TEN:
        if (doc.CanGoForward())
            doc.ForwardTen();
        break;
    case FORWARD_TO_END:
        if (doc.CanGoForward())
            doc.ForwardToEnd();
        break;
    default:
        break;
    }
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

// Field i (0..6: 黑方, 白方, 日期, 地点, 赛事, 结果, 备注) of the game information, "" when
// not given.
EMSCRIPTEN_KEEPALIVE const char* triq_info(int handle, int field) {
    WebDoc* d = Find(handle);
    if (!d)
        return "";
    const GameInfo& info = d->doc.gameInfo();
    const std::string* fields[] = {&info.black, &info.white,  &info.date, &info.place,
                                   &info.event, &info.result, &info.note};
    return field >= 0 && field < 7 ? Hand(*d, *fields[field]) : "";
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

// The state in the text of the batch mode's `dump`.
EMSCRIPTEN_KEEPALIVE const char* triq_dump(int handle) {
    WebDoc* d = Find(handle);
    return d ? Hand(*d, DumpText(d->doc)) : "";
}

} // extern "C"
