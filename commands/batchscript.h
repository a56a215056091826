// The batch mode's language, without any toolkit: lines of bytes are checked, split into an
// instruction and its arguments and run on a host, which is the desktop's hidden main window
// (app/batchrunner.h) or the web core run by node (web/batch.mjs). What a line may say, what
// each instruction prints and the exit statuses are the same for both; see the README's batch
// section.
#pragma once

#include "commands/commandids.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CClientDoc;

// What the instructions act on. Messages the host's work gives (a refused move, a file that
// could not be opened) go to the same output as the instructions' own text, as
// "message TEXT\n", printed by the host.
class CBatchHost {
public:
    virtual ~CBatchHost() = default;

    // The left (right) button on cell (x, y): view pixel (30x, 30y).
    virtual void Click(int x, int y, bool right) = 0;
    // Runs the command as its menu item does; false when it is disabled.
    virtual bool RunCommand(CommandId id) = 0;
    virtual void NewRecord() = 0;
    // Opens the record file after the save question (answered No), as the window does.
    virtual void Open(const std::string& path) = 0;
    // Saves the record as the file, without a dialog.
    virtual void Save(const std::string& path) = 0;
    // Writes the view's picture to the PNG file; the bad line's text when it cannot.
    virtual std::optional<std::string> Export(const std::string& path) = 0;
    virtual const CClientDoc& Document() const = 0;
    // True once the run is to end (the window closed).
    virtual bool HasClosed() const = 0;
};

class CBatchScript {
public:
    // Exit statuses.
    static constexpr int OK = 0;
    static constexpr int BAD_INPUT = 2;

    // The longest line read, without its line break.
    static constexpr size_t MAX_LINE_BYTES = 1024 * 1024;

    using Print = std::function<void(std::string_view)>;

    // `out` takes what the instructions print, `err` the line naming a bad line.
    CBatchScript(CBatchHost& host, Print out, Print err);

    // Runs every line `readLine` gives; stops at the first bad line (BAD_INPUT) or when the host
    // has closed. `readLine` sets the next line as read, with its line break, of at most
    // MAX_LINE_BYTES + 1 bytes (a longer line comes cut there), and returns false at the end.
    int Run(const std::function<bool(std::string&)>& readLine);
    // One line without its line break; false with a description when it is bad. The line is
    // bytes: one holding a NUL, one that is not UTF-8 and one longer than MAX_LINE_BYTES are bad.
    bool RunLine(std::string_view bytes, std::string* error);

private:
    // A line split into its instruction word, the rest of the line and the rest's words.
    struct Line {
        std::string word;
        std::string rest;
        std::vector<std::string> args;
    };

    bool RunText(std::string_view text, std::string* error);
    bool RunClick(const Line& line, std::string* error);
    bool RunCommand(const Line& line, std::string* error);
    bool RunNew(const Line& line, std::string* error);
    bool RunOpen(const Line& line, std::string* error);
    bool RunSave(const Line& line, std::string* error);
    bool RunExport(const Line& line, std::string* error);
    bool RunDump(const Line& line, std::string* error);
    bool RunTree(const Line& line, std::string* error);

    CBatchHost& m_host;
    Print m_out;
    Print m_err;
};

// A command by its id name ("ID_PASS") or number ("32785"), as the batch mode names them.
const struct CommandInfo* FindBatchCommand(std::string_view nameOrNumber);
