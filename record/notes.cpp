// The comments on moves and the game information of the record.
#include "clientdoc.h"

#include <algorithm>

const std::string& CClientDoc::comment(int32_t move) const {
    static const std::string none;
    const auto it = m_comments.find(move);
    return it == m_comments.end() ? none : it->second;
}

int32_t CClientDoc::NextCommentedMove() const {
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
    text = CutText(std::move(text));
    const auto it = m_comments.find(move);
    if (text.empty()) {
        if (it == m_comments.end())
            return;
        m_comments.erase(it);
    } else if (it == m_comments.end()) {
        m_comments.emplace(move, std::move(text));
    } else if (it->second != text) {
        it->second = std::move(text);
    } else {
        return;
    }
    NoteChanged(DOC_NOTES);
}

void CClientDoc::SetGameInfo(GameInfo info) {
    for (std::string* field :
         {&info.black, &info.white, &info.date, &info.place, &info.event, &info.result, &info.note})
        *field = CutText(std::move(*field));
    if (info == m_gameInfo)
        return;
    m_gameInfo = std::move(info);
    NoteChanged(DOC_NOTES);
}

// Marks the record modified and tells the observers, in one notification, what changed.
void CClientDoc::NoteChanged(unsigned changes) {
    if (!m_bModified) {
        m_bModified = true;
        changes |= DOC_STATE;
    }
    UpdateAllViews(changes);
}
