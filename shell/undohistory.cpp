#include "undohistory.h"

#include <QUndoCommand>

#include <utility>

// One step: the record kept its first `from` moves; `cut` were the moves after them before the
// step, `added` the moves the step put there. Only the two tails are kept, so a step costs what
// it changed, not the length of the record.
class CRecordStep : public QUndoCommand {
public:
    CRecordStep(CUndoHistory& history, int32_t from, MoveArray cut, MoveArray added)
        : m_history(history), m_from(from), m_cut(std::move(cut)), m_added(std::move(added)) {}

    void undo() override { m_history.Restore(m_from, m_cut, m_from); }
    void redo() override {
        // The step is pushed after the document made it.
        if (m_bDone) {
            m_bDone = false;
            return;
        }
        m_history.Restore(m_from, m_added, m_from + static_cast<int32_t>(m_added.size()));
    }

private:
    CUndoHistory& m_history;
    int32_t m_from;
    MoveArray m_cut;
    MoveArray m_added;
    bool m_bDone = true;
};

CUndoHistory::CUndoHistory(CClientDoc& doc, QObject* parent) : QObject(parent), m_doc(doc) {
    TakeRecord();
    m_doc.AddObserver(this);
}

CUndoHistory::~CUndoHistory() { m_doc.RemoveObserver(this); }

void CUndoHistory::TakeRecord() {
    m_moves = m_doc.moves();
    m_nCurMove = m_doc.curMove();
}

void CUndoHistory::undo() {
    if (!m_stack.canUndo())
        return;
    m_stack.undo();
    FollowModifiedFlag();
}

void CUndoHistory::redo() {
    if (!m_stack.canRedo())
        return;
    m_stack.redo();
    FollowModifiedFlag();
}

void CUndoHistory::Restore(int32_t keep, const MoveArray& tail, int32_t position) {
    MoveArray moves(m_doc.moves().begin(), m_doc.moves().begin() + keep);
    moves.insert(moves.end(), tail.begin(), tail.end());
    m_bRestoring = true;
    m_doc.RestoreRecord(std::move(moves), position);
    m_bRestoring = false;
    TakeRecord();
}

void CUndoHistory::FollowModifiedFlag() {
    m_bRestoring = true;
    m_doc.SetModifiedFlag(!m_stack.isClean());
    m_bRestoring = false;
}

void CUndoHistory::OnDocumentChanged(const CClientDoc& doc, unsigned changes) {
    if (m_bRestoring)
        return;
    if (changes & DOC_RECORD) {
        const int32_t from = m_nCurMove;
        const bool step = doc.curMove() > from && doc.moveCount() == doc.curMove() &&
                          from <= static_cast<int32_t>(m_moves.size());
        if (step) {
            MoveArray cut(m_moves.begin() + from, m_moves.end());
            MoveArray added(doc.moves().begin() + from, doc.moves().end());
            m_moves.resize(static_cast<size_t>(from));
            m_moves.insert(m_moves.end(), added.begin(), added.end());
            m_nCurMove = doc.curMove();
            m_stack.push(new CRecordStep(*this, from, std::move(cut), std::move(added)));
        } else {
            m_stack.clear();
            TakeRecord();
        }
    } else if (changes & DOC_POSITION) {
        m_nCurMove = doc.curMove();
    } else if (doc.curMove() != m_nCurMove ||
               doc.moveCount() != static_cast<int32_t>(m_moves.size())) {
        // The flag a move sets while it is being played, before the document tells the rest.
        return;
    }

    if (!doc.IsModified() && !m_stack.isClean())
        m_stack.setClean();
    else if (doc.IsModified() && m_stack.isClean() && !(changes & DOC_RECORD))
        m_stack.resetClean();
}
