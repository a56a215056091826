// CUndoHistory: undo and redo of every change the user makes to the record, one step each. It
// watches the document:
// - a change of the record that raises the replay position (a played move, a pass, a pass to
//   the eighth with all its passes, each one notification) is a step, which keeps the moves the
//   change cut from the record, their comments, and the replay position before it;
// - a star mark, clearing the stars and a hand deletion are steps, which keep the annotations
//   and the board from before and after the edit (the document tells before a hand edit
//   starts);
// - a comment edit and a game-information edit are steps; further edits of the same comment
//   join the step of the first;
// - any other new record (New, Open, a file that failed to read) empties the history.
// Replay knows nothing of hand deletions: once the board is laid again (stepping, or undoing or
// redoing a move), the hand deletions made before are gone from it, and so are their steps,
// which undo and redo then pass over. Star marks undone or redone after that show the position
// they were made at, as replay gives it.
// The document's modified flag follows the saved step: undoing or redoing back to the saved
// record clears it, hand deletions aside, which the file does not hold. The flag cleared from
// outside (a save) marks the present step as the saved one; the flag set from outside without a
// step (a recovered record) marks none.
#pragma once

#include "record/clientdoc.h"

#include <QObject>
#include <QUndoStack>

#include <map>
#include <memory>
#include <optional>
#include <string>

class CHistoryStep;

class CUndoHistory : public QObject, public CDocObserver {
    Q_OBJECT
public:
    // Starts empty, with the document's record as it is now.
    explicit CUndoHistory(CClientDoc& doc, QObject* parent = nullptr);
    ~CUndoHistory() override;

    // True when a step that can still be undone (or redone) is there.
    bool canUndo() const;
    bool canRedo() const;
    // Takes back the latest step, passing over steps of hand deletions that are gone.
    void undo();
    // Makes the step undone last again.
    void redo();

    // For the tests: the steps.
    const QUndoStack& stack() const { return m_stack; }

protected:
    void OnDocumentChanged(const CClientDoc& doc, unsigned changes) override;
    void OnHandEditStarting(const CClientDoc& doc) override;

private:
    friend class CHistoryStep;
    friend class CRecordStep;
    friend class CBoardStep;
    friend class CCommentStep;
    friend class CInfoStep;

    // Runs a change of the document made by a step, unobserved.
    template <typename F> void Restoring(F&& change) {
        m_bRestoring = true;
        change();
        m_bRestoring = false;
    }
    // The first `keep` moves of the present record followed by `tail`, shown at `position`.
    void RestoreMoves(int32_t keep, const MoveArray& tail, int32_t position);
    void Push(CHistoryStep* step);
    const CHistoryStep* Step(int index) const;
    bool Modified() const;
    void FollowModifiedFlag();
    void TakeRecord();
    void PushHandEdit(const CClientDoc& doc);
    void PushNoteEdits(const CClientDoc& doc);

    CClientDoc& m_doc;
    QUndoStack m_stack;
    // The record, the replay position, the comments and the game information as the history
    // saw them last.
    MoveArray m_moves;
    int32_t m_nCurMove = 0;
    std::map<int32_t, std::string> m_comments;
    GameInfo m_info;
    // The annotations and the board when the hand edit under way started.
    struct Pending {
        StarAnnotations annotations;
        CClientDoc::BoardState board;
    };
    std::optional<Pending> m_pending;
    // Counts the times the board was laid again other than by undoing or redoing a hand edit;
    // a hand edit's step holds the count it was made at and is gone once it moved on.
    uint64_t m_nBoardEpoch = 0;
    // The step index of the saved record; -1 when no step is.
    int m_nSavedIndex = 0;
    bool m_bRestoring = false;
};
