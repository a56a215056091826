// The comments on moves and the game information of the record.
#include "clientdoc.h"

#include "undohistory.h"

#include <utility>

const std::string& CClientDoc::comment(int32_t move) const {
    static const std::string none;
    const auto it = m_comments.find(move);
    return it == m_comments.end() ? none : it->second;
}

void CClientDoc::SetComment(int32_t move, std::string text) {
    if (move < 0)
        return;
    const auto it = m_comments.find(move);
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
    if (info == m_gameInfo)
        return;
    GameInfo before = std::exchange(m_gameInfo, info);
    const unsigned changes = DOC_NOTES | MarkModified();
    if (CUndoHistory* history = Recorder())
        history->RecordGameInfo(std::move(before), std::move(info));
    UpdateAllViews(changes);
}

unsigned CClientDoc::MarkModified() {
    return std::exchange(m_bModified, true) ? 0u : unsigned(DOC_STATE);
}
