#include "undohistory.h"

#include <algorithm>
#include <utility>

namespace {

template <typename... F> struct Visitor : F... { using F::operator()...; };
// Spelled out for compilers without deduction for aggregates (the web build's).
template <typename... F> Visitor(F...) -> Visitor<F...>;

} // namespace

CUndoHistory::CUndoHistory(CClientDoc& doc) : m_doc(doc) {
    m_nSavedIndex = m_doc.IsModified() ? -1 : 0;
    m_doc.SetHistory(this);
}

CUndoHistory::~CUndoHistory() { m_doc.SetHistory(nullptr); }

bool CUndoHistory::Modifies(const Step& step) {
    const auto* board = std::get_if<BoardStep>(&step);
    return !board || board->marks;
}

bool CUndoHistory::Gone(const Step& step) const {
    const auto* board = std::get_if<BoardStep>(&step);
    return board && !board->marks && board->epoch != m_nBoardEpoch;
}

bool CUndoHistory::canUndo() const {
    return std::any_of(m_steps.begin(), m_steps.begin() + static_cast<ptrdiff_t>(m_nIndex),
                       [this](const Step& s) { return !Gone(s); });
}

bool CUndoHistory::canRedo() const {
    return std::any_of(m_steps.begin() + static_cast<ptrdiff_t>(m_nIndex), m_steps.end(),
                       [this](const Step& s) { return !Gone(s); });
}

void CUndoHistory::undo() {
    if (!canUndo())
        return;
    while (m_nIndex > 0) {
        const Step& step = m_steps[--m_nIndex];
        if (!Gone(step)) {
            Apply(step, true);
            break;
        }
    }
    FollowModifiedFlag();
}

void CUndoHistory::redo() {
    if (!canRedo())
        return;
    while (m_nIndex < m_steps.size()) {
        const Step& step = m_steps[m_nIndex++];
        if (!Gone(step)) {
            Apply(step, false);
            break;
        }
    }
    FollowModifiedFlag();
}

// Runs unobserved by the history: the document tells it nothing while it is restoring.
void CUndoHistory::Apply(const Step& step, bool undo) {
    m_bRestoring = true;
    std::visit(
        Visitor{
            [&](const RecordStep& s) {
                if (undo)
                    RestoreMoves(s.from, s.cut, s.from);
                else
                    RestoreMoves(s.from, s.added, s.from + static_cast<int32_t>(s.added.size()));
                for (const auto& [move, text] : s.cutComments)
                    m_doc.SetComment(move, undo ? text : std::string());
            },
            [&](const BoardStep& s) { Put(s, undo ? s.before : s.after); },
            [&](const CommentStep& s) { m_doc.SetComment(s.move, undo ? s.before : s.after); },
            [&](const InfoStep& s) { m_doc.SetGameInfo(undo ? s.before : s.after); },
            [&](const TreeStep& s) {
                m_doc.RestoreTree(s.ops, undo, undo ? s.before : s.after);
                ++m_nBoardEpoch;
            },
        },
        step);
    m_bRestoring = false;
}

// While the board is the one the edit left (or the one before it, once undone), undo and redo
// put back the saved boards. Once the board was laid again, star marks are undone and redone at
// their position as replay shows it.
void CUndoHistory::Put(const BoardStep& step, const BoardSide& side) {
    if (!step.marks) {
        m_doc.RestoreBoard(side.board);
    } else if (step.epoch == m_nBoardEpoch) {
        m_doc.RestoreAnnotations(side.annotations, &side.board, step.move);
    } else {
        m_doc.RestoreAnnotations(side.annotations, nullptr, step.move);
        ++m_nBoardEpoch;
    }
}

void CUndoHistory::RestoreMoves(int32_t keep, const MoveArray& tail, int32_t position) {
    MoveArray moves(m_doc.moves().begin(), m_doc.moves().begin() + keep);
    moves.insert(moves.end(), tail.begin(), tail.end());
    m_doc.RestoreRecord(std::move(moves), position);
    ++m_nBoardEpoch;
}

// The record differs from the saved one when a step between them changes what the file holds.
bool CUndoHistory::Modified() const {
    if (m_nSavedIndex < 0)
        return true;
    const auto saved = static_cast<size_t>(m_nSavedIndex);
    for (size_t i = std::min(m_nIndex, saved); i < std::max(m_nIndex, saved); ++i)
        if (Modifies(m_steps[i]))
            return true;
    return false;
}

void CUndoHistory::FollowModifiedFlag() {
    const bool modified = Modified();
    if (!modified)
        m_nSavedIndex = static_cast<int64_t>(m_nIndex); // the same record as the saved one
    m_bRestoring = true;
    m_doc.SetModifiedFlag(modified);
    m_bRestoring = false;
}

void CUndoHistory::Push(Step step) {
    // The steps after the present one are dropped, the saved one perhaps among them.
    if (m_nSavedIndex > static_cast<int64_t>(m_nIndex))
        m_nSavedIndex = -1;
    m_steps.resize(m_nIndex);
    m_steps.push_back(std::move(step));
    ++m_nIndex;
    // A change the file does not hold leaves an unmodified record the saved one.
    if (!m_doc.IsModified())
        m_nSavedIndex = static_cast<int64_t>(m_nIndex);
}

void CUndoHistory::RecordMoves(int32_t from, MoveArray cut, MoveArray added, Comments cutComments) {
    Push(RecordStep{from, std::move(cut), std::move(added), std::move(cutComments)});
    ++m_nBoardEpoch;
}

void CUndoHistory::RecordTree(std::vector<TreeOp> ops, int32_t before, int32_t after) {
    Push(TreeStep{std::move(ops), before, after});
    ++m_nBoardEpoch;
}

void CUndoHistory::RecordBoardEdit(int32_t move, BoardSide before, BoardSide after) {
    const bool marks = !(after.annotations == before.annotations);
    const Position& now = after.board.position;
    const Position& then = before.board.position;
    if (!marks && now.m_displayBoard == then.m_displayBoard && now.m_ruleBoard == then.m_ruleBoard)
        return; // a click that changed nothing
    Push(BoardStep{move, std::move(before), std::move(after), marks, m_nBoardEpoch});
}

void CUndoHistory::RecordComment(int32_t move, std::string before, std::string after) {
    // Edits of the same comment that follow each other make one step, unless the saved record
    // is the one the step before this edit left.
    if (m_nIndex > 0 && m_nSavedIndex != static_cast<int64_t>(m_nIndex)) {
        if (auto* top = std::get_if<CommentStep>(&m_steps[m_nIndex - 1]);
            top && top->move == move) {
            if (m_nSavedIndex > static_cast<int64_t>(m_nIndex))
                m_nSavedIndex = -1;
            m_steps.resize(m_nIndex);
            top = &std::get<CommentStep>(m_steps.back());
            top->after = std::move(after);
            if (top->after == top->before) {
                // Back to where the step started: no step at all.
                m_steps.pop_back();
                --m_nIndex;
            }
            return;
        }
    }
    Push(CommentStep{move, std::move(before), std::move(after)});
}

void CUndoHistory::RecordGameInfo(GameInfo before, GameInfo after) {
    Push(InfoStep{std::move(before), std::move(after)});
}

void CUndoHistory::Forget() {
    m_steps.clear();
    m_nIndex = 0;
    m_nSavedIndex = m_doc.IsModified() ? -1 : 0;
    ++m_nBoardEpoch;
}

void CUndoHistory::ModifiedFlagSet(bool modified) {
    m_nSavedIndex = modified ? -1 : static_cast<int64_t>(m_nIndex);
}
