/*
 * Runs a script of text instructions against a host. Run takes the lines one at a time and strips
 * the line break, RunLine checks the raw bytes, and RunText splits the text and picks a handler
 * from a table; the handler calls the host or prints through m_out. A bad line travels back as
 * false with its description in `error`, and Run alone adds the line number and sends it to m_err.
 * The order matters: the trimming in RunText decodes UTF-8 without bounds checks, so it relies on
 * RunLine having checked the bytes.
 */
#include "batchscript.h"

#include "commands/commandtable.h"
#include "record/clientdoc.h"
#include "record/dumptext.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace {

constexpr int CELL_PIXELS = 30;

// The blanks between words: the ASCII white space.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The code point that ends at `end` (before it) or starts at `begin` of valid UTF-8, and its
// length in bytes.
struct CodePoint {
    char32_t value;
    size_t bytes;
};
// The text must not be empty and must start on a lead byte; the continuation bytes are read
// unchecked.
CodePoint FirstCodePoint(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return {lead, 1};
    const size_t bytes = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    // The mask keeps the payload bits of the lead byte. For E3 80 80, bytes is 3 and the mask
    // 0x0F, which leaves 3; two shifts by 6 then give U+3000.
    char32_t value = lead & (0x7F >> bytes);
    for (size_t i = 1; i < bytes; ++i)
        value = (value << 6) | (byte(i) & 0x3F);
    return {value, bytes};
}
CodePoint LastCodePoint(std::string_view text) {
    size_t start = text.size() - 1;
    // Continuation bytes have the form 10xxxxxx, so stepping back over them ends on the lead byte
    // of the last character.
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    return FirstCodePoint(text.substr(start));
}

// White space as lines are trimmed: the Unicode White_Space characters.
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// Valid UTF-8 without its white space at either end.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty()) {
        const CodePoint first = FirstCodePoint(text);
        if (!IsWhiteSpace(first.value))
            break;
        text.remove_prefix(first.bytes);
    }
    while (!text.empty()) {
        const CodePoint last = LastCodePoint(text);
        if (!IsWhiteSpace(last.value))
            break;
        text.remove_suffix(last.bytes);
    }
    return text;
}

// Bytes without their ASCII white space at either end.
std::string_view BytesTrimmed(std::string_view bytes) {
    while (!bytes.empty() && IsBlank(bytes.front()))
        bytes.remove_prefix(1);
    while (!bytes.empty() && IsBlank(bytes.back()))
        bytes.remove_suffix(1);
    return bytes;
}

// Well-formed UTF-8: no overlong form, no surrogate, nothing above U+10FFFF.
bool IsUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
        const unsigned char lead = byte(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t bytes = 0;
        // These bounds hold for the second byte only and are narrowed for four lead bytes: E0 and
        // F0 raise `low` against overlong forms, ED lowers `high` against surrogates, F4 lowers it
        // against values above U+10FFFF. E0 80 80 fails because 80 is below A0.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            bytes = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            bytes = 3;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            bytes = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            // Stray continuation bytes, C0 and C1 (which could only start overlong forms) and F5
            // upwards end here.
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (i + bytes > text.size())
            return false;
        for (size_t k = 1; k < bytes; ++k) {
            const unsigned char c = byte(i + k);
            if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF))
                return false;
        }
        i += bytes;
    }
    return true;
}

// Runs of blanks yield no empty words, and a text of blanks yields an empty list.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        const size_t start = i;
        while (i < text.size() && !IsBlank(text[i]))
            ++i;
        if (i > start)
            words.emplace_back(text.substr(start, i - start));
    }
    return words;
}

// A whole number of ASCII digits after an optional sign ('-' only for a signed number).
template <typename Number> bool ParseNumber(std::string_view text, Number* value) {
    // std::from_chars takes no plus sign, so it is removed here. The second test is needed because
    // "+-5" would otherwise be read as -5.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('+') || text.starts_with('-'))
            return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
    // Requiring the end of the text refuses "12x"; an empty text or a number out of range sets the
    // error.
    return error == std::errc() && end == text.data() + text.size();
}

// A cell coordinate whose pixel 30 * v still fits the view's integers.
bool ParseCoordinate(std::string_view text, int* value) {
    long long v = 0;
    // With a 32-bit int this is 2147483647 / 30 - 1 = 71582787, whose pixel 2147483610 leaves more
    // than one cell of room below the maximum.
    constexpr long long limit = std::numeric_limits<int>::max() / CELL_PIXELS - 1;
    if (!ParseNumber(text, &v) || v < -limit || v > limit)
        return false;
    *value = static_cast<int>(v);
    return true;
}

// Returns false so that a caller can set the description and fail in one statement.
bool Bad(std::string* error, std::string text) {
    *error = std::move(text);
    return false;
}

} // namespace

const CommandInfo* FindBatchCommand(std::string_view nameOrNumber) {
    uint32_t number = 0;
    // Digits are tried before names. The range is tested before the cast, so 65536 gives null and
    // can't be cut down to another command's number.
    if (ParseNumber(nameOrNumber, &number))
        return number <= 0xFFFF ? FindCommand(static_cast<CommandId>(number)) : nullptr;
    return FindCommandNamed(nameOrNumber);
}

CBatchScript::CBatchScript(CBatchHost& host, Print out, Print err)
    : m_host(host), m_out(std::move(out)), m_err(std::move(err)) {}

int CBatchScript::Run(const std::function<bool(std::string&)>& readLine) {
    int lineNumber = 0;
    std::string line;
    // An empty string also ends the run; a blank line in the script still holds its line break and
    // so goes on.
    while (readLine(line) && !line.empty()) {
        ++lineNumber;
        std::string error;
        std::string_view bytes = line;
        if (bytes.ends_with('\n'))
            bytes.remove_suffix(1);
        // A line that the reader cut at MAX_LINE_BYTES + 1 bytes has no line break to lose, so it
        // stays over the limit, while a full-length line with its break just fits.
        bool good = bytes.size() <= MAX_LINE_BYTES;
        if (!good)
            error = "行太长（超过 1 MB）";
        if (bytes.ends_with('\r'))
            bytes.remove_suffix(1);
        if (lineNumber == 1 && bytes.starts_with("\xEF\xBB\xBF"))
            bytes.remove_prefix(3); // a byte order mark
        if (good)
            good = RunLine(bytes, &error);
        if (!good) {
            m_err("triq: 第 " + std::to_string(lineNumber) + " 行：" + error + "\n");
            return BAD_INPUT;
        }
        // Tested after each good line, so a line that closes the host ends the run with OK and
        // nothing further is read.
        if (m_host.HasClosed())
            break;
    }
    return OK;
}

bool CBatchScript::RunLine(std::string_view bytes, std::string* error) {
    // Only ASCII blanks are trimmed here, because the bytes are not yet known to be valid UTF-8.
    if (BytesTrimmed(bytes).starts_with('#'))
        return true; // a comment, whatever its bytes
    if (bytes.find('\0') != std::string_view::npos)
        return Bad(error, "含有 NUL 字符");
    // A file name too: names are taken as UTF-8, so one that is not could only be replaced by
    // another name.
    if (!IsUtf8(bytes))
        return Bad(error, "含有无效的 UTF-8");
    return RunText(bytes, error);
}

bool CBatchScript::RunText(std::string_view rawLine, std::string* error) {
    const std::string_view text = Trimmed(rawLine);
    // Catches comments indented with other white space, such as U+3000, which the byte test in
    // RunLine doesn't strip.
    if (text.empty() || text.starts_with('#'))
        return true;
    size_t gap = 0;
    while (gap < text.size() && !IsBlank(text[gap]))
        ++gap;
    Line line;
    // For "open my game.tqp" the word is "open", `rest` is "my game.tqp" and `args` holds two
    // words. Handlers that take a path use `rest`, so blanks inside a file name survive.
    line.word = text.substr(0, gap);
    line.rest = Trimmed(text.substr(gap));
    line.args = Words(line.rest);

    enum class Takes { Words, Nothing, Path };
    static const struct {
        const char* word;
        Takes takes;
        bool (CBatchScript::*run)(const Line&, std::string*);
    } instructions[] = {
        {"click", Takes::Words, &CBatchScript::RunClick},
        {"rclick", Takes::Words, &CBatchScript::RunClick},
        {"command", Takes::Words, &CBatchScript::RunCommand},
        {"new", Takes::Nothing, &CBatchScript::RunNew},
        {"open", Takes::Path, &CBatchScript::RunOpen},
        {"save", Takes::Path, &CBatchScript::RunSave},
        {"export", Takes::Path, &CBatchScript::RunExport},
        {"dump", Takes::Nothing, &CBatchScript::RunDump},
        {"tree", Takes::Nothing, &CBatchScript::RunTree},
    };
    for (const auto& instruction : instructions) {
        // The match is exact, so "Click" is an unknown instruction.
        if (line.word != instruction.word)
            continue;
        if (instruction.takes == Takes::Nothing && !line.args.empty())
            return Bad(error, line.word + " 不带参数");
        if (instruction.takes == Takes::Path && line.rest.empty())
            return Bad(error, line.word + " 需要一个文件路径");
        return (this->*instruction.run)(line, error);
    }
    return Bad(error, "未知的指令：" + line.word);
}

bool CBatchScript::RunClick(const Line& line, std::string* error) {
    int x = 0;
    int y = 0;
    // The count is tested first, which keeps the two index accesses in range. A cell off the board
    // is still passed to the host.
    if (line.args.size() != 2 || !ParseCoordinate(line.args[0], &x) ||
        !ParseCoordinate(line.args[1], &y))
        return Bad(error, line.word + " 需要两个整数 X Y");
    m_host.Click(x, y, line.word == "rclick");
    return true;
}

bool CBatchScript::RunCommand(const Line& line, std::string* error) {
    if (line.args.size() != 1)
        return Bad(error, "command 需要一个命令名或命令号");
    const CommandInfo* command = FindBatchCommand(line.args[0]);
    if (!command)
        return Bad(error, "未知的命令：" + line.args[0]);
    // A disabled command is reported in the output, under the name or number as written, and
    // doesn't stop the script.
    if (!m_host.RunCommand(command->id))
        m_out("disabled " + line.args[0] + "\n");
    return true;
}

bool CBatchScript::RunNew(const Line&, std::string*) {
    m_host.NewRecord();
    return true;
}

bool CBatchScript::RunOpen(const Line& line, std::string*) {
    // The host returns no result here, so a file that fails to open doesn't make the line bad.
    m_host.Open(line.rest);
    return true;
}

bool CBatchScript::RunSave(const Line& line, std::string*) {
    m_host.Save(line.rest);
    return true;
}

bool CBatchScript::RunExport(const Line& line, std::string* error) {
    const std::string_view path = line.rest;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    // The length test keeps the index below from wrapping under zero. The ending is compared
    // without regard to ASCII case, so "a.PNG" passes.
    bool png = path.size() >= 4;
    for (size_t i = 0; png && i < 4; ++i)
        png = lower(path[path.size() - 4 + i]) == ".png"[i];
    if (!png)
        return Bad(error, "export 的文件名须以 .png 结尾");
    // Unlike opening and saving, a failed export makes the line bad: the host's text becomes the
    // error and Run stops with BAD_INPUT.
    if (std::optional<std::string> failed = m_host.Export(line.rest))
        return Bad(error, std::move(*failed));
    return true;
}

bool CBatchScript::RunDump(const Line&, std::string*) {
    m_out(DumpText(m_host.Document()));
    return true;
}

bool CBatchScript::RunTree(const Line&, std::string*) {
    m_out(m_host.Document().TreeText());
    return true;
}
