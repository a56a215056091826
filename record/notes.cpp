// The comments on moves and the game information of the record.
#include "clientdoc.h"

#include "undohistory.h"

#include <algorithm>
#include <utility>

const std::string& CClientDoc::comment(int32_t move) const {
    // Static, so the reference returned for a move without a comment stays valid.
    static const std::string none;
    const auto it = m_comments.find(move);
    return it == m_comments.end() ? none : it->second;
}

int32_t CClientDoc::NextCommentedMove() const {
    // Looks strictly after the current move. With comments at 0, 4 and 9 and move 4 current, this
    // gives 9, while PreviousCommentedMove steps back to 0 and returns -1.
    const auto it = m_comments.upper_bound(std::max(m_nCurMove, 0));
    return it != m_comments.end() && it->first <= moveCount() ? it->first : -1;
}

int32_t CClientDoc::PreviousCommentedMove() const {
    auto it = m_comments.lower_bound(m_nCurMove);
    if (it == m_comments.begin())
        return -1;
    --it;
    return it->first > 0 ? it->first : -1;
}

void CClientDoc::SetComment(int32_t move, std::string text) {
    if (move < 0)
        return;
    // Cut before comparing, so that overlong text equal to the stored comment once cut counts as
    // no change.
    text = CutText(std::move(text));
    const auto it = m_comments.find(move);
    // Clearing a comment that is not there is no change either, and leaves the flag and history
    // alone.
    if (it == m_comments.end() ? text.empty() : it->second == text)
        return;
    std::string before;
    if (it == m_comments.end()) {
        m_comments.emplace(move, text);
    } else if (text.empty()) {
        before = std::move(it->second);
        m_comments.erase(it);
    } else {
        before = std::exchange(it->second, text);
    }
    const unsigned changes = DOC_NOTES | MarkModified();
    if (CUndoHistory* history = Recorder())
        history->RecordComment(move, std::move(before), std::move(text));
    UpdateAllViews(changes);
}

void CClientDoc::SetGameInfo(GameInfo info) {
    for (std::string* field :
         {&info.black, &info.white, &info.date, &info.place, &info.event, &info.result, &info.note})
        *field = CutText(std::move(*field));
    if (info == m_gameInfo)
        return;
    GameInfo before = std::exchange(m_gameInfo, info);
    const unsigned changes = DOC_NOTES | MarkModified();
    if (CUndoHistory* history = Recorder())
        history->RecordGameInfo(std::move(before), std::move(info));
    UpdateAllViews(changes);
}

// Sets the flag without updating the views. The bit returned, DOC_STATE only when the flag was
// clear, lets the caller fold both changes into one update.
unsigned CClientDoc::MarkModified() {
    return std::exchange(m_bModified, true) ? 0u : unsigned(DOC_STATE);
}
