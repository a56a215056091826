// The batch mode on the game core without a window, for node (web/batch.mjs): the same
// interpreter as the desktop's batch mode (commands/batchscript.h), with a host that does what
// the desktop's hidden window does for each instruction. A click plays or marks the point, a
// command runs from the command table, with the window's services as the batch mode has them:
// every dialog and question is closed at once, the save question answered No, autoplay started
// and stopped but never stepping. The files are read and written by batch.mjs through node (the
// functions below that call Module.files), relative to its working directory. Pictures are not
// drawn here: `export` says so.
#include "commands/batchscript.h"
#include "commands/boardclicks.h"
#include "commands/commandhost.h"
#include "commands/commandtable.h"
#include "record/clientdoc.h"
#include "record/recordmessages.h"
#include "record/textrecord.h"
#include "record/undohistory.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <istream>
#include <memory>
#include <new>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

// ---- What node does for the core ---------------------------------------------------------------

// The file at `path` (relative to the working directory) when it is a regular file that can be
// read: its bytes in memory taken with malloc (*data, *size); -1 when it is not.
EM_JS(int, node_read_file, (const char* path, char** data, double* size),
      { return Module.files.read(UTF8ToString(path), data, size); });
// Writes the bytes as the file, replacing it only when complete: 0, or -1 when it failed.
EM_JS(int, node_write_file, (const char* path, const char* data, int size),
      { return Module.files.write(UTF8ToString(path), data, size); });
// What the file is now, as a text that changes with its identity, size and bytes ("" when it
// is not a regular file), taken with malloc.
EM_JS(char*, node_file_stamp, (const char* path),
      { return Module.files.stamp(UTF8ToString(path)); });
// The path made absolute and clean, taken with malloc.
EM_JS(char*, node_absolute_path, (const char* path),
      { return Module.files.absolute(UTF8ToString(path)); });
// Up to `size` bytes of standard input; 0 at its end.
EM_JS(int, node_read_input, (char* data, int size), { return Module.files.input(data, size); });
// Bytes to standard output (1) or standard error (2).
EM_JS(void, node_print, (int stream, const char* data, int size),
      { Module.files.print(stream, data, size); });

namespace {

std::string Taken(char* text) {
    std::string copy(text ? text : "");
    std::free(text);
    return copy;
}

void Print(int stream, std::string_view text) {
    node_print(stream, text.data(), static_cast<int>(text.size()));
}

// Bytes in memory as a stream, without a copy.
class Bytes : public std::streambuf {
public:
    Bytes(char* data, size_t size) { setg(data, data, data + size); }
};

// The file name at the end of a path.
std::string_view FileNameOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

class CWebBatch : public CBatchHost, public CCommandHost, public CDocObserver {
public:
    CWebBatch() {
        m_doc.OnNewDocument();
        m_doc.AddObserver(this);
    }
    ~CWebBatch() override { m_doc.RemoveObserver(this); }

    CBatchScript& script() { return m_script; }

    // Opens a file named on the command line: false when it could not be opened.
    bool OpenFirst(const std::string& path) { return OpenFile(path); }

    // ---- The instructions ----------------------------------------------------------------------
    void Click(int x, int y, bool right) override {
        // A press on the board while autoplay runs only stops it.
        if (m_autoplay) {
            m_autoplay = false;
            return;
        }
        const Cell cell{x, y};
        if (right)
            ::RightClick(m_doc, m_view, cell);
        else if (LeftClick(m_doc, cell) == ClickResult::Refused)
            Message(REFUSED_MOVE_MESSAGE);
    }
    bool RunCommand(CommandId id) override {
        return ::RunCommand(id, m_commands) != RunResult::Disabled;
    }
    void NewRecord() override {
        m_doc.OnNewDocument();
        m_proposed = false;
        ForgetFile();
    }
    void Open(const std::string& path) override { OpenFile(path); }
    void Save(const std::string& path) override { SaveFileAs(path); }
    std::optional<std::string> Export(const std::string&) override {
        Message("导出图片在这里不可用：网页版的批处理不绘制棋盘。");
        return std::nullopt;
    }
    const CClientDoc& Document() const override { return m_doc; }
    bool HasClosed() const override { return m_closed; }

    // ---- The window's services, as the batch mode has them -----------------------------------
    void OnFileNew() override { NewRecord(); }
    void OnFileOpen() override {} // the open dialog is closed at once
    void OnFileSave() override {
        // Without a file, or with one proposed, the save dialog comes: closed at once.
        if (!m_doc.pathName().empty() && !m_proposed)
            SaveFileAs(m_doc.pathName());
    }
    void OnFileSaveAs() override {}
    void OnFileMruFile(int index) override {
        if (index < 0 || size_t(index) >= m_recent.size())
            return;
        if (!OpenFile(m_recent[size_t(index)]))
            m_recent.erase(m_recent.begin() + index);
    }
    void OnFilePrint() override {}
    void OnFilePrintDirect() override {}
    void OnFilePrintPreview() override {}
    void OnFilePrintSetup() override {}
    void OnFilePrintFigures() override {}
    void OnAppAbout() override {}
    void OnAppExit() override { m_closed = true; }
    void OnViewToolbar() override { m_toolBar = !m_toolBar; }
    void OnViewStatusBar() override { m_statusBar = !m_statusBar; }
    void OnFileExportPicture() override {}
    void OnFileExportText() override {}
    void OnEditCopy() override {}
    void OnAutoplay() override { m_autoplay = !m_autoplay && m_doc.CanGoForward(); }
    void OnAutoplayInterval() override {}
    void OnViewCommentPane() override { m_commentPane = !m_commentPane; }
    void OnViewVariationPane() override { m_variationPane = !m_variationPane; }
    void OnFileGameInfo() override {}
    void OnBoardCursor() override { m_boardCursor = !m_boardCursor; }
    std::optional<int32_t> AskMoveNumber(int32_t, int32_t) override { return std::nullopt; }
    std::optional<int32_t> AskLastNumberCount() override { return std::nullopt; }
    bool AskDeleteVariation(int32_t) override { return true; } // answered 是
    std::string recentFileMenuText(int index) const override {
        if (index < 0 || size_t(index) >= m_recent.size())
            return {};
        return "&" + std::to_string(index + 1) + " " + m_recent[size_t(index)];
    }
    bool isToolBarShown() const override { return m_toolBar; }
    bool isStatusBarShown() const override { return m_statusBar; }
    bool isAutoplaying() const override { return m_autoplay; }
    bool canAutoplay() const override { return m_autoplay || m_doc.CanGoForward(); }
    bool isCommentPaneShown() const override { return m_commentPane; }
    bool isVariationPaneShown() const override { return m_variationPane; }
    bool isBoardCursorOn() const override { return m_boardCursor; }
    bool hasPendingEdit() const override { return false; }

    // Autoplay stops when the record itself changes or is replaced.
    void OnDocumentChanged(const CClientDoc&, unsigned changes) override {
        if (changes & DOC_RECORD)
            m_autoplay = false;
    }

private:
    static constexpr size_t RECENT_FILES = 4;

    void Message(std::string_view text) {
        Print(1, "message ");
        Print(1, text);
        Print(1, "\n");
    }

    void AddRecent(const std::string& path) {
        std::erase(m_recent, path);
        m_recent.insert(m_recent.begin(), path);
        if (m_recent.size() > RECENT_FILES)
            m_recent.resize(RECENT_FILES);
    }

    void ForgetFile() {
        m_stampPath.clear();
        m_stamp.clear();
    }

    // The window's open: a file that cannot be read leaves the record as it was, one that is no
    // record leaves a new one; a record that had to be cut is saved through the save dialog.
    bool OpenFile(const std::string& path) {
        char* data = nullptr;
        double size = 0;
        if (node_read_file(path.c_str(), &data, &size) != 0) {
            Message(OPEN_FAILED_MESSAGE);
            return false;
        }
        const std::unique_ptr<char, decltype(&std::free)> held(data, &std::free);
        Bytes bytes(data, static_cast<size_t>(size));
        std::istream in(&bytes);
        RecordReadResult read;
        bool outOfMemory = false;
        try {
            read = m_doc.ReadRecordFrom(in, IsTextRecordName(FileNameOf(path)));
        } catch (const std::bad_alloc&) {
            m_doc.DeleteContents();
            outOfMemory = true;
        }
        if (outOfMemory || !read.ok()) {
            m_doc.OnNewDocument();
            m_proposed = false;
            ForgetFile();
            Message(outOfMemory ? std::string(OPEN_FAILED_MESSAGE)
                                : NotARecordMessage(read.textError));
            return false;
        }
        const std::string absolute = Taken(node_absolute_path(path.c_str()));
        m_doc.SetPathName(absolute);
        m_doc.SetModifiedFlag(false);
        AddRecent(absolute);
        m_stampPath = absolute;
        m_stamp = Taken(node_file_stamp(absolute.c_str()));
        m_proposed = read.cut();
        if (const std::string text =
                OpenedRecordMessage(read.kept, read.claimed, read.ok() && read.extrasDamaged);
            !text.empty())
            Message(text);
        return true;
    }

    // The window's save as the file: a file another program changed since it was read or
    // written here is left alone (the question is answered 取消).
    bool SaveFileAs(const std::string& path) {
        const std::string absolute = Taken(node_absolute_path(path.c_str()));
        if (absolute == m_stampPath && !m_stamp.empty()) {
            const std::string now = Taken(node_file_stamp(absolute.c_str()));
            if (!now.empty() && now != m_stamp)
                return false;
        }
        std::string data;
        bool written = true;
        if (IsTextRecordName(FileNameOf(path))) {
            data = m_doc.TextRecord();
        } else {
            std::ostringstream out;
            written = m_doc.WriteRecordTo(out);
            data = std::move(out).str();
        }
        if (!written || node_write_file(path.c_str(), data.data(), int(data.size())) != 0) {
            Message(SAVE_FAILED_MESSAGE);
            return false;
        }
        m_proposed = false;
        m_stampPath = absolute;
        m_stamp = Taken(node_file_stamp(absolute.c_str()));
        m_doc.SetPathName(absolute);
        m_doc.SetModifiedFlag(false);
        AddRecent(absolute);
        return true;
    }

    CClientDoc m_doc;
    CUndoHistory m_history{m_doc};
    CViewState m_view;
    CommandContext m_commands{m_doc, m_view, &m_history, this};
    CBatchScript m_script{*this, [](std::string_view text) { Print(1, text); },
                          [](std::string_view text) { Print(2, text); }};

    bool m_closed = false;
    bool m_autoplay = false;
    bool m_toolBar = true;
    bool m_statusBar = true;
    bool m_commentPane = false;
    bool m_variationPane = false;
    bool m_boardCursor = false;
    bool m_proposed = false; // the next save goes through the save dialog
    std::vector<std::string> m_recent;
    std::string m_stampPath;
    std::string m_stamp; // the file as it was last read or written here
};

} // namespace

extern "C" {

// Runs the batch mode: opens `file` first unless it is empty (status 1 when it cannot be
// opened), then the lines of standard input. Returns the exit status.
EMSCRIPTEN_KEEPALIVE int triq_batch(const char* file) {
    CWebBatch batch;
    if (file && *file && !batch.OpenFirst(file))
        return 1;
    std::string pending; // read but not yet taken
    bool ended = false;
    return batch.script().Run([&](std::string& line) {
        constexpr size_t MOST = CBatchScript::MAX_LINE_BYTES + 1;
        for (;;) {
            const size_t end = pending.find('\n');
            if (end != std::string::npos && end < MOST) {
                line.assign(pending, 0, end + 1);
                pending.erase(0, end + 1);
                return true;
            }
            if (pending.size() >= MOST || (ended && !pending.empty())) {
                const size_t take = std::min(pending.size(), MOST);
                line.assign(pending, 0, take);
                pending.erase(0, take);
                return true;
            }
            if (ended)
                return false;
            std::vector<char> chunk(64 * 1024);
            const int got = node_read_input(chunk.data(), int(chunk.size()));
            if (got <= 0)
                ended = true;
            else
                pending.append(chunk.data(), size_t(got));
        }
    });
}

} // extern "C"
