#include "undohistory.h"

#include <QUndoCommand>

#include <utility>

// What every step of the history has: whether undoing it changes what the file holds, and
// whether it is gone (a hand deletion the board no longer shows), in which case undo and redo
// pass over it. A step is pushed after the document made its change, so its first redo does
// nothing.
class CHistoryStep : public QUndoCommand {
public:
    explicit CHistoryStep(CUndoHistory& history) : m_history(history) {}
    virtual bool modifies() const { return true; }
    virtual bool gone() const { return false; }

    void undo() final {
        if (!gone())
            m_history.Restoring([this] { Undo(); });
    }
    void redo() final {
        if (std::exchange(m_bPushed, false) || gone())
            return;
        m_history.Restoring([this] { Redo(); });
    }

protected:
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    CUndoHistory& m_history;
    CClientDoc& doc() const { return m_history.m_doc; }

private:
    bool m_bPushed = true;
};

using Comments = std::map<int32_t, std::string>;

// A move, a pass or a pass to the eighth: the record kept its first `from` moves; `cut` were the
// moves after them before the step, `added` the moves the step put there, and `cutComments` the
// comments on the moves it replaced. Only the tails are kept, so a step costs what it changed,
// not the length of the record.
class CRecordStep : public CHistoryStep {
public:
    CRecordStep(CUndoHistory& history, int32_t from, MoveArray cut, MoveArray added,
                Comments cutComments)
        : CHistoryStep(history), m_from(from), m_cut(std::move(cut)), m_added(std::move(added)),
          m_cutComments(std::move(cutComments)) {}

protected:
    void Undo() override {
        m_history.RestoreMoves(m_from, m_cut, m_from);
        for (const auto& [move, text] : m_cutComments)
            doc().SetComment(move, text);
    }
    void Redo() override {
        m_history.RestoreMoves(m_from, m_added, m_from + static_cast<int32_t>(m_added.size()));
        for (const auto& [move, text] : m_cutComments)
            doc().SetComment(move, {});
    }

private:
    int32_t m_from;
    MoveArray m_cut;
    MoveArray m_added;
    Comments m_cutComments;
};

// A right click that changed the board or clearing the stars, made at position `move`: the
// annotations and the board before and after. While the board is the one the edit left (or the
// one before it, once undone), undo and redo put back the saved boards. Once the board was laid
// again, a hand deletion is gone, and star marks are undone and redone at their position as
// replay shows it.
class CBoardStep : public CHistoryStep {
public:
    struct Side {
        StarAnnotations annotations;
        CClientDoc::BoardState board;
    };
    CBoardStep(CUndoHistory& history, int32_t move, Side before, Side after, bool marks)
        : CHistoryStep(history), m_move(move), m_before(std::move(before)),
          m_after(std::move(after)), m_bMarks(marks), m_nEpoch(history.m_nBoardEpoch) {}

    bool modifies() const override { return m_bMarks; }
    bool gone() const override { return !m_bMarks && !live(); }

protected:
    void Undo() override { Put(m_before); }
    void Redo() override { Put(m_after); }

private:
    bool live() const { return m_nEpoch == m_history.m_nBoardEpoch; }
    void Put(const Side& side) {
        if (!m_bMarks) {
            doc().RestoreBoard(side.board);
        } else if (live()) {
            doc().RestoreAnnotations(side.annotations, &side.board, m_move);
        } else {
            doc().RestoreAnnotations(side.annotations, nullptr, m_move);
            ++m_history.m_nBoardEpoch;
        }
    }

    int32_t m_move;
    Side m_before;
    Side m_after;
    bool m_bMarks;
    uint64_t m_nEpoch;
};

// The comment on one move. Edits of the same comment that follow each other make one step.
class CCommentStep : public CHistoryStep {
public:
    CCommentStep(CUndoHistory& history, int32_t move, std::string before, std::string after)
        : CHistoryStep(history), m_move(move), m_before(std::move(before)),
          m_after(std::move(after)) {}

    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const CCommentStep*>(other);
        // The saved record must stay what the step before this edit left.
        if (next->m_move != m_move || m_history.m_nSavedIndex == m_history.m_stack.index())
            return false;
        m_after = next->m_after;
        setObsolete(m_after == m_before);
        return true;
    }

protected:
    void Undo() override { doc().SetComment(m_move, m_before); }
    void Redo() override { doc().SetComment(m_move, m_after); }

private:
    int32_t m_move;
    std::string m_before;
    std::string m_after;
};

class CInfoStep : public CHistoryStep {
public:
    CInfoStep(CUndoHistory& history, GameInfo before, GameInfo after)
        : CHistoryStep(history), m_before(std::move(before)), m_after(std::move(after)) {}

protected:
    void Undo() override { doc().SetGameInfo(m_before); }
    void Redo() override { doc().SetGameInfo(m_after); }

private:
    GameInfo m_before;
    GameInfo m_after;
};

CUndoHistory::CUndoHistory(CClientDoc& doc, QObject* parent) : QObject(parent), m_doc(doc) {
    TakeRecord();
    m_nSavedIndex = m_doc.IsModified() ? -1 : 0;
    m_doc.AddObserver(this);
}

CUndoHistory::~CUndoHistory() { m_doc.RemoveObserver(this); }

void CUndoHistory::TakeRecord() {
    m_moves = m_doc.moves();
    m_nCurMove = m_doc.curMove();
    m_comments = m_doc.comments();
    m_info = m_doc.gameInfo();
}

const CHistoryStep* CUndoHistory::Step(int index) const {
    return static_cast<const CHistoryStep*>(m_stack.command(index));
}

bool CUndoHistory::canUndo() const {
    for (int i = m_stack.index() - 1; i >= 0; --i)
        if (!Step(i)->gone())
            return true;
    return false;
}

bool CUndoHistory::canRedo() const {
    for (int i = m_stack.index(); i < m_stack.count(); ++i)
        if (!Step(i)->gone())
            return true;
    return false;
}

void CUndoHistory::undo() {
    if (!canUndo())
        return;
    while (m_stack.index() > 0) {
        const bool gone = Step(m_stack.index() - 1)->gone();
        m_stack.undo();
        if (!gone)
            break;
    }
    TakeRecord();
    FollowModifiedFlag();
}

void CUndoHistory::redo() {
    if (!canRedo())
        return;
    while (m_stack.index() < m_stack.count()) {
        const bool gone = Step(m_stack.index())->gone();
        m_stack.redo();
        if (!gone)
            break;
    }
    TakeRecord();
    FollowModifiedFlag();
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
    const int index = m_stack.index();
    for (int i = std::min(index, m_nSavedIndex); i < std::max(index, m_nSavedIndex); ++i)
        if (Step(i)->modifies())
            return true;
    return false;
}

void CUndoHistory::FollowModifiedFlag() {
    Restoring([this] { m_doc.SetModifiedFlag(Modified()); });
}

void CUndoHistory::Push(CHistoryStep* step) {
    // The steps after the present one are dropped, the saved one perhaps among them.
    if (m_nSavedIndex > m_stack.index())
        m_nSavedIndex = -1;
    m_stack.push(step);
}

void CUndoHistory::OnHandEditStarting(const CClientDoc& doc) {
    if (!m_bRestoring)
        m_pending = Pending{doc.annotations(), doc.SaveBoard()};
}

void CUndoHistory::PushHandEdit(const CClientDoc& doc) {
    Pending before = std::move(*m_pending);
    m_pending.reset();
    const bool marks = !(doc.annotations() == before.annotations);
    const Position& now = doc.position();
    const Position& then = before.board.position;
    if (!marks && now.m_displayBoard == then.m_displayBoard && now.m_ruleBoard == then.m_ruleBoard)
        return; // a click that changed nothing
    Push(new CBoardStep(*this, doc.curMove(),
                        {std::move(before.annotations), std::move(before.board)},
                        {doc.annotations(), doc.SaveBoard()}, marks));
}

void CUndoHistory::PushNoteEdits(const CClientDoc& doc) {
    if (!(doc.gameInfo() == m_info))
        Push(new CInfoStep(*this, m_info, doc.gameInfo()));
    // Each comment that differs; one edit changes one.
    const Comments& now = doc.comments();
    auto a = m_comments.begin();
    auto b = now.begin();
    static const std::string none;
    while (a != m_comments.end() || b != now.end()) {
        if (b == now.end() || (a != m_comments.end() && a->first < b->first)) {
            Push(new CCommentStep(*this, a->first, a->second, none));
            ++a;
        } else if (a == m_comments.end() || b->first < a->first) {
            Push(new CCommentStep(*this, b->first, none, b->second));
            ++b;
        } else {
            if (a->second != b->second)
                Push(new CCommentStep(*this, a->first, a->second, b->second));
            ++a;
            ++b;
        }
    }
    m_comments = now;
    m_info = doc.gameInfo();
}

void CUndoHistory::OnDocumentChanged(const CClientDoc& doc, unsigned changes) {
    if (m_bRestoring)
        return;
    bool stepped = false; // a step was made of this change
    if (changes & DOC_RECORD) {
        m_pending.reset();
        const int32_t from = m_nCurMove;
        const bool step = doc.curMove() > from && doc.moveCount() == doc.curMove() &&
                          from <= static_cast<int32_t>(m_moves.size());
        if (step) {
            MoveArray cut(m_moves.begin() + from, m_moves.end());
            MoveArray added(doc.moves().begin() + from, doc.moves().end());
            Comments cutComments(m_comments.upper_bound(from), m_comments.end());
            // The history's copy follows the change, without copying the whole record.
            m_moves.resize(static_cast<size_t>(from));
            m_moves.insert(m_moves.end(), added.begin(), added.end());
            m_nCurMove = doc.curMove();
            m_comments.erase(m_comments.upper_bound(from), m_comments.end());
            Push(new CRecordStep(*this, from, std::move(cut), std::move(added),
                                 std::move(cutComments)));
            stepped = true;
        } else {
            m_stack.clear();
            m_nSavedIndex = doc.IsModified() ? -1 : 0;
            TakeRecord();
        }
        ++m_nBoardEpoch;
    } else if (m_pending) {
        const int before = m_stack.index();
        PushHandEdit(doc);
        stepped = m_stack.index() != before;
    } else if (changes & DOC_NOTES) {
        // A step merged into the one before it counts as one too.
        stepped = true;
        PushNoteEdits(doc);
    } else if (changes & DOC_POSITION) {
        // Stepping lays the board again: hand deletions are gone from it.
        if (doc.curMove() != m_nCurMove)
            ++m_nBoardEpoch;
        m_nCurMove = doc.curMove();
    } else if (doc.curMove() != m_nCurMove ||
               doc.moveCount() != static_cast<int32_t>(m_moves.size())) {
        // The flag a move sets while it is being played, before the document tells the rest.
        return;
    }

    if (!doc.IsModified())
        m_nSavedIndex = m_stack.index();
    else if ((changes & DOC_STATE) && !stepped)
        m_nSavedIndex = -1; // the flag set from outside, with no step to show for it
}
