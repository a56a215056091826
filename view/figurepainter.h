// Drawing the printed figures of a game record (see figureplan.h) with the board view's
// pictures: each figure (the record's, then the variations') is a caption, the board with its
// starting stones, its numbered stones and its lettered stones, the notes under it and the comments
// on its moves ("23：…"). Pages hold two figures, one above the other on an upright page and side
// by side on a wide one, all drawn at one scale that fits every page; the first page starts with
// the game information. Everything is painted onto the printer's painter: text stays text, pictures
// stay pictures.
#pragma once

#include "coordinates.h"
#include "figureplan.h"
#include "record/gameinfo.h"

#include <QRectF>
#include <QStringList>

#include <map>
#include <vector>

class QPainter;
class QPagedPaintDevice;

constexpr int FIGURES_PER_PAGE = 2;

// The notes of a figure as printed lines, each at most `width` view pixels wide in the notes'
// font: "112 = 20，115 虚着，…".
QStringList FigureNoteLines(const Figure& figure, qreal width);

// What is printed besides the moves: the game information and the comments by move number
// (move 0, the comment on the whole game, goes with the information).
// The edge labels follow `coordinates`.
struct FigureTexts {
    GameInfo info;
    std::map<int32_t, std::string> comments;
    CoordinateStyle coordinates = CoordinateStyle::CentreRelative;
};

// The head of the first page, each line at most `width` view pixels wide: "黑方：…　白方：…",
// then date, place, event and result, the note ("备注：…") and the comment on the game
// ("注释：…"), each only when given. None when there is nothing to say.
QStringList GameInfoLines(const FigureTexts& texts, qreal width);

// The comments on the figure's moves, in move order, as lines at most `width` view pixels wide:
// "23：…", a long comment continued on the lines after it. A variation's figure carries its own.
QStringList FigureCommentLines(const Figure& figure, const FigureTexts& texts, qreal width);

// The height of a figure in view pixels: caption, board, notes, comments. Its width is the
// board's.
qreal FigureHeight(const Figure& figure, const FigureTexts& texts = {});

// Draws figure `index` (counted from 1) with its top-left corner at (0, 0) in view pixels.
void DrawFigure(QPainter& painter, const Figure& figure, int32_t index,
                const FigureTexts& texts = {});

// Draws the figures onto the pages of the printer (made by the print module,
// view/printsupport.h), starting a new page every two figures, the game
// information at the head of the first. False when the job could not start.
bool PrintFigures(QPagedPaintDevice& printer, const std::vector<Figure>& figures,
                  const FigureTexts& texts = {});
