/*
 * Turns a record into lines of UTF-8 text and reads such text back. WriteTextRecord puts down the
 * header, the key lines, the moves, the notes of numbers beyond the last move and then the
 * variations; Reader accepts the groups in that order alone and stops at the first fault, leaving
 * what it had filled in so far. Both directions share the label tables, the words and the escapes,
 * so a change to one side has to be matched in the other. Star marks wait inside Reader until the
 * last line, because their order may be given apart from them.
 */
#include "textrecord.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <optional>
#include <vector>

namespace {

// Indexed by x - 1, as the row table is by y - 1: cell 4,4 is F六, and 16,16 is 六F. No label begins
// another one of its table, which EdgePoint relies on when it takes the first column that matches.
constexpr std::array<std::string_view, BOARD_LINES> COLUMN_LABELS = {
    "I",  "H",  "G",  "F",  "E",  "D",  "C",  "B",  "A", "O",
    "一", "二", "三", "四", "五", "六", "七", "八", "九"};
constexpr std::array<std::string_view, BOARD_LINES> ROW_LABELS = {
    "九", "八", "七", "六", "五", "四", "三", "二", "一", "O",
    "A",  "B",  "C",  "D",  "E",  "F",  "G",  "H",  "I"};

constexpr std::string_view PASS_WORD = "虚着";
// Begins with the plain pass word, so the reader has to compare the whole word and not a prefix.
constexpr std::string_view PASS_TO_EIGHTH_WORD = "虚着到尾数第8手";
constexpr std::string_view STARS_WORD = "星";
constexpr std::string_view VARIATION_WORD = "变化";
constexpr std::string_view BEFORE_WORD = "在前";  // stands before the current line's move
constexpr std::string_view CURRENT_WORD = "当前"; // the continuation its move's line takes
constexpr std::string_view BOM = "\xEF\xBB\xBF";

constexpr std::string_view GAME_COMMENT_KEY = "评论";
constexpr std::string_view STAR_ORDER_KEY = "星序"; // the order the star marks were made in
constexpr std::string_view CHUNK_KEY = "附加块";    // a chunk of a type this program does not know

// The colour name the text writes: flower moves are both 花.
std::string_view ColourWord(int32_t n) {
    const int32_t value = GetMoveColor(n).value;
    return value == STONE_BLACK ? "黑" : value == STONE_WHITE ? "白" : "花";
}

// ---- Escapes ------------------------------------------------------------------------------
// Texts are written on one line: a backslash, a line break, a carriage return, the other
// control characters and bytes that are not UTF-8 are written as \\, \n, \r and \xHH.

// The length of the well-formed UTF-8 sequence at s[i], or 0.
size_t Utf8Length(std::string_view s, size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    size_t n = 0;
    unsigned min = 0;
    // C0 and C1 could only start overlong forms, and bytes above F4 only codes beyond 10FFFF, so
    // neither counts as a first byte; nor does a continuation byte.
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
        min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + n > s.size())
        return 0;
    // Keeps the payload bits of the first byte: the mask is 1F for two bytes, 0F for three and 07
    // for four.
    unsigned code = b & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (c & 0x3F);
    }
    // The shortest form is required, so E0 80 80 (code 0, below 0x800) is refused, and surrogates
    // are no characters. Bytes refused here are written as hexadecimal escapes and so survive a
    // round trip unchanged.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return n;
}

// Two capital hexadecimal digits of the byte.
void AppendHexByte(std::string& out, unsigned char b) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    out += HEX[b >> 4];
    out += HEX[b & 15];
}

// The result holds no raw line break, so one text stays on one line, and unescape gives back the
// same bytes. A tab becomes \x09. The sign # needs no escape, since a comment runs from the first
// # to the end of its line.
void AppendEscaped(std::string& out, std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b == '\\') {
            out += "\\\\";
        } else if (b == '\n') {
            out += "\\n";
        } else if (b == '\r') {
            out += "\\r";
        } else if (b >= 0x20 && b < 0x7F) {
            // Printable ASCII without the backslash, which was taken above; 7F is a control
            // character and falls through to the hexadecimal form.
            out += static_cast<char>(b);
        } else if (const size_t n = b >= 0x80 ? Utf8Length(text, i) : 0; n > 0) {
            out.append(text.substr(i, n));
            i += n;
            continue;
        } else {
            // Only one byte is escaped before the scan goes on, so a well-formed character right
            // after a broken byte is still written as itself.
            out += "\\x";
            AppendHexByte(out, b);
        }
        ++i;
    }
}

// The value of the digit, or -1 for any other character. The writer uses capitals, the reader
// takes both cases.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// ---- Writing --------------------------------------------------------------------------------

void AppendCell(std::string& out, Cell c) {
    out += std::to_string(c.x);
    out += ',';
    out += std::to_string(c.y);
}

// The marks of one annotation, or nullptr.
const StarMarks* MarksAt(const StarAnnotations& a, int32_t key, StarMarks* scratch) {
    const int32_t index = a.IndexOf(key);
    if (index < 0)
        return nullptr;
    scratch->cells = a.cellLists()[static_cast<size_t>(index)];
    scratch->values = a.valueLists()[static_cast<size_t>(index)];
    return scratch;
}

// The stars have to come before the comment: the reader cuts the line at its first # and takes
// everything behind it as comment text.
void AppendStarsAndComment(std::string& out, const StarMarks* stars, const std::string* comment) {
    if (stars) {
        out += ' ';
        out += STARS_WORD;
        for (size_t j = 0; j < stars->cells.size(); ++j) {
            // A cell without a value of its own is written as a plain flower.
            const int32_t v = j < stars->values.size() ? stars->values[j] : STONE_FLOWER;
            out += v == STONE_FLOWER_BLACKSTAR   ? " 黑"
                   : v == STONE_FLOWER_WHITESTAR ? " 白"
                                                 : " 花";
            AppendCell(out, stars->cells[j]);
        }
    }
    if (comment) {
        out += " # ";
        AppendEscaped(out, *comment);
    }
}

// Declared ahead for AppendVariations; the definition follows the label functions, in the same
// unnamed namespace.
void AppendPoint(std::string& out, Cell c);

// The moves off the current line, one line each, after everything else.
void AppendVariations(std::string& out, const OffLineMoves& v) {
    std::vector<int32_t> depth;
    depth.reserve(v.moves.size());
    // One cursor for each list, moved on only when its entry belongs to move i. Both lists must
    // therefore be sorted by move index, as readVariation builds them.
    size_t comment = 0, marks = 0;
    StarMarks scratch;
    for (size_t i = 0; i < v.moves.size(); ++i) {
        const OffLineMoves::Move& m = v.moves[i];
        // A negative parent -k makes the move an alternative to move k of the line, so its number
        // is k; otherwise the parent is the index of an earlier variation move and the number is
        // one more. Parent -5 gives 5, written 第5手; a move after it with parent 0 gives 6, written
        // 接1. The colour follows from this number.
        const int32_t n = m.parent < 0 ? -m.parent : depth[static_cast<size_t>(m.parent)] + 1;
        depth.push_back(n);
        out += VARIATION_WORD;
        out += ' ' + std::to_string(i + 1) + ' ';
        out += m.parent < 0 ? "第" + std::to_string(n) + "手" : "接" + std::to_string(m.parent + 1);
        out += ' ';
        out += ColourWord(n);
        out += ' ';
        AppendPoint(out, m.move);
        if (m.flag) {
            out += ' ';
            // One flag, two words: which one is written depends on the kind of parent, and the
            // reader accepts only the word that fits.
            out += m.parent < 0 ? BEFORE_WORD : CURRENT_WORD;
        }
        const StarMarks* stars = nullptr;
        if (marks < v.marks.size() && v.marks[marks].first == static_cast<int32_t>(i)) {
            scratch.cells = v.marks[marks].second.cells;
            scratch.values = v.marks[marks].second.values;
            stars = &scratch;
            ++marks;
        }
        const std::string* text = nullptr;
        if (comment < v.comments.size() && v.comments[comment].first == static_cast<int32_t>(i))
            text = &v.comments[comment++].second;
        AppendStarsAndComment(out, stars, text);
        out += '\n';
    }
}

const std::string* CommentAt(const std::map<int32_t, std::string>& comments, int32_t n) {
    const auto it = comments.find(n);
    return it == comments.end() ? nullptr : &it->second;
}

// ---- Reading --------------------------------------------------------------------------------

class Reader {
public:
    Reader(RecordContents& record, std::string& error, TextFault& fault)
        : m_record(record), m_error(error), m_fault(fault) {}

    bool read(std::string_view text) {
        if (text.substr(0, BOM.size()) == BOM)
            text.remove_prefix(BOM.size());
        bool first = true;
        // The test of first lets an empty text through once, so that it fails for want of the
        // header instead of passing as a record without moves.
        while (!text.empty() || first) {
            const size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            // Blank lines count too, so a fault names the line an editor shows.
            ++m_line;
            if (first) {
                first = false;
                if (Trimmed(line) != TEXT_RECORD_HEADER)
                    return fail(TRIQ_TR_NOOP("TextRecord", "应为“%1”"),
                                {std::string(TEXT_RECORD_HEADER)});
                continue;
            }
            // Skipping blank lines here is also what allows readLine to look at the first
            // character of the trimmed line.
            if (Trimmed(line).empty())
                continue;
            if (!readLine(line))
                return false;
        }
        return finish();
    }

private:
    static std::string_view Trimmed(std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
            s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
            s.remove_suffix(1);
        return s;
    }

    // The fault: what was expected on this line, a marked text with its values.
    bool fail(const char* expected, std::initializer_list<std::string> values = {}) {
        m_fault = TextFault{m_line, expected, values};
        m_error = DescribeTextFault(m_fault);
        return false;
    }
    // A fault told in Chinese alone, with no parts to translate.
    bool fail(const std::string& expected) {
        m_fault = TextFault{};
        m_error = "第 " + std::to_string(m_line) + " 行：" + expected;
        return false;
    }

    // Right only until the move is stored; readMove therefore takes the number first.
    int32_t nextMove() const { return static_cast<int32_t>(m_record.moves.size()) + 1; }

    // The first characters choose the kind of line. The methods get the untrimmed line, because
    // blanks at the end of a comment or value belong to it.
    bool readLine(std::string_view line) {
        const std::string_view body = Trimmed(line);
        // Tested before all else: once a variation was seen any other line is refused, and without
        // this test the line would be taken for a key line.
        if (body.starts_with(VARIATION_WORD))
            return readVariation(line);
        if (m_variationsSeen)
            return fail(TRIQ_TR_NOOP("TextRecord", "应为“变化”行；变化须写在最后"));
        if (body.front() >= '0' && body.front() <= '9')
            return readMove(line);
        if (body.front() == '(')
            return readNotes(line);
        return readInfo(line);
    }

    // KEY：VALUE (a full-width or an ASCII colon).
    bool readInfo(std::string_view line) {
        // Key lines end with the first move or note.
        if (!m_record.moves.empty() || m_notesSeen)
            return fail(TRIQ_TR_NOOP("TextRecord", "应为第 %1 手；棋局信息只能写在着手之前"),
                        {std::to_string(nextMove())});
        size_t colon = line.find("：");
        size_t skip = std::string_view("：").size();
        // The earlier of the two colons ends the key, so a value may contain either kind. A colon
        // that is not found is npos, the largest value, so the comparison also holds when one or
        // both are missing.
        if (const size_t ascii = line.find(':'); ascii < colon) {
            colon = ascii;
            skip = 1;
        }
        if (colon == std::string_view::npos)
            return fail(TRIQ_TR_NOOP(
                "TextRecord",
                "应为“键：值”（黑方、白方、日期、地点、赛事、结果、备注或评论）或一手棋"));
        const std::string_view key = Trimmed(line.substr(0, colon));
        // These two keys are handled before unescape, since their values are lists of words and
        // not one text.
        if (key == STAR_ORDER_KEY)
            return readStarOrder(line.substr(colon + skip));
        if (key == CHUNK_KEY)
            return readChunk(line.substr(colon + skip));
        std::string value;
        if (!unescape(line.substr(colon + skip), &value))
            return false;
        // The comment on the whole game is stored under move number 0.
        if (key == GAME_COMMENT_KEY)
            return setComment(0, std::move(value));
        for (const GameInfoField& k : GAME_INFO_FIELDS) {
            const std::string_view name = k.label;
            if (key != name)
                continue;
            if (m_seenKeys.count(name) != 0)
                return fail(TRIQ_TR_NOOP("TextRecord", "“%1”已经给出过一次"), {std::string(key)});
            m_seenKeys.emplace(name, 0);
            // Measured after unescaping: \x09 counts as one byte, not four.
            if (value.size() > MAX_NOTE_TEXT_BYTES)
                return fail(TRIQ_TR_NOOP("TextRecord", "“%1”过长（至多 1 MB）"),
                            {std::string(key)});
            m_record.extras.info.*k.member = std::move(value);
            return true;
        }
        return fail(
            TRIQ_TR_NOOP("TextRecord",
                         "未知的键“%1”；应为黑方、白方、日期、地点、赛事、结果、备注或评论"),
            {std::string(key)});
    }

    // N COLOUR POINT [星 MARKS] [# COMMENT]
    bool readMove(std::string_view line) {
        // The numbers in notes lines were checked against the count of moves, so that count may
        // not grow afterwards.
        if (m_notesSeen)
            return fail(TRIQ_TR_NOOP("TextRecord", "应为“(手数)”行；着手须写在它们之前"));
        const int32_t n = nextMove();
        std::string_view rest = line;
        const std::string_view number = word(rest);
        // Compared as text, so the number must be written exactly as the writer does: after six
        // moves only 7 will do, not 8, 07 or a repeated 6.
        if (number != std::to_string(n))
            return fail(TRIQ_TR_NOOP("TextRecord", "应为第 %1 手，而不是“%2”"),
                        {std::to_string(n), std::string(number)});
        Cell cell;
        if (!readColourAndPoint(rest, n, &cell))
            return false;
        // Stored before the rest of the line is read: readStarsAndComment tells a move from a
        // notes line by the count of moves, and would refuse a move without stars or comment if it
        // were not yet counted.
        m_record.moves.push_back(cell);
        return readStarsAndComment(rest, n);
    }

    // The colour of move n, then its point, taken off the front of `rest`.
    bool readColourAndPoint(std::string_view& rest, int32_t n, Cell* cell) {
        const std::string_view colour = word(rest);
        const std::string_view expected = ColourWord(n);
        // The writer puts 花 for both kinds of flower move; 华 is also taken, but only for a move
        // that bears that name.
        if (colour != expected && !(colour == "华" && GetMoveColor(n).name == "华"))
            return fail(TRIQ_TR_NOOP("TextRecord", "应为第 %1 手的颜色“%2”，而不是“%3”"),
                        {std::to_string(n), std::string(expected), std::string(colour)});
        return readPoint(rest, n, cell);
    }

    // Takes a pass word, an edge label with or without coordinates behind it, or coordinates
    // alone.
    bool readPoint(std::string_view& rest, int32_t n, Cell* cell) {
        const std::string_view point = word(rest);
        if (point == PASS_WORD) {
            *cell = PASS_CELL;
        } else if (point == PASS_TO_EIGHTH_WORD) {
            *cell = PASS_TO_EIGHTH_CELL;
        } else if (const std::optional<Cell> edge = EdgePoint(point)) {
            *cell = *edge;
            // Looks ahead on a copy. F六 4,4 takes both words and F六 4,5 is a contradiction, while
            // in F六 星 the second word is no coordinate and stays in rest for the caller.
            // Coordinates off the board stay there too and are then refused as an unexpected word.
            std::string_view after = rest;
            if (const std::optional<Cell> xy = XyPoint(word(after))) {
                if (!(*xy == *cell))
                    return fail(
                        TRIQ_TR_NOOP("TextRecord", "%1 与 %2 不是同一点"),
                        {std::string(point), std::to_string(xy->x) + ',' + std::to_string(xy->y)});
                rest = after;
            }
        } else if (const std::optional<Cell> xy = XyPoint(point)) {
            *cell = *xy;
        } else {
            return fail(
                TRIQ_TR_NOOP("TextRecord", "应为第 %1 手的着点（如 F六 4,4）或“虚着”，而不是“%2”"),
                {std::to_string(n), std::string(point)});
        }
        return true;
    }

    // 变化 I 第N手|接J COLOUR POINT [在前|当前] [星 MARKS] [# COMMENT]: move I off the current
    // line, an alternative to move N of the line or a continuation of variation move J.
    bool readVariation(std::string_view line) {
        std::string_view rest = line;
        word(rest); // 变化
        // The index counts from 0, the number in the text from 1. It stays valid for the marks and
        // the comment below because the move itself is stored last.
        const auto index = static_cast<int32_t>(m_record.extras.variations.moves.size());
        const std::string_view number = word(rest);
        if (number != std::to_string(index + 1))
            return fail(TRIQ_TR_NOOP("TextRecord", "应为变化 %1，而不是“%2”"),
                        {std::to_string(index + 1), std::string(number)});
        m_variationsSeen = true;
        const std::string_view from = word(rest);
        OffLineMoves::Move m;
        int32_t depth = 0;
        int32_t k = 0;
        // 第 and 手 take three bytes each in UTF-8, hence the 3 and the 6. Number refuses the empty
        // rest of 第手.
        if (from.starts_with("第") && from.ends_with("手") &&
            Number(from.substr(3, from.size() - 6), &k) && k >= 1 &&
            k <= static_cast<int32_t>(m_record.moves.size())) {
            // Negative values name moves of the line, and since k is at least 1 the value 0 is
            // left free for the first variation move. With 第5手 the parent is -5 and the depth 5;
            // 接1 after it gives parent 0 and depth 6, the numbers AppendVariations starts from.
            m.parent = -k;
            depth = k;
        } else if (from.starts_with("接") && Number(from.substr(3), &k) && k >= 1 && k <= index) {
            m.parent = k - 1;
            // The condition k <= index admits only variation moves already read, so the depth
            // exists and no chain can lead back to itself.
            depth = m_variationDepths[static_cast<size_t>(k - 1)] + 1;
        } else {
            return fail(
                TRIQ_TR_NOOP("TextRecord",
                             "应为“第N手”（棋谱中的一手）或“接J”（前面的变化），而不是“%1”"),
                {std::string(from)});
        }
        if (!readColourAndPoint(rest, depth, &m.move))
            return false;
        std::string_view after = rest;
        const std::string_view flag = word(after);
        // Only the word that fits the parent is taken; the other one stays in rest and is refused
        // below as unexpected.
        if (flag == (m.parent < 0 ? BEFORE_WORD : CURRENT_WORD)) {
            m.flag = true;
            rest = after;
        }
        std::string_view tokens, comment;
        const bool hasComment = splitComment(rest, &tokens, &comment);
        std::string_view w = word(tokens);
        if (w == STARS_WORD) {
            NodeMarks marks;
            if (!readMarks(tokens, &marks.cells, &marks.values))
                return false;
            // Stricter than for moves and notes, where 星 with nothing behind it is accepted.
            if (marks.empty())
                return fail(TRIQ_TR_NOOP("TextRecord", "“星”后应为星的记号"));
            // The index grows from line to line, which keeps this list and the comments sorted for
            // the writer.
            m_record.extras.variations.marks.emplace_back(index, std::move(marks));
        } else if (!w.empty()) {
            return fail(TRIQ_TR_NOOP("TextRecord", "应为“星”、“#”或行尾，而不是“%1”"),
                        {std::string(w)});
        }
        if (hasComment) {
            std::string text;
            if (!unescape(comment, &text))
                return false;
            if (text.size() > MAX_NOTE_TEXT_BYTES)
                return fail(TRIQ_TR_NOOP("TextRecord", "评论过长（至多 1 MB）"));
            if (!text.empty())
                m_record.extras.variations.comments.emplace_back(index, std::move(text));
        }
        m_record.extras.variations.moves.push_back(m);
        // Kept in step with the stored moves, so that a later 接J finds the depth of move J at J -
        // 1.
        m_variationDepths.push_back(depth);
        return true;
    }

    // Star marks (黑x,y, 白x,y or 花x,y) up to the end of `tokens`.
    bool readMarks(std::string_view& tokens, std::vector<Cell>* cells,
                   std::vector<int32_t>* values) {
        // An empty word means that the tokens are used up, so no marks at all is not a fault here.
        for (std::string_view w = word(tokens); !w.empty(); w = word(tokens)) {
            int32_t value = 0;
            if (w.starts_with("黑"))
                value = STONE_FLOWER_BLACKSTAR;
            else if (w.starts_with("白"))
                value = STONE_FLOWER_WHITESTAR;
            else if (w.starts_with("花"))
                value = STONE_FLOWER;
            // The value 0 stands for an unknown colour, so no stone value used here may be 0. The
            // three colour words are equally long in bytes, so cutting by the length of one serves
            // for all.
            const std::optional<Cell> c =
                value != 0 ? XyPoint(w.substr(std::string_view("黑").size())) : std::nullopt;
            if (!c)
                return fail(
                    TRIQ_TR_NOOP("TextRecord", "应为星的记号（黑x,y、白x,y 或 花x,y），而不是“%1”"),
                    {std::string(w)});
            cells->push_back(*c);
            values->push_back(value);
        }
        return true;
    }

    // The whole of d must be a number that fits in 32 bits: 5x, an empty text and an overflow are
    // refused. A minus sign passes, so the callers check the lower bound themselves.
    static bool Number(std::string_view d, int32_t* v) {
        auto [end, ec] = std::from_chars(d.data(), d.data() + d.size(), *v);
        return !d.empty() && ec == std::errc() && end == d.data() + d.size();
    }

    // (N) [星 MARKS] [# COMMENT]: notes kept for a move number the record does not reach.
    bool readNotes(std::string_view line) {
        std::string_view rest = line;
        const std::string_view head = word(rest);
        int32_t n = -1;
        // The shortest head is a bracket, one digit and a bracket.
        if (head.size() >= 3 && head.back() == ')') {
            const std::string_view digits = head.substr(1, head.size() - 2);
            auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
            // For 12x the 12 has already been stored in n, so it has to be taken back. A negative
            // number such as (-5) is caught by the same test below.
            if (ec != std::errc() || end != digits.data() + digits.size())
                n = -1;
        }
        if (n < 0)
            return fail(TRIQ_TR_NOOP("TextRecord", "应为“(手数)”，而不是“%1”"),
                        {std::string(head)});
        const auto count = static_cast<int32_t>(m_record.moves.size());
        // With ten moves, (10) is refused while (0) and (11) pass. This keeps the notes of a move
        // in one place, on its own line.
        if (n >= 1 && n <= count)
            return fail(TRIQ_TR_NOOP("TextRecord", "第 %1 手的星和评论应写在它那一行"),
                        {std::to_string(n)});
        m_notesSeen = true;
        return readStarsAndComment(rest, n);
    }

    // Shared by move lines and notes lines. For a move n is within the count of stored moves, for
    // notes it is 0 or beyond it.
    bool readStarsAndComment(std::string_view rest, int32_t n) {
        std::string_view tokens, comment;
        const bool hasComment = splitComment(rest, &tokens, &comment);
        std::string_view w = word(tokens);
        if (w == STARS_WORD) {
            StarMarks marks;
            if (!readMarks(tokens, &marks.cells, &marks.values))
                return false;
            // The marks are only collected here; finish hands them to the record once their order
            // is known. A second notes line with stars for the same number ends up as a fault.
            if (!m_stars.emplace(n, std::move(marks)).second)
                return fail(TRIQ_TR_NOOP("TextRecord", "第 %1 手的星已经给出过一次"),
                            {std::to_string(n)});
        } else if (!w.empty()) {
            return fail(TRIQ_TR_NOOP("TextRecord", "应为“星”、“#”或行尾，而不是“%1”"),
                        {std::string(w)});
        } else if (n == 0 || n > static_cast<int32_t>(m_record.moves.size())) {
            // A notes line with neither stars nor comment says nothing and is a fault; a move line
            // may end after its point.
            if (!hasComment)
                return fail(TRIQ_TR_NOOP("TextRecord", "应为“星”或“#”"));
        }
        if (!hasComment)
            return true;
        std::string text;
        if (!unescape(comment, &text))
            return false;
        // Only stars may stand under (0). The comment on the game has its key line, and two places
        // for it could disagree.
        if (n == 0)
            return fail(TRIQ_TR_NOOP("TextRecord", "全局的评论应写作“评论：”"));
        return setComment(n, std::move(text));
    }

    bool setComment(int32_t n, std::string text) {
        if (m_record.extras.comments.count(n) != 0)
            return fail(TRIQ_TR_NOOP("TextRecord", "“评论”已经给出过一次"));
        if (text.size() > MAX_NOTE_TEXT_BYTES)
            return fail(TRIQ_TR_NOOP("TextRecord", "评论过长（至多 1 MB）"));
        // An empty text counts as no comment and leaves no entry.
        if (!text.empty())
            m_record.extras.comments.emplace(n, std::move(text));
        return true;
    }

    // 星序：K1 K2 ...: the move numbers of the star marks in the order they were made.
    bool readStarOrder(std::string_view value) {
        if (m_orderLine != 0)
            return fail(TRIQ_TR_NOOP("TextRecord", "“星序”已经给出过一次"));
        // Serves both as the sign that the order was given and as the line to name if finish finds
        // it wrong. Lines count from 1, so 0 means not given.
        m_orderLine = m_line;
        for (std::string_view w = word(value); !w.empty(); w = word(value)) {
            int32_t k = -1;
            auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), k);
            if (ec != std::errc() || end != w.data() + w.size() || k < 0)
                return fail(TRIQ_TR_NOOP("TextRecord", "“星序”应为手数，而不是“%1”"),
                            {std::string(w)});
            // Whether the number has stars cannot be checked yet, since the lines with stars come
            // later; finish compares the two lists.
            m_order.push_back(k);
        }
        return true;
    }

    // 附加块：TYPE HEX: a chunk of the .tqp block kept as it was.
    bool readChunk(std::string_view value) {
        std::string tag;
        std::string_view rest = value;
        // The type is cut off as a word before it is unescaped, so a blank inside it must be
        // written as \x20 or it would end the type early.
        if (!unescape(word(rest), &tag))
            return false;
        const std::string_view hex = word(rest);
        // The content may be missing altogether, which gives a chunk of no bytes, but nothing may
        // follow it and its digits must come in pairs.
        if (tag.size() != 4 || !word(rest).empty() || hex.size() % 2 != 0)
            return fail(TRIQ_TR_NOOP("TextRecord", "“附加块”应为四个字节的类型和十六进制的内容"));
        // These contents are written as stars, comments, key lines and variations, so a raw chunk
        // of the same type would state them twice.
        if (tag == "STAR" || tag == "NOTE" || tag == "INFO" || tag == "VARS")
            return fail(TRIQ_TR_NOOP("TextRecord", "“附加块”不能是 %1，它的内容有自己的写法"),
                        {tag});
        RecordChunk chunk;
        std::copy(tag.begin(), tag.end(), chunk.tag.begin());
        for (size_t i = 0; i < hex.size(); i += 2) {
            const int high = HexDigit(hex[i]);
            const int low = HexDigit(hex[i + 1]);
            if (high < 0 || low < 0)
                return fail(
                    TRIQ_TR_NOOP("TextRecord", "“附加块”应为四个字节的类型和十六进制的内容"));
            chunk.data += static_cast<char>(high * 16 + low);
        }
        m_record.extras.unknownChunks.push_back(std::move(chunk));
        return true;
    }

    // The star marks in the order they were made: as 星序 gives it, else by move number.
    bool finish() {
        std::vector<int32_t> order = m_order;
        if (m_orderLine == 0) {
            // The map runs in ascending order, which is the order the writer leaves unsaid.
            for (const auto& [k, marks] : m_stars)
                order.push_back(k);
        } else {
            std::vector<int32_t> sorted = order;
            std::sort(sorted.begin(), sorted.end());
            std::vector<int32_t> keys;
            for (const auto& [k, marks] : m_stars)
                keys.push_back(k);
            // Comparing sorted lists catches missing, foreign and repeated numbers at once: with
            // stars at 3 and 9 the order 9 3 passes, while 9 alone, 9 4 and 9 3 3 fail.
            if (sorted != keys) {
                // By now the current line is the last of the text, so the fault is set back to the
                // line that gave the order.
                m_line = m_orderLine;
                return fail(TRIQ_TR_NOOP("TextRecord", "“星序”应把有星的每一手各列一次"));
            }
        }
        // The sequence of these calls carries the order. Each k is known to have marks, so the
        // lookup never creates an empty entry.
        for (const int32_t k : order)
            m_record.extras.annotations.AddAnnotation(k, m_stars[k]);
        // Possible only now, with all moves and variations read; a fault found here names the last
        // line of the text.
        if (const std::string fault = CheckOffLineMoves(m_record.extras.variations, m_record.moves);
            !fault.empty())
            return fail(TRIQ_TR_NOOP("TextRecord", "变化与棋谱不合（%1）"), {fault});
        return true;
    }

    // Undoes AppendEscaped. Bytes without a backslash are taken over as they are, and an unknown
    // or unfinished escape is a fault.
    bool unescape(std::string_view s, std::string* out) {
        out->clear();
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] != '\\') {
                *out += s[i];
                continue;
            }
            // A backslash at the very end gives the zero character here, which matches no escape
            // and ends in the fault below.
            const char c = i + 1 < s.size() ? s[i + 1] : '\0';
            if (c == '\\' || c == 'n' || c == 'r') {
                *out += c == 'n' ? '\n' : c == 'r' ? '\r' : '\\';
                ++i;
            } else if (c == 'x' && i + 3 < s.size() && HexDigit(s[i + 2]) >= 0 &&
                       HexDigit(s[i + 3]) >= 0) {
                *out += static_cast<char>(HexDigit(s[i + 2]) * 16 + HexDigit(s[i + 3]));
                // Steps over three of the four characters; the loop itself steps over the last.
                i += 3;
            } else {
                return fail(TRIQ_TR_NOOP("TextRecord", "反斜杠后应为 \\、n、r 或 xHH"));
            }
        }
        return true;
    }

    // Splits the rest of a line at its first "#" into the tokens before it and the comment after
    // it (less one leading space). False when there is no "#": the tokens are then all of `rest`.
    static bool splitComment(std::string_view rest, std::string_view* tokens,
                             std::string_view* comment) {
        const size_t hash = rest.find('#');
        *tokens = rest.substr(0, hash);
        if (hash == std::string_view::npos)
            return false;
        *comment = rest.substr(hash + 1);
        // The writer puts one space after the #, so exactly one is removed and further spaces
        // belong to the comment.
        if (!comment->empty() && comment->front() == ' ')
            comment->remove_prefix(1);
        return true;
    }

    // The next word (up to a blank), taken off the front of `rest`.
    static std::string_view word(std::string_view& rest) {
        size_t i = 0;
        while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t'))
            ++i;
        size_t j = i;
        while (j < rest.size() && rest[j] != ' ' && rest[j] != '\t')
            ++j;
        const std::string_view w = rest.substr(i, j - i);
        rest.remove_prefix(j);
        return w;
    }

    static std::optional<Cell> EdgePoint(std::string_view s) {
        for (int x = 1; x <= BOARD_LINES; ++x) {
            const std::string_view column = COLUMN_LABELS[static_cast<size_t>(x - 1)];
            if (!s.starts_with(column))
                continue;
            // Labels are one byte (letters) or three (Chinese numerals), so the row begins after
            // the bytes of the matched column. It must match to the end, which refuses F六x.
            const std::string_view row = s.substr(column.size());
            for (int y = 1; y <= BOARD_LINES; ++y)
                if (row == ROW_LABELS[static_cast<size_t>(y - 1)])
                    return Cell{x, y};
        }
        return std::nullopt;
    }

    // Both parts must be whole numbers without blanks around the comma, and the point must lie on
    // the board.
    static std::optional<Cell> XyPoint(std::string_view s) {
        const size_t comma = s.find(',');
        if (comma == std::string_view::npos)
            return std::nullopt;
        auto number = [](std::string_view d, int32_t* v) {
            auto [end, ec] = std::from_chars(d.data(), d.data() + d.size(), *v);
            return !d.empty() && ec == std::errc() && end == d.data() + d.size();
        };
        Cell c;
        if (!number(s.substr(0, comma), &c.x) || !number(s.substr(comma + 1), &c.y) ||
            !IsOnBoard(c))
            return std::nullopt;
        return c;
    }

    // References to what the caller of ReadTextRecord passed in: results are written there
    // directly, line by line, and a fault does not take them back.
    RecordContents& m_record;
    std::string& m_error;
    TextFault& m_fault;
    int m_line = 0;
    bool m_notesSeen = false;
    std::map<std::string_view, int> m_seenKeys;
    // By move number, and not yet in the record: the order of the marks is settled in finish.
    std::map<int32_t, StarMarks> m_stars;
    std::vector<int32_t> m_order;
    int m_orderLine = 0;
    bool m_variationsSeen = false;
    std::vector<int32_t> m_variationDepths; // the move number of each variation move
};

} // namespace

namespace {

// The edge labels of the board: column x and row y (1..19) as one character each.
std::string_view ColumnLabel(int x) {
    // Off the board the label is empty instead of an access outside the table.
    return x >= 1 && x <= BOARD_LINES ? COLUMN_LABELS[static_cast<size_t>(x - 1)] : "";
}

std::string_view RowLabel(int y) {
    return y >= 1 && y <= BOARD_LINES ? ROW_LABELS[static_cast<size_t>(y - 1)] : "";
}

} // namespace

namespace {

// Passes are tested first, since they are written as words and not as points. Any other cell is
// given twice, as F六 4,4, and readPoint checks that both agree.
void AppendPoint(std::string& out, Cell c) {
    if (c == PASS_CELL) {
        out += PASS_WORD;
    } else if (c == PASS_TO_EIGHTH_CELL) {
        out += PASS_TO_EIGHTH_WORD;
    } else {
        out += ColumnLabel(c.x);
        out += RowLabel(c.y);
        out += ' ';
        AppendCell(out, c);
    }
}

} // namespace

std::string PointName(Cell c) { return std::string(ColumnLabel(c.x)) + std::string(RowLabel(c.y)); }

bool IsTextRecordName(std::string_view fileName) {
    constexpr std::string_view SUFFIX = ".txt";
    if (fileName.size() < SUFFIX.size())
        return false;
    const std::string_view end = fileName.substr(fileName.size() - SUFFIX.size());
    for (size_t i = 0; i < SUFFIX.size(); ++i) {
        const char c = end[i];
        // Only ASCII capitals are folded, whatever the locale, so .TXT and .Txt match too.
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != SUFFIX[i])
            return false;
    }
    return true;
}

bool IsTextRecord(std::string_view start) {
    if (start.substr(0, BOM.size()) == BOM)
        start.remove_prefix(BOM.size());
    // Looks at the beginning alone, so a first piece of the file is enough; Reader checks the
    // whole header line.
    return start.starts_with(TEXT_RECORD_HEADER);
}

std::string WriteTextRecord(const RecordContents& record) {
    const RecordExtras& extras = record.extras;
    std::string out;
    out.reserve(64 + 24 * record.moves.size());
    out += TEXT_RECORD_HEADER;
    out += '\n';
    auto keyLine = [&out](std::string_view key) {
        out += key;
        out += "：";
    };
    for (const GameInfoField& k : GAME_INFO_FIELDS) {
        const std::string& value = extras.info.*k.member;
        // Empty fields are left out, and the reader leaves a field without a line empty.
        if (value.empty())
            continue;
        keyLine(k.label);
        AppendEscaped(out, value);
        out += '\n';
    }
    if (const std::string* comment = CommentAt(extras.comments, 0)) {
        keyLine(GAME_COMMENT_KEY);
        AppendEscaped(out, *comment);
        out += '\n';
    }
    const std::vector<int32_t> order = extras.annotations.KeysInOrder();
    // Written only when it differs from the ascending order the reader assumes. Stars made at move
    // 9 and then at move 3 give 星序：9 3.
    if (!std::is_sorted(order.begin(), order.end())) {
        keyLine(STAR_ORDER_KEY);
        for (size_t i = 0; i < order.size(); ++i)
            out += (i == 0 ? "" : " ") + std::to_string(order[i]);
        out += '\n';
    }
    for (const RecordChunk& chunk : extras.unknownChunks) {
        keyLine(CHUNK_KEY);
        for (const char c : chunk.tag) {
            const auto b = static_cast<unsigned char>(c);
            // A blank would split the type into two words when read, and a backslash would begin
            // an escape, so both are written in hexadecimal like the unprintable bytes.
            if (b > 0x20 && b < 0x7F && b != '\\') {
                out += c;
            } else {
                out += "\\x";
                AppendHexByte(out, b);
            }
        }
        out += ' ';
        for (const char c : chunk.data) {
            const auto b = static_cast<unsigned char>(c);
            AppendHexByte(out, b);
        }
        out += '\n';
    }
    // For the eye only; the reader skips it.
    out += '\n';
    StarMarks scratch;
    const auto count = static_cast<int32_t>(record.moves.size());
    for (int32_t n = 1; n <= count; ++n) {
        const Cell c = record.moves[static_cast<size_t>(n - 1)];
        out += std::to_string(n);
        out += ' ';
        out += ColourWord(n);
        out += ' ';
        AppendPoint(out, c);
        AppendStarsAndComment(out, MarksAt(extras.annotations, n, &scratch),
                              CommentAt(extras.comments, n));
        out += '\n';
    }
    // Notes of move numbers the record does not reach.
    std::vector<int32_t> others;
    for (const int32_t n : order)
        if (n == 0 || n > count)
            others.push_back(n);
    // Number 0 is left out here because its comment already stands in the key lines; stars under 0
    // were picked up by the loop above.
    for (const auto& [n, text] : extras.comments)
        if (n > count)
            others.push_back(n);
    std::sort(others.begin(), others.end());
    // A number with both stars and a comment was added twice. Written on two lines it would be
    // refused as given twice when read.
    others.erase(std::unique(others.begin(), others.end()), others.end());
    for (const int32_t n : others) {
        out += '(' + std::to_string(n) + ')';
        // The comment of number 0 is held back, since the reader does not accept one on a (0)
        // line.
        AppendStarsAndComment(out, MarksAt(extras.annotations, n, &scratch),
                              n == 0 ? nullptr : CommentAt(extras.comments, n));
        out += '\n';
    }
    // Has to come last: after the first variation the reader refuses every other kind of line.
    AppendVariations(out, extras.variations);
    return out;
}

bool ReadTextRecord(std::string_view text, RecordContents* record, std::string* error,
                    TextFault* fault) {
    *record = RecordContents();
    // Takes the fault when the caller does not ask for it, since Reader needs something to refer
    // to. On false the record may be partly filled and must not be used; the error text is written
    // only on a fault.
    TextFault found;
    Reader reader(*record, *error, fault ? *fault : found);
    return reader.read(text);
}

std::string DescribeTextFault(const TextFault& fault, TextTranslator translate) {
    if (!fault.what)
        return {};
    // Translated before the values go in, because the marked text itself is what the translation
    // is looked up by. Each mark may then stand wherever the other language needs it.
    std::string what = TranslatedText(translate, "TextRecord", fault.what);
    for (size_t i = 0; i < fault.values.size(); ++i) {
        const std::string mark = "%" + std::to_string(i + 1);
        if (const size_t at = what.find(mark); at != std::string::npos)
            what.replace(at, mark.size(), fault.values[i]);
    }
    if (fault.line == 0)
        return what;
    return FilledText(
        TranslatedText(translate, "TextRecord", TRIQ_TR_NOOP("TextRecord", "第 %1 行：%2")),
        {std::to_string(fault.line), what});
}
