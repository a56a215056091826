// CUndoHistory: undo and redo of every change the user makes to the record, one step each. The
// document hands each change to the history as it makes it, with what was there before and
// what is there after:
// - a played move, a pass and a pass to the eighth with all its passes: the moves the change cut
//   from the record, their comments, the moves it added, and the replay position before it;
// - a star mark, clearing the stars and a hand deletion: the annotations and the board from
//   before and after the edit (a click that changed nothing is no step);
// - a change of the tree of variations (a move played inside the record, which branches it,
//   switching the current line, deleting or reordering a continuation): the link changes it
//   made and the replay positions before and after;
// - a comment edit and a game-information edit; further edits of the same comment join the
//   step of the first;
// - any other new record (New, Open, a file that failed to read, a record put in place from
//   outside) empties the history.
// Replay knows nothing of hand deletions: once the board is laid again (stepping, a played move,
// undoing or redoing a move), the hand deletions made before are gone from it, and so are their
// steps, which undo and redo then pass over. Star marks undone or redone after that show the
// position they were made at, as replay gives it.
// The document's modified flag follows the saved step: undoing or redoing back to the saved
// record clears it, hand deletions aside, which the file does not hold. The flag cleared from
// outside (a save) marks the present step as the saved one; the flag set from outside (a
// recovered record) marks none.
//
// Plain C++: any front end that keeps a document can keep its history. One history per
// document; it attaches itself for its lifetime.
#pragma once

#include "record/clientdoc.h"

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

class CUndoHistory {
public:
    // Starts empty, with the document's record as it is now.
    explicit CUndoHistory(CClientDoc& doc);
    ~CUndoHistory();
    CUndoHistory(const CUndoHistory&) = delete;
    CUndoHistory& operator=(const CUndoHistory&) = delete;

    // True when a step that can still be undone (or redone) is there.
    bool canUndo() const;
    bool canRedo() const;
    // Takes back the latest step, passing over steps of hand deletions that are gone.
    void undo();
    // Makes the step undone last again.
    void redo();

    // ---- Told by the document as it changes; never while a step is being undone or redone ----
    using Comments = std::map<int32_t, std::string>;
    // The record kept its first `from` moves; `cut` were the moves after them before the change,
    // `added` the moves it put there, and `cutComments` the comments on the moves it replaced.
    void RecordMoves(int32_t from, MoveArray cut, MoveArray added, Comments cutComments);
    struct BoardSide {
        StarAnnotations annotations;
        CClientDoc::BoardState board;
    };
    // A hand edit made at replay position `move`; nothing when it changed nothing.
    void RecordBoardEdit(int32_t move, BoardSide before, BoardSide after);
    // A change of the tree: its link changes in order, shown at `before` and `after` moves.
    void RecordTree(std::vector<TreeOp> ops, int32_t before, int32_t after);
    void RecordComment(int32_t move, std::string before, std::string after);
    void RecordGameInfo(GameInfo before, GameInfo after);
    // The board was laid again by replay: hand deletions are gone from it.
    void BoardLaidAgain() { ++m_nBoardEpoch; }
    // The record was replaced by another: the history starts again.
    void Forget();
    // The modified flag was set or cleared from outside.
    void ModifiedFlagSet(bool modified);
    // True while a step is being undone or redone: the document then tells nothing.
    bool isRestoring() const { return m_bRestoring; }

private:
    struct RecordStep {
        int32_t from;
        MoveArray cut, added;
        Comments cutComments;
    };
    struct BoardStep {
        int32_t move;
        BoardSide before, after;
        bool marks;     // star marks changed: the file holds them
        uint64_t epoch; // the board epoch it was made at
    };
    struct CommentStep {
        int32_t move;
        std::string before, after;
    };
    struct InfoStep {
        GameInfo before, after;
    };
    struct TreeStep {
        std::vector<TreeOp> ops;
        int32_t before, after;
    };
    using Step = std::variant<RecordStep, BoardStep, CommentStep, InfoStep, TreeStep>;

    // Whether undoing the step changes what the file holds, and whether it is gone (a hand
    // deletion the board no longer shows), in which case undo and redo pass over it.
    static bool Modifies(const Step& step);
    bool Gone(const Step& step) const;
    void Apply(const Step& step, bool undo);
    void Put(const BoardStep& step, const BoardSide& side);
    // The first `keep` moves of the present record followed by `tail`, shown at `position`.
    void RestoreMoves(int32_t keep, const MoveArray& tail, int32_t position);
    void Push(Step step);
    bool Modified() const;
    void FollowModifiedFlag();

    CClientDoc& m_doc;
    std::vector<Step> m_steps;
    size_t m_nIndex = 0; // the steps before it are done, those from it on undone
    // Counts the times the board was laid again other than by undoing or redoing a hand edit;
    // a hand edit's step holds the count it was made at and is gone once it moved on.
    uint64_t m_nBoardEpoch = 0;
    // The step index of the saved record; -1 when no step is.
    int64_t m_nSavedIndex = 0;
    bool m_bRestoring = false;
};
