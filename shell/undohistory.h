// CUndoHistory: undo and redo of the changes made to the record. It watches the document:
// - every change of the record that raises the replay position (a played move, a pass, a pass
//   to the eighth with all its passes, each one notification) becomes one step, which keeps the
//   moves the change cut from the record and the replay position before it;
// - any other new record (New, Open, a file that failed to read) empties the history;
// - star marks, hand edits and stepping change no record and are not steps, but the replay
//   position they leave is the one an undo of the next step goes back to.
// The document's modified flag follows the history's clean state: undoing or redoing back to the
// saved record clears it. The flag cleared from outside (a save) marks the present step as the
// saved one; the flag set from outside without a step (a recovered record) marks none.
#pragma once

#include "record/clientdoc.h"

#include <QObject>
#include <QUndoStack>

class CUndoHistory : public QObject, public CDocObserver {
    Q_OBJECT
public:
    // Starts empty, with the document's record as it is now.
    explicit CUndoHistory(CClientDoc& doc, QObject* parent = nullptr);
    ~CUndoHistory() override;

    bool canUndo() const { return m_stack.canUndo(); }
    bool canRedo() const { return m_stack.canRedo(); }
    // Puts back the record and the replay position from before the latest step.
    void undo();
    // Makes the step undone last again, showing the position right after it.
    void redo();

    // For the tests: the steps and the saved one.
    const QUndoStack& stack() const { return m_stack; }

protected:
    void OnDocumentChanged(const CClientDoc& doc, unsigned changes) override;

private:
    friend class CRecordStep;
    // The first `keep` moves of the present record followed by `tail`, shown at `position`.
    void Restore(int32_t keep, const MoveArray& tail, int32_t position);
    void FollowModifiedFlag();
    void TakeRecord();

    CClientDoc& m_doc;
    QUndoStack m_stack;
    // The record and the replay position as the history saw them last.
    MoveArray m_moves;
    int32_t m_nCurMove = 0;
    bool m_bRestoring = false;
};
