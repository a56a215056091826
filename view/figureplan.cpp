#include "figureplan.h"

#include "record/clientdoc.h"

#include <algorithm>
#include <sstream>

namespace {

// Sorts one move of a figure onto its point: its number, a note pointing at the number or the
// letter that stands there, or a pass (joined to the run of passes just before it).
void PlaceMove(Figure& figure, int32_t n, Cell cell, int32_t& nextLetter) {
    if (!IsOnBoard(cell)) {
        if (!figure.notes.empty() && figure.notes.back().kind == FigureNote::Kind::Pass &&
            figure.notes.back().lastMove == n - 1) {
            figure.notes.back().lastMove = n;
        } else {
            figure.notes.push_back({FigureNote::Kind::Pass, n, n, 0});
        }
        return;
    }
    if (const int32_t number = figure.numbers.at(cell); number != 0) {
        figure.notes.push_back({FigureNote::Kind::SamePoint, n, n, number});
        return;
    }
    if (figure.start.at(cell) != STONE_EMPTY) {
        // A starting stone was captured in this figure and the point played again.
        int32_t letter = figure.letters.at(cell);
        if (letter == 0) {
            letter = nextLetter++;
            figure.letters.set(cell, letter);
        }
        figure.notes.push_back({FigureNote::Kind::BaseStone, n, n, letter});
        return;
    }
    figure.numbers.set(cell, n);
}

// The figures of moves `from` to `last` of the record that `replay` holds (all of it when `last`
// is 0), stepping it to each figure's start.
std::vector<Figure> PlanFiguresOf(CClientDoc& replay, int32_t movesPerFigure, int32_t from = 1,
                                  int32_t last = 0) {
    std::vector<Figure> figures;
    const MoveArray& moves = replay.moves();
    if (moves.empty() || movesPerFigure <= 0)
        return figures;
    const auto count = last > 0 ? std::min(last, static_cast<int32_t>(moves.size()))
                                : static_cast<int32_t>(moves.size());
    for (int32_t first = from; first <= count; first += movesPerFigure) {
        Figure figure;
        figure.firstMove = first;
        figure.lastMove = std::min(count, first - 1 + movesPerFigure);
        replay.GoToMove(first - 1);
        figure.start = replay.displayBoard();
        int32_t nextLetter = 1;
        for (int32_t n = first; n <= figure.lastMove; ++n)
            PlaceMove(figure, n, moves[static_cast<size_t>(n - 1)], nextLetter);
        figures.push_back(std::move(figure));
    }
    return figures;
}

// A document of its own replays the record, so the starting positions have the captures the
// program shows.
std::vector<Figure> PlanFiguresOfBytes(std::stringstream& bytes, int32_t movesPerFigure) {
    CClientDoc replay;
    replay.ReadRecordFrom(bytes);
    return PlanFiguresOf(replay, movesPerFigure);
}

// Makes `line` the start of the current line of `replay`: from where the current line leaves it,
// each of its moves goes into the continuation that starts with it. False when one is not
// there. The variations come in the tree's order, so each one mostly shares its start with the
// line the one before left.
bool FollowLine(CClientDoc& replay, const MoveArray& line) {
    const MoveArray& current = replay.moves();
    const size_t shared =
        static_cast<size_t>(std::mismatch(line.begin(),
                                          line.begin() + static_cast<std::ptrdiff_t>(
                                                             std::min(line.size(), current.size())),
                                          current.begin())
                                .first -
                            line.begin());
    replay.GoToMove(static_cast<int32_t>(shared));
    for (size_t k = shared; k < line.size(); ++k) {
        const Cell move = line[k];
        const std::vector<CClientDoc::NextMove> next = replay.NextMoves();
        const auto it =
            std::find_if(next.begin(), next.end(),
                         [move](const CClientDoc::NextMove& m) { return m.move == move; });
        if (it == next.end())
            return false;
        replay.EnterContinuation(static_cast<int32_t>(it - next.begin()));
    }
    return replay.moveCount() >= static_cast<int32_t>(line.size());
}

} // namespace

std::vector<Figure> PlanVariationFigures(const CClientDoc& doc, int32_t movesPerFigure) {
    std::vector<Figure> figures;
    const std::vector<CClientDoc::VariationFigure> variations = doc.VariationFigures();
    if (variations.empty() || movesPerFigure <= 0)
        return figures;
    // A document of its own, with the whole tree, goes into each variation in turn, so that its
    // positions have its own star marks and their captures.
    std::stringstream bytes;
    doc.WriteRecordTo(bytes);
    CClientDoc replay;
    replay.ReadRecordFrom(bytes);
    for (size_t v = 0; v < variations.size(); ++v) {
        const CClientDoc::VariationFigure& variation = variations[v];
        const auto length = static_cast<int32_t>(variation.line.size());
        if (variation.branchMove < 0 || variation.branchMove >= length)
            continue;
        std::vector<Figure> own;
        if (FollowLine(replay, variation.line)) {
            own = PlanFiguresOf(replay, movesPerFigure, variation.branchMove + 1, length);
            for (Figure& figure : own)
                for (auto it = replay.comments().lower_bound(figure.firstMove);
                     it != replay.comments().end() && it->first <= figure.lastMove; ++it)
                    figure.comments.insert(*it);
        } else {
            // Not in the tree as read back: the moves alone, without marks or comments.
            std::stringstream lineBytes;
            WriteRecord(lineBytes, variation.line);
            CClientDoc lineReplay;
            lineReplay.ReadRecordFrom(lineBytes);
            own = PlanFiguresOf(lineReplay, movesPerFigure, variation.branchMove + 1, length);
        }
        for (size_t k = 0; k < own.size(); ++k) {
            own[k].variation = static_cast<int32_t>(v + 1);
            own[k].continued = k > 0;
            figures.push_back(std::move(own[k]));
        }
    }
    return figures;
}

std::vector<Figure> PlanPrintedFigures(const CClientDoc& doc) {
    std::vector<Figure> figures = PlanFigures(doc);
    std::vector<Figure> variations = PlanVariationFigures(doc);
    figures.insert(figures.end(), std::make_move_iterator(variations.begin()),
                   std::make_move_iterator(variations.end()));
    return figures;
}

std::vector<Figure> PlanFigures(const CClientDoc& doc, int32_t movesPerFigure) {
    std::stringstream bytes;
    doc.WriteRecordTo(bytes);
    return PlanFiguresOfBytes(bytes, movesPerFigure);
}

std::vector<Figure> PlanFigures(const MoveArray& moves, int32_t movesPerFigure) {
    std::stringstream bytes;
    WriteRecord(bytes, moves);
    return PlanFiguresOfBytes(bytes, movesPerFigure);
}

int32_t FigureStoneValue(int32_t move) { return GetMoveColor(move).value; }

std::string FigureLetter(int32_t letter) {
    std::string text;
    for (int32_t k = letter; k > 0; k = (k - 1) / 26)
        text.insert(text.begin(), static_cast<char>('A' + (k - 1) % 26));
    return text;
}

std::string FigureNoteText(const FigureNote& note) {
    const std::string move = std::to_string(note.move);
    switch (note.kind) {
    case FigureNote::Kind::SamePoint:
        return move + " = " + std::to_string(note.at);
    case FigureNote::Kind::BaseStone:
        return move + " = " + FigureLetter(note.at);
    case FigureNote::Kind::Pass:
        if (note.lastMove > note.move)
            return move + "至" + std::to_string(note.lastMove) + " 虚着";
        return move + " 虚着";
    }
    return move;
}

std::string FigureCaption(int32_t index, const Figure& figure) {
    if (figure.variation > 0)
        return "变化图 " + std::to_string(figure.variation) + (figure.continued ? "（续）" : "") +
               "：第" + std::to_string(figure.firstMove) + "手起";
    std::string moves = std::to_string(figure.firstMove);
    if (figure.lastMove > figure.firstMove)
        moves += "—" + std::to_string(figure.lastMove);
    return "第" + std::to_string(index) + "谱（第" + moves + "手）";
}
