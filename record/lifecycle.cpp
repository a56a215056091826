// Starting, resetting, titling and reading or writing the record.
#include "clientdoc.h"

#include "undohistory.h"

#include <istream>
#include <ostream>
#include <streambuf>
#include <string>
#include <utility>

namespace {

// Bytes already taken from a stream, followed by the rest of that stream.
class PrefixedBuffer : public std::streambuf {
public:
    PrefixedBuffer(std::string prefix, std::streambuf& rest)
        : m_buffer(std::move(prefix)), m_rest(rest) {
        // The get area points into m_buffer, so the first reads are served from the prefix without
        // touching the other stream.
        setg(m_buffer.data(), m_buffer.data(), m_buffer.data() + m_buffer.size());
    }

protected:
    int_type underflow() override {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        // The prefix or the last block is used up by now, so its storage can take the next block.
        m_buffer.resize(64 * 1024);
        const std::streamsize got =
            m_rest.sgetn(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
        if (got <= 0)
            return traits_type::eof();
        setg(m_buffer.data(), m_buffer.data(), m_buffer.data() + got);
        return traits_type::to_int_type(*gptr());
    }

private:
    std::string m_buffer;
    // Not owned; the buffer read from must outlive this object.
    std::streambuf& m_rest;
};

} // namespace

// Leaves the modified flag, path, title, history and views to the caller.
void CClientDoc::DeleteContents() {
    m_position.Clear();
    m_annotations.ClearAnnotations();
    m_checkpoints.Clear();
    m_bReplayed = true;
    m_position.m_nCaptureCount = 0;
    m_position.m_nPrevCaptureCount = 0;
    m_nCurMove = 0;
    RecordChangedFrom(0);
    // Swapping with a temporary gives up the old storage, which clear() could keep.
    MoveArray().swap(m_moves);
    m_comments.clear();
    m_gameInfo = GameInfo{};
    m_unknownChunks.clear();
    m_tree.Clear();
    // The latest-move fields are left alone: nothing shows them while no move is on the board.
}

// Sets the path, title and flag directly, because the setters would each update the views; here
// they are updated once, when everything is in place.
bool CClientDoc::OnNewDocument() {
    DeleteContents();
    m_strPathName.clear();
    m_bModified = false;
    m_strTitle = "Triq";
    ForgetHistory();
    UpdateAllViews(DOC_ALL);
    return true;
}

void CClientDoc::SetTitle(std::string title) {
    m_strTitle = std::move(title);
    UpdateAllViews(DOC_STATE);
}

void CClientDoc::SetPathName(std::string path) {
    m_strPathName = std::move(path);
    const auto slash = m_strPathName.find_last_of('/');
    // "/games/a.tqp" gives the title "a.tqp"; a path without a slash is taken whole.
    m_strTitle = slash == std::string::npos ? m_strPathName : m_strPathName.substr(slash + 1);
    UpdateAllViews(DOC_STATE);
}

void CClientDoc::SetModifiedFlag(bool modified) {
    if (m_bModified == modified)
        return;
    m_bModified = modified;
    if (CUndoHistory* history = Recorder())
        history->ModifiedFlagSet(modified);
    UpdateAllViews(DOC_STATE);
}

std::string CClientDoc::ProposedFileName() const {
    // "final 3" proposes "final.tqp". With none of these characters the cut is npos, and the whole
    // title is kept.
    const auto cut = m_strTitle.find_first_of(" #%;/\\");
    return m_strTitle.substr(0, cut) + ".tqp";
}

void CClientDoc::AdoptContents(RecordContents contents) {
    m_moves = std::move(contents.moves);
    m_annotations = std::move(contents.extras.annotations);
    m_comments = std::move(contents.extras.comments);
    m_gameInfo = std::move(contents.extras.info);
    m_unknownChunks = std::move(contents.extras.unknownChunks);
    // Comes after the moves, because an off-line entry can hang from the line itself: parent -3 is
    // the point after 2 moves.
    AdoptOffLine(contents.extras.variations);
}

RecordReadResult CClientDoc::ReadRecordFrom(std::istream& in, bool textOnly) {
    // The old contents go before anything is read, so a failed .tqp read leaves an empty record,
    // not the previous one.
    DeleteContents();
    // The first bytes tell the text form from a .tqp file; the .tqp reader sees them again.
    std::string start(TEXT_RECORD_HEADER.size() + 3, '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<size_t>(in.gcount()));
    if (IsTextRecord(start) || textOnly)
        return ReadTextRecordFrom(std::move(start), in);
    // A file shorter than the probe sets both bits without being at fault; badbit is kept.
    in.clear(in.rdstate() & ~(std::ios::failbit | std::ios::eofbit));
    PrefixedBuffer prefixed(std::move(start), *in.rdbuf());
    std::istream whole(&prefixed);
    RecordReadResult result = ReadRecord(whole);
    if (result.ok()) {
        // Takes the contents out of the result, so the caller gets the outcome with empty moves
        // and extras.
        AdoptContents({std::exchange(result.moves, {}), std::exchange(result.extras, {})});
        m_bModified = false;
    } else {
        DeleteContents();
    }
    ForgetHistory();
    UpdateAllViews(DOC_ALL);
    return result;
}

RecordExtras CClientDoc::Extras() const {
    // Filled by position, so the order must match the members of RecordExtras. Unknown chunks are
    // included so that saving writes them back.
    return {m_annotations, m_comments, m_gameInfo, m_unknownChunks, OffLine()};
}

bool CClientDoc::WriteRecordTo(std::ostream& out) const {
    return WriteRecord(out, m_moves, Extras());
}
