// CClientDoc: the one document of the program. It owns the whole game: the position (boards,
// strings, capture counters), the move record with its replay position, the star annotations, the
// comments and the game information, the latest-move fields, and the title, path and modified flag
// of the open record. The view and the window read it and call its operations; it tells its
// observers whenever it changed.
#pragma once

#include "record/annotations.h"
#include "record/checkpoints.h"
#include "record/gameinfo.h"
#include "record/recordfile.h"
#include "record/textrecord.h"
#include "record/variationtree.h"
#include "rules/position.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// What changed, for the observers.
enum DocChange : unsigned {
    DOC_POSITION = 1u << 0, // boards, strings, replay position or latest-move fields
    DOC_RECORD = 1u << 1,   // the move record itself
    DOC_STATE = 1u << 2,    // title, path or modified flag
    DOC_NOTES = 1u << 3,    // the comments or the game information
    DOC_MARKS = 1u << 4,    // the star annotations
    DOC_TREE = 1u << 5,     // the shape of the tree, or which continuation the current line takes
    DOC_ALL = DOC_POSITION | DOC_RECORD | DOC_STATE | DOC_NOTES | DOC_MARKS | DOC_TREE,
};

class CClientDoc;

class CDocObserver {
public:
    virtual ~CDocObserver() = default;
    virtual void OnDocumentChanged(const CClientDoc& doc, unsigned changes) = 0;
};

class CUndoHistory;

// The five right-click tools; None edits nothing (the after-click sequence still runs).
enum class RClickTool { None, DeleteString, DeleteStone, BlackStar, WhiteStar, Restore };

class CClientDoc {
public:
    CClientDoc();
    CClientDoc(const CClientDoc&) = delete;
    CClientDoc& operator=(const CClientDoc&) = delete;

    // ---- Reading -------------------------------------------------------------------------
    const Position& position() const { return m_position; }
    const Board& displayBoard() const { return m_position.m_displayBoard; }
    const Board& ruleBoard() const { return m_position.m_ruleBoard; }
    const MoveArray& moves() const { return m_moves; }
    int32_t curMove() const { return m_nCurMove; }
    int32_t moveCount() const { return static_cast<int32_t>(m_moves.size()); }
    std::string_view colorName() const { return m_strColorName; }
    int32_t lastMoveX() const { return m_nLastMoveX; }
    int32_t lastMoveY() const { return m_nLastMoveY; }
    const StarAnnotations& annotations() const { return m_annotations; }
    const GameInfo& gameInfo() const { return m_gameInfo; }
    // The comment on move n ("" when there is none); move 0 holds the comment on the whole game.
    const std::string& comment(int32_t move) const;
    // Every comment, by move number; no text is empty.
    const std::map<int32_t, std::string>& comments() const { return m_comments; }
    // The nearest move of the record after (before) the position shown that carries a comment;
    // -1 when there is none. Move 0, the comment on the whole game, is not a move.
    int32_t NextCommentedMove() const;
    int32_t PreviousCommentedMove() const;

    // ---- Notes ----------------------------------------------------------------------------
    // Each of these marks the record modified and tells the observers (DOC_NOTES) when it
    // changes something.
    void SetGameInfo(GameInfo info);
    // Texts longer than MAX_NOTE_TEXT_BYTES (recordextras.h) are cut there.
    // Sets the comment on move n (n >= 0; other numbers are ignored); empty text removes it.
    // A comment belongs to its move of the current line: when the line switches, it goes with
    // the move's line into the tree and comes back with it.
    void SetComment(int32_t move, std::string text);

    // ---- Playing ------------------------------------------------------------------------
    // True when a left click on (x, y) plays a move: a point of play that is empty on the
    // display board. Otherwise the click is off the board (ignored) or refused ("禁手!").
    bool CanPlayAt(int x, int y) const;
    // Plays the next move at (x, y) and sweeps dead strings. At the end of the record the move
    // is added to it; inside it, the record branches: the moves after the replay position stay
    // in the tree as another continuation, and the new move's line becomes the current line. A
    // move that a continuation of the position already starts with goes into that continuation
    // (EnterContinuation) instead. Does nothing and returns false when the point is off the
    // board or occupied.
    bool PlayMoveAt(int x, int y);
    // One pass, recorded at PASS_CELL.
    void OnPass();
    // As many passes (recorded at PASS_TO_EIGHTH_CELL) as the next move needs to be the first
    // flower move of its ten; none when the move number already ends in 8 or 9.
    void OnPassToEighth();

    // A right click on (x, y) with the given tool: the edit, when the point is on the board and
    // holds a stone; then, always, the rule strings are rebuilt, the latest move's string is
    // put last and dead strings are swept. Star marks modify the record (they are saved with
    // it); deleting stones by hand does not.
    void RightClick(RClickTool tool, int x, int y);
    // Takes every star off: display and rule boards show plain flowers again, the annotations
    // are dropped, and the capture rule is applied to the position that results. Modifies the
    // record when it had star annotations.
    void ClearStars();

    // ---- Replay -------------------------------------------------------------------------
    void BackOne();
    void ForwardOne();
    void BackTen();
    void ForwardTen();
    void BackToStart();
    // Shows the position after the last move, the one that stepping there one move at a time
    // gives, star marks and their captures included.
    void ForwardToEnd();
    // Shows the position after n moves (clamped to the record), the one that stepping there one
    // move at a time gives.
    void GoToMove(int32_t n);
    bool CanGoBack() const { return m_nCurMove != 0; }
    bool CanGoForward() const { return m_nCurMove < moveCount(); }
    // Replay keeps a copy of the position every so many moves (64 unless set), and at most
    // `limit` such copies, spaced more widely as the record grows; a smaller spacing and limit
    // make tests cross many copies.
    void SetCheckpointInterval(int32_t interval, int32_t limit = ReplayCheckpoints::SPACED_LIMIT) {
        m_checkpoints.SetInterval(interval, limit);
    }
    // Replay takes no copies at all from now on: for a document whose record is laid once.
    void DisableCheckpoints() { m_checkpoints.Disable(); }
    const ReplayCheckpoints& checkpoints() const { return m_checkpoints; }

    // Puts another version of the record in place (undo and redo, a recovered record) and shows
    // the position after `position` moves of it, as replay gives it. The star annotations stay;
    // the modified flag is the caller's. Outside undo and redo the history starts again. With a
    // tree, the moves after the common start are the current line's new continuation: the old
    // ones are dropped when they were a plain run of the record alone (moves played at its end,
    // undone), otherwise they stay in the tree.
    void RestoreRecord(MoveArray moves, int32_t position);

    // The position on the board as it stands, hand edits included, for undoing them.
    struct BoardState {
        Position position;
        bool replayed = true;
    };
    BoardState SaveBoard() const { return {m_position, m_bReplayed}; }
    // Shows a board saved at the present replay position of the present record, with the
    // annotations it was saved with (undo and redo of a hand edit). The modified flag is the
    // caller's.
    void RestoreBoard(const BoardState& board);
    // Puts back the star annotations of another moment (undo and redo of star marks). With a
    // board, saved at the present replay position under these annotations, that board is
    // shown; without one, the position after `position` moves as replay gives it. The modified
    // flag is the caller's.
    void RestoreAnnotations(StarAnnotations annotations, const BoardState* board, int32_t position);

    // ---- Variations -----------------------------------------------------------------------
    // The record is the current line of a tree (variationtree.h). Switching the current line,
    // deleting a continuation and reordering siblings are changes (modified flag, one undo step
    // each); going somewhere on the current line is stepping.
    struct NextMove {
        Cell move;
        bool current; // the current line's next move
    };
    // Every move that can follow the position shown, in sibling order (the order the letters
    // A, B, ... and the tree follow); empty at the end of a line with no continuation.
    std::vector<NextMove> NextMoves() const;
    // The move shown among its siblings (the other moves played at the same number from the
    // same position): 0-based index and count; the count is 1 when it has none, 0 at the start.
    int32_t ShownSiblingIndex() const;
    int32_t ShownSiblingCount() const;
    // Up and Down: the previous (next) sibling of the move shown, shown; the line switches to it.
    bool CanPreviousVariation() const;
    void PreviousVariation();
    bool CanNextVariation() const;
    void NextVariation();
    // The continuation that starts at the next move (the one NextMoves() marks current): taken
    // out of the tree; the current line goes on with the first of the others, if any.
    bool CanDeleteVariation() const;
    void DeleteVariation();
    // How many moves that continuation holds, its own branches included.
    int32_t NextContinuationMoves() const;
    // Puts that continuation first among its siblings.
    bool CanMakeVariationFirst() const;
    void MakeVariationFirst();
    // Goes into continuation i of NextMoves(): the line switches to it when it was not current,
    // and the position after its first move is shown.
    void EnterContinuation(int32_t i);

    // The tree as rows, for the tree pane and the batch verb `tree`; built without recursion.
    // A run is a chain of moves that ends where a move has no or more than one continuation;
    // each continuation of that move starts a row of its own, one level deeper, in sibling
    // order. The rows come in tree order: every row after its parent.
    struct TreeRow {
        int32_t depth;     // 0 for the rows that start at the start of the game
        int32_t firstMove; // the move number of the run's first move (1-based)
        int32_t count;     // moves in the run
        int32_t parent;    // index of the parent row, -1 for a row that starts at the start
        bool currentLine;  // the run lies on the current line
        TreeNodeRef node;  // the run's first node, valid until the tree changes
    };
    std::vector<TreeRow> TreeRows() const;
    // The move `offset` moves after the run's first node `node` (following the run).
    Cell TreeNodeMove(TreeNodeRef node, int32_t offset = 0) const;
    // Shows the position after move `offset` (0-based) of the run that starts at `node`: the
    // line through it becomes current (a change when it switches), then that position is shown.
    void GoToTreeNode(TreeNodeRef node, int32_t offset);
    // The batch verb `tree`'s text: one line a row, then "end" (README, batch mode).
    std::string TreeText() const;

    // For printing: every variation (each continuation off the current line, and theirs, in
    // tree order) as its whole line from the start, and the number of moves before its branch
    // point.
    struct VariationFigure {
        int32_t branchMove; // moves before the variation's first move
        MoveArray line;
    };
    std::vector<VariationFigure> VariationFigures() const;
    // The tree itself, for tests and checks.
    const VariationTree& tree() const { return m_tree; }
    // The moves off the current line, as the record file and the text form keep them.
    OffLineMoves OffLine() const;
    // Undo and redo of a change of the tree: its link changes taken back (or made again) in
    // order, then the position after `position` moves shown. The modified flag is the caller's.
    void RestoreTree(const std::vector<TreeOp>& ops, bool undo, int32_t position);

    // ---- Lifecycle ----------------------------------------------------------------------
    // Empties the record, the position, the annotations, the comments and the game information.
    void DeleteContents();
    // Starts a new, empty, unmodified record titled "Triq" without a file.
    bool OnNewDocument();
    const std::string& title() const { return m_strTitle; }
    void SetTitle(std::string title);
    const std::string& pathName() const { return m_strPathName; }
    // Sets the file of the record; the title becomes the file's name.
    void SetPathName(std::string path);
    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true);
    // The file name a save dialog proposes for a record without a file: the title cut before
    // its first space, '#', '%', ';', '/' or '\', followed by ".tqp".
    std::string ProposedFileName() const;

    // ---- Record file --------------------------------------------------------------------
    // The document part of opening a file: the contents are reset, the record is read, and on
    // success the document holds it at position 0, unmodified; on failure the contents are
    // reset again (the caller then starts a new record). Title and path are the caller's.
    // The record may be a .tqp file or its text form (which starts with TEXT_RECORD_HEADER);
    // with `textOnly`, only the text form is read.
    RecordReadResult ReadRecordFrom(std::istream& in, bool textOnly = false);
    // Writes the whole record, whatever the replay position, with the star annotations, the
    // comments, the game information and the unknown chunks the file had. False when the
    // stream failed.
    bool WriteRecordTo(std::ostream& out) const;
    // What the record file keeps beside the moves, as the document holds it now.
    RecordExtras Extras() const;
    // The chunks of types this program does not know, as read, to be written back.
    const std::vector<RecordChunk>& unknownChunks() const { return m_unknownChunks; }
    // Everything the record file keeps: the moves and the extras.
    RecordContents Contents() const { return {m_moves, Extras()}; }
    // The record in its text form.
    std::string TextRecord() const { return WriteTextRecord(Contents()); }

    // ---- Observers ----------------------------------------------------------------------
    void AddObserver(CDocObserver* observer);
    // Takes the observer off the list; safe at any time, also while observers are being told.
    void RemoveObserver(CDocObserver* observer);
    // Tells every observer what changed.
    void UpdateAllViews(unsigned changes);
    // While observers are told: the index of the first record entry that may differ from the
    // record as it was when they were told before, so that an observer can follow the record at
    // the cost of what changed; NO_RECORD_CHANGE when no entry was cut, added or replaced since.
    static constexpr int32_t NO_RECORD_CHANGE = INT32_MAX;
    int32_t recordChangedFrom() const { return m_nRecordChangedFrom; }

    // ---- Undo -----------------------------------------------------------------------------
    // The history every change is handed to as it is made (CUndoHistory attaches itself);
    // nullptr for none.
    void SetHistory(CUndoHistory* history) { m_pHistory = history; }

private:
    void RecordMove(int32_t n, Cell cell);
    void PlayPass(Cell cell);
    void LayMove(int32_t n);
    void LayAnnotation(int32_t index, Cell move);
    void RebuildPosition(int32_t p);
    void ReplayForwardTo(int32_t p);
    void SweepAfterEdit();
    void SetLatestMove(Cell cell, int32_t n);
    void AfterPlayedMove(int32_t n);
    void RecordChangedFrom(size_t index);
    // ---- The tree (variations.cpp) ----
    // Builds the tree of the record when it has none yet.
    void EnsureTree();
    // The record becomes the line through `to` after the position of `n` moves (a node after
    // lineNode(n), or NONE to end the line there): the notes of the moves after n go to their
    // nodes, those of the new line's moves come into the record.
    void SwitchLine(int32_t n, int32_t to);
    void SetCurrentRaw(int32_t parent, int32_t to);
    // The changes of a user's edit of the tree, logged for its undo step.
    void DoSetCurrent(int32_t parent, int32_t to);
    void DoLink(int32_t child, int32_t prev);
    void DoUnlink(int32_t child);
    void BeginTreeEdit();
    // Replaces the current line's moves after `same` by the rest of `moves`: the old ones are
    // dropped when they were a plain run the record alone held, otherwise kept off the line.
    void ReplaceLineTail(size_t same, const MoveArray& moves);
    void EndTreeEdit(int32_t before);
    // Shows the position after `target` moves of the (perhaps switched) current line.
    void ShowTreePosition(int32_t target);
    // The index in NextMoves() of the continuation that plays `cell`, or -1.
    int32_t ContinuationIndex(Cell cell) const;
    // The continuation i of the position shown, or NONE.
    int32_t ContinuationNode(int32_t i) const;
    // Reads the moves off the line into the tree of the record just put in place.
    void AdoptOffLine(const OffLineMoves& offLine);
    // Marks the record modified; DOC_STATE when the flag was not set before, else 0.
    unsigned MarkModified();
    // The history to hand a change to: none while it undoes or redoes one itself.
    CUndoHistory* Recorder() const;
    // A change of the record by moves or passes played from the replay position on: at the end
    // of a record without a tree, what it added (End), with the notes beyond it that it drops
    // (Begin), into one record step; otherwise a tree edit, its link changes into one tree step.
    struct MovesEdit;
    MovesEdit BeginMovesEdit();
    void EndMovesEdit(MovesEdit edit);
    // The history starts again with the record now in place.
    void ForgetHistory();
    // Replay laid the board again: when the position moved from `before`.
    void Stepped(int32_t before);
    // Reads the text form, whose first bytes `start` have been taken from the stream already.
    RecordReadResult ReadTextRecordFrom(std::string start, std::istream& in);
    // Puts read contents in place of the (empty) record.
    void AdoptContents(RecordContents contents);
    // Calls `tell` for every observer, safely against observers removed meanwhile.
    void TellObservers(const std::function<void(CDocObserver&)>& tell);

    Position m_position;
    StarAnnotations m_annotations;
    VariationTree m_tree;
    std::vector<TreeOp> m_treeLog; // the link changes of the edit under way
    // The lowest point the current line switched at since the position was last shown.
    int32_t m_nSwitchedFrom = INT32_MAX;
    ReplayCheckpoints m_checkpoints;
    // True while the position on the points of play is exactly what replay gives for
    // m_nCurMove moves: a step forward then lays just the next move, and the positions passed
    // can be kept as checkpoints. Hand edits end it.
    bool m_bReplayed = true;
    int32_t m_nCurMove = 0;
    std::string_view m_strColorName; // one of GetMoveColor's names, which live for the program
    int32_t m_nLastMoveX = 0;
    int32_t m_nLastMoveY = 0;
    MoveArray m_moves;
    int32_t m_nRecordChangedFrom = NO_RECORD_CHANGE;
    std::map<int32_t, std::string> m_comments;
    GameInfo m_gameInfo;
    std::vector<RecordChunk> m_unknownChunks; // read from the file, written back unchanged

    std::string m_strTitle;
    std::string m_strPathName;
    bool m_bModified = false;
    CUndoHistory* m_pHistory = nullptr;
    std::vector<CDocObserver*> m_observers; // a removed one is nullptr while they are told
    int m_nNotifying = 0;                   // notifications under way (they may nest)
};
