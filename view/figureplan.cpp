#include "figureplan.h"

#include "record/clientdoc.h"

#include <QCoreApplication>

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

// The figures of the record that `replay` holds, stepping it to each figure's start.
std::vector<Figure> PlanFiguresOf(CClientDoc& replay, int32_t movesPerFigure) {
    std::vector<Figure> figures;
    const MoveArray& moves = replay.moves();
    if (moves.empty() || movesPerFigure <= 0)
        return figures;
    const auto count = static_cast<int32_t>(moves.size());
    for (int32_t first = 1; first <= count; first += movesPerFigure) {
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

} // namespace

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
            return QCoreApplication::translate("FigurePlan", "%1至%2 虚着")
                .arg(note.move)
                .arg(note.lastMove)
                .toStdString();
        return QCoreApplication::translate("FigurePlan", "%1 虚着").arg(note.move).toStdString();
    }
    return move;
}

std::string FigureCaption(int32_t index, const Figure& figure) {
    std::string moves = std::to_string(figure.firstMove);
    if (figure.lastMove > figure.firstMove)
        moves += "—" + std::to_string(figure.lastMove);
    return QCoreApplication::translate("FigurePlan", "第%1谱（第%2手）")
        .arg(index)
        .arg(QString::fromStdString(moves))
        .toStdString();
}
