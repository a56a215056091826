#include "clientdoc.h"

#include "undohistory.h"

#include <algorithm>
#include <optional>
#include <utility>

CClientDoc::CClientDoc() { DeleteContents(); }

bool CClientDoc::CanPlayAt(int x, int y) const {
    return IsOnBoard(x, y) && m_position.m_displayBoard.at(x, y) == STONE_EMPTY;
}

void CClientDoc::SetLatestMove(Cell cell, int32_t n) {
    m_nLastMoveX = cell.x - 10;
    m_nLastMoveY = 10 - cell.y;
    m_strColorName = GetMoveColor(n).name;
}

// Enters move n at the cell. The caller has raised m_nCurMove to n. With a tree (the caller
// builds it for a move inside the record) the move is a new continuation that the line takes;
// without one it goes at the end of the record, dropping the notes kept for move numbers beyond
// it. The record is marked modified here and told of with the rest of the move.
void CClientDoc::RecordMove(int32_t n, Cell cell) {
    if (m_tree.active()) {
        // A new continuation, after the others, that the current line takes.
        const int32_t point = m_tree.lineNode(n - 1);
        const int32_t node = m_tree.NewNode(point, cell);
        DoLink(node, m_tree.node(point).lastChild);
        DoSetCurrent(point, node);
        return;
    }
    RecordChangedFrom(static_cast<size_t>(n - 1));
    m_moves.resize(static_cast<size_t>(n - 1));
    m_comments.erase(m_comments.lower_bound(n), m_comments.end());
    m_moves.push_back(cell);
    m_checkpoints.InvalidateFrom(n);
    m_bModified = true;
}

CUndoHistory* CClientDoc::Recorder() const {
    return m_pHistory && !m_pHistory->isRestoring() ? m_pHistory : nullptr;
}

struct CClientDoc::MovesEdit {
    int32_t from = 0;
    bool tree = false; // the record branches: the change is one of the tree
    MoveArray cut;
    CUndoHistory::Comments cutComments;
};

CClientDoc::MovesEdit CClientDoc::BeginMovesEdit() {
    MovesEdit edit{m_nCurMove, false, {}, {}};
    if (m_tree.active() || m_nCurMove < moveCount()) {
        // Playing inside the record branches it: nothing after the position shown is lost.
        BeginTreeEdit();
        edit.tree = true;
    } else if (Recorder()) {
        edit.cut.assign(m_moves.begin() + m_nCurMove, m_moves.end());
        edit.cutComments.insert(m_comments.upper_bound(m_nCurMove), m_comments.end());
    }
    return edit;
}

void CClientDoc::EndMovesEdit(MovesEdit edit) {
    if (edit.tree) {
        std::vector<TreeOp> ops = std::exchange(m_treeLog, {});
        if (CUndoHistory* history = Recorder(); history && !ops.empty())
            history->RecordTree(std::move(ops), edit.from, m_nCurMove);
        return;
    }
    if (CUndoHistory* history = Recorder())
        history->RecordMoves(edit.from, std::move(edit.cut),
                             MoveArray(m_moves.begin() + edit.from, m_moves.end()),
                             std::move(edit.cutComments));
}

// Playing a move, step by step:
// 1. the move number grows by one and gives the colour;
// 2. the stone is written on both boards and the move enters the record;
// 3. the stone enters the display strings and the rule strings (its string ends last);
// 4. the capture sweep removes every dead black or white string, the mover's own last.
bool CClientDoc::PlayMoveAt(int x, int y) {
    if (!CanPlayAt(x, y))
        return false;
    // A move that a continuation of the position shown already starts with goes into it.
    if (const int32_t i = ContinuationIndex(Cell{x, y}); i >= 0) {
        EnterContinuation(i);
        return true;
    }
    MovesEdit edit = BeginMovesEdit();
    const int32_t n = ++m_nCurMove;
    const Cell cell{x, y};
    SetLatestMove(cell, n);
    const int32_t v = GetMoveColor(n).value;
    m_position.m_ruleBoard.set(cell, v);
    m_position.m_displayBoard.set(cell, v);
    RecordMove(n, cell);
    AddStoneToStrings(m_position.m_displayStrings, m_position.m_displayBoard, x, y);
    AddStoneToStrings(m_position.m_ruleStrings, m_position.m_ruleBoard, x, y);
    RemoveDeadStringsAround(m_position, cell);
    AfterPlayedMove(n);
    EndMovesEdit(std::move(edit));
    UpdateAllViews(DOC_ALL);
    return true;
}

// A move or pass played on a replayed position gives what replay gives for it, unless star
// marks are still filed under its number (read from a file for a move number beyond its
// record), which replay would lay.
void CClientDoc::AfterPlayedMove(int32_t n) {
    if (m_annotations.IndexOf(n) >= 0)
        m_bReplayed = false;
    if (m_bReplayed)
        m_checkpoints.Offer(n, m_position);
}

// A pass takes a move number and a colour like any move; its value goes into its frame cell on
// the display board only, and no sweep runs. The pass cells lie in the frame, where nothing
// touches a point of play, so they are kept out of the string lists: strings there would only
// pile up, one for every pass, and slow every later search and sweep.
void CClientDoc::PlayPass(Cell cell) {
    if (m_tree.active()) {
        const int32_t point = m_tree.lineNode(m_nCurMove);
        if (const int32_t node = m_tree.ChildWith(point, cell); node != VariationTree::NONE) {
            DoSetCurrent(point, node);
            ReplayForwardTo(m_nCurMove + 1);
            ++m_nCurMove;
            Stepped(m_nCurMove - 1); // laid again: hand deletions are gone from the board
            return;
        }
    }
    const int32_t n = ++m_nCurMove;
    m_position.m_displayBoard.set(cell, GetMoveColor(n).value);
    SetLatestMove(cell, n);
    RecordMove(n, cell);
    AfterPlayedMove(n);
}

void CClientDoc::OnPass() {
    MovesEdit edit = BeginMovesEdit();
    PlayPass(PASS_CELL);
    EndMovesEdit(std::move(edit));
    UpdateAllViews(DOC_ALL);
}

void CClientDoc::OnPassToEighth() {
    const int32_t r = m_nCurMove % 10;
    if (r <= 7) {
        MovesEdit edit = BeginMovesEdit();
        for (int32_t k = 8 - r; k > 0; --k)
            PlayPass(PASS_TO_EIGHTH_CELL);
        EndMovesEdit(std::move(edit));
        UpdateAllViews(DOC_ALL);
    } else {
        UpdateAllViews(DOC_POSITION);
    }
}

// What follows every right click and every clearing of the stars: the rule strings are rebuilt
// from the rule board, the latest move's string is put last, and the sweep runs, so that a star
// which took a string's last liberty captures at once, the mover's string examined last.
void CClientDoc::SweepAfterEdit() {
    m_bReplayed = false; // the rule strings now run in board order, not in the order of play
    RebuildStrings(m_position.m_ruleStrings, m_position.m_ruleBoard, m_position.m_scratchBoard);
    if (m_nCurMove >= 1)
        MoveRuleStringOfCellToTail(m_position, m_moves[static_cast<size_t>(m_nCurMove - 1)]);
    RemoveDeadStrings(m_position);
}

namespace {

// The annotations and the board before a hand edit, for the history's step of it.
std::optional<CUndoHistory::BoardSide> HandEditStart(const CUndoHistory* history,
                                                     const CClientDoc& doc) {
    if (!history)
        return std::nullopt;
    return CUndoHistory::BoardSide{doc.annotations(), doc.SaveBoard()};
}

void HandEditEnd(CUndoHistory* history, std::optional<CUndoHistory::BoardSide> before,
                 const CClientDoc& doc) {
    if (history && before)
        history->RecordBoardEdit(doc.curMove(), std::move(*before),
                                 {doc.annotations(), doc.SaveBoard()});
}

} // namespace

void CClientDoc::RightClick(RClickTool tool, int x, int y) {
    std::optional<CUndoHistory::BoardSide> before = HandEditStart(Recorder(), *this);
    Position& p = m_position;
    // The first marks filed under a replayed position give exactly what replay will show there
    // (it lays them after the move and sweeps the same way); any other edit leaves a position
    // of its own.
    const bool firstMarksOnReplay = m_bReplayed && m_annotations.IndexOf(m_nCurMove) < 0;
    bool marked = false;
    if (IsOnBoard(x, y) && p.m_displayBoard.at(x, y) != STONE_EMPTY) {
        StarMarks marks;
        switch (tool) {
        case RClickTool::None:
            break;
        case RClickTool::DeleteString:
            DeleteString(p, Cell{x, y});
            break;
        case RClickTool::DeleteStone:
            DeleteStone(p, Cell{x, y});
            break;
        case RClickTool::BlackStar:
            marks = SetBlackStar(p, Cell{x, y});
            break;
        case RClickTool::WhiteStar:
            marks = SetWhiteStar(p, Cell{x, y});
            break;
        case RClickTool::Restore:
            marks = RestoreFlower(p, Cell{x, y});
            break;
        }
        if (!marks.empty()) {
            m_annotations.AddAnnotation(m_nCurMove, marks);
            m_checkpoints.InvalidateFrom(m_nCurMove);
            marked = true;
        }
    }
    SweepAfterEdit();
    if (marked && firstMarksOnReplay) {
        m_bReplayed = true;
        m_checkpoints.Offer(m_nCurMove, m_position);
    }
    // Star marks are saved with the record; hand deletions are not.
    const unsigned changes = marked ? DOC_POSITION | DOC_MARKS | MarkModified() : DOC_POSITION;
    HandEditEnd(Recorder(), std::move(before), *this);
    UpdateAllViews(changes);
}

void CClientDoc::ClearStars() {
    std::optional<CUndoHistory::BoardSide> before = HandEditStart(Recorder(), *this);
    Position& p = m_position;
    for (int x = 1; x <= BOARD_LINES; ++x) {
        for (int y = 1; y <= BOARD_LINES; ++y) {
            const int32_t v = p.m_displayBoard.at(x, y);
            if (v == STONE_FLOWER_BLACKSTAR || v == STONE_FLOWER_WHITESTAR) {
                p.m_displayBoard.set(x, y, STONE_FLOWER);
                // The capture rule must see the plain flower that is now drawn.
                p.m_ruleBoard.set(x, y, STONE_FLOWER);
            }
        }
    }
    const bool hadMarks = m_annotations.count() > 0;
    m_annotations.ClearAnnotations();
    m_checkpoints.Clear();
    RebuildDisplayStrings(p);
    SweepAfterEdit();
    const unsigned changes = hadMarks ? DOC_POSITION | DOC_MARKS | MarkModified() : DOC_POSITION;
    HandEditEnd(Recorder(), std::move(before), *this);
    UpdateAllViews(changes);
}

void CClientDoc::ForgetHistory() {
    if (CUndoHistory* history = Recorder())
        history->Forget();
}

void CClientDoc::Stepped(int32_t before) {
    if (CUndoHistory* history = Recorder(); history && m_nCurMove != before)
        history->BoardLaidAgain();
}

void CClientDoc::RestoreBoard(const BoardState& board) {
    m_position = board.position;
    m_bReplayed = board.replayed;
    UpdateAllViews(DOC_POSITION);
}

void CClientDoc::RestoreAnnotations(StarAnnotations annotations, const BoardState* board,
                                    int32_t position) {
    // Copies of replayed positions stay valid below the first move whose marks differ.
    int32_t first = -1;
    const auto differs = [&](const StarAnnotations& a, const StarAnnotations& b) {
        for (const auto& [key, index] : a.map()) {
            const int32_t other = b.IndexOf(key);
            const auto i = static_cast<size_t>(index);
            if (other < 0 || a.cellLists()[i] != b.cellLists()[static_cast<size_t>(other)] ||
                a.valueLists()[i] != b.valueLists()[static_cast<size_t>(other)])
                first = first < 0 ? key : std::min(first, key);
        }
    };
    differs(annotations, m_annotations);
    differs(m_annotations, annotations);
    if (first >= 0)
        m_checkpoints.InvalidateFrom(std::max(first, 1));
    m_annotations = std::move(annotations);
    if (board) {
        m_position = board->position;
        m_bReplayed = board->replayed;
    } else {
        const int32_t target = std::clamp(position, 0, moveCount());
        RebuildPosition(target);
        m_nCurMove = target;
    }
    UpdateAllViews(DOC_POSITION | DOC_MARKS);
}

void CClientDoc::AddObserver(CDocObserver* observer) {
    if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void CClientDoc::RemoveObserver(CDocObserver* observer) {
    const auto it = std::find(m_observers.begin(), m_observers.end(), observer);
    if (it == m_observers.end())
        return;
    // While observers are being told, the list keeps its length: the slot is emptied and
    // the list closed up once the outermost notification is over.
    if (m_nNotifying > 0)
        *it = nullptr;
    else
        m_observers.erase(it);
}

void CClientDoc::RecordChangedFrom(size_t index) {
    m_nRecordChangedFrom =
        static_cast<int32_t>(std::min<size_t>(index, static_cast<size_t>(m_nRecordChangedFrom)));
}

void CClientDoc::UpdateAllViews(unsigned changes) {
    TellObservers([this, changes](CDocObserver& o) { o.OnDocumentChanged(*this, changes); });
    m_nRecordChangedFrom = NO_RECORD_CHANGE;
}

void CClientDoc::TellObservers(const std::function<void(CDocObserver&)>& tell) {
    // Any observer may remove any other, or itself, or destroy it, while being told: an
    // observer removed before its turn is not told. Observers added meanwhile are told from
    // the next change on.
    struct Notifying {
        CClientDoc& doc;
        explicit Notifying(CClientDoc& d) : doc(d) { ++doc.m_nNotifying; }
        ~Notifying() {
            if (--doc.m_nNotifying == 0)
                std::erase(doc.m_observers, nullptr);
        }
    } notifying(*this);
    const size_t count = m_observers.size();
    for (size_t i = 0; i < count; ++i)
        if (CDocObserver* o = m_observers[i])
            tell(*o);
}
