// Drawing the board picture: the board, the stones by their display values, the red square of
// the latest move, the move caption and the move numbers. The screen, the printer and picture
// export all draw the same picture, in view pixels (the 610-pixel-wide picture of the board and
// its caption line) on a painter that may be scaled.
//
// DrawBoardPicture draws it piece by piece; CBoardPainter, which each view keeps, draws the same
// from pictures it keeps between paints: the board with its stones as the last paint left it
// (a paint lays again only the points that changed) and each number with its shadow as drawn
// the first time it was shown, all at the painter's device scale.
#pragma once

#include "boardpictures.h"
#include "commands/numbermode.h"
#include "coordinates.h"
#include "record/boardmarks.h"
#include "rules/board.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>

#include <array>
#include <functional>
#include <future>
#include <optional>
#include <unordered_map>
#include <vector>

class CClientDoc;
class QObject;
class QPainter;

// The font of the caption and the numbers: the application's default font, held at the pixel
// size it has on the screen so that printing scales it with the board.
QFont BoardTextFont();

// How a number or a letter on a stone is inked: its colour, and either a shadow one pixel right
// of and below it or a rim around it (an invalid colour: none).
struct StoneTextInk {
    QColor ink;
    QColor shadow;
    QColor rim;
};

// The font a number or a letter on a stone is drawn in: `base`, or for a text wider than a stone
// holds (numbers of three and four digits) a smaller size of it, so that its ink fits inside
// the stone.
QFont StoneTextFont(const QFont& base, const QString& text);

// The one routine that puts a number or a letter on a stone, for the screen, the pictures and
// the printed figures: `text` in StoneTextFont(base, text), its ink centred on `centre` (view
// pixels) by the font's own measure of it.
void DrawStoneText(QPainter& painter, QPointF centre, const QString& text, const QFont& base,
                   const StoneTextInk& ink);

// The area the board picture covers: the 600 x 600 board, a 10-pixel strip to its right, and
// the caption line under it.
QSize BoardPictureSize();

// The board picture, the stones of m_displayBoard (points of play only) and the one-pixel red
// square of the latest move. Coordinates are view pixels; the painter may be scaled. On a raster
// painter that only scales and moves, the pictures drawn for its scale go pixel for pixel onto
// device pixels (view pixel v starts at device pixel round(scale * v)); elsewhere the pictures
// drawn for up to three times the size are scaled to their places.
// The edge labels are those of `coordinates`.
void DrawBoard(QPainter& painter, const CClientDoc& doc,
               CoordinateStyle coordinates = CoordinateStyle::CentreRelative);

// The move caption at (20, 610) on its white strip, then the numbers of the given mode.
void DrawMoveNumbers(QPainter& painter, const CClientDoc& doc, NumberMode mode);

// Both, in that order: the whole picture.
void DrawBoardPicture(QPainter& painter, const CClientDoc& doc, NumberMode mode,
                      CoordinateStyle coordinates = CoordinateStyle::CentreRelative);

// A faint stone shown on an empty point of play, where the mouse is: screen only.
struct HoverStone {
    Cell cell;
    int32_t value; // the stone value of the next move
};

// The pictures one view keeps between its paints, and the paint that draws with them.
class CBoardPainter {
public:
    CBoardPainter();
    ~CBoardPainter();
    CBoardPainter(const CBoardPainter&) = delete;
    CBoardPainter& operator=(const CBoardPainter&) = delete;

    // From now on the pictures for a new scale are made in the background (the pictures drawn
    // at two or three times the size read, and resampled to the scale): until they are there,
    // paints show the board as the last scale's pictures have it, enlarged or reduced (the
    // first paint of all, which has none, the pictures at hand resampled), and `ready` is
    // called through `context` (on its thread) once they are, so that it can paint again.
    // Without this they are made when first needed, before that paint.
    void readInBackground(QObject* context, std::function<void()> ready);
    // True while the last paint had to make do without the pictures drawn for its scale.
    bool picturesPending() const { return m_provisional; }
    // The edge labels the paints draw from now on (the centre-relative ones until set).
    void setCoordinates(CoordinateStyle coordinates);

    // What DrawBoardPicture draws, and the hover stone when given. On a raster painter that only
    // scales and moves (the window, an exported picture) the board comes from the kept
    // pictures; on any other (paper, SVG) this is DrawBoardPicture.
    void paint(QPainter& painter, const CClientDoc& doc, NumberMode mode,
               const std::optional<HoverStone>& hover = std::nullopt);

private:
    struct NumberPicture {
        QImage image;  // the number and its shadow, device pixels
        QPoint offset; // of its top-left pixel from its stone's centre, device pixels
    };

    // Pictures made in the background: the set drawn at 1, 2 or 3 times the size that serves
    // `scale`, and the pictures for `scale` resampled from it.
    struct Made {
        int drawnScale = 1;
        BoardPictures drawn;
        qreal scale = 0;
        BoardPictures pictures;
    };

    // False while the pictures for `scale` are being made: those kept are another scale's.
    bool useScale(qreal scale);
    void adopt(BoardPictures pictures, bool exact);
    void make(qreal scale);
    void paintStandIn(QPainter& painter, const CClientDoc& doc, NumberMode mode, QPoint origin,
                      qreal scale);
    void layStones(const Board& board);
    const NumberPicture& numberPicture(int32_t n);
    const std::vector<NumberedMove>& numbersShown(const CClientDoc& doc, NumberMode mode);

    qreal m_scale = 0;
    BoardPictures m_pictures; // for m_scale
    bool m_exact = false;     // resampled from the drawn set that serves m_scale
    // The pictures drawn at 1, 2 and 3 times the size, as far as they have been read, and the
    // pictures being made.
    std::array<std::optional<BoardPictures>, 4> m_drawn;
    std::future<Made> m_making;
    QObject* m_context = nullptr;
    std::function<void()> m_ready;
    bool m_provisional = false;
    CoordinateStyle m_coordinates = CoordinateStyle::CentreRelative;
    QImage m_layer; // the board with its stones, device pixels
    std::array<const QImage*, BOARD_LINES * BOARD_LINES> m_shown{}; // the stone on each point
    QFont m_font;
    std::unordered_map<int32_t, NumberPicture> m_numbers;
    std::vector<NumberedMove> m_latest; // the numbers of one paint
};

// The picture as an image of BoardPictureSize() times `scale` on the given background, drawn
// by a painter of its own.
QImage RenderBoardPicture(const CClientDoc& doc, NumberMode mode, const QColor& background,
                          int scale = 1,
                          CoordinateStyle coordinates = CoordinateStyle::CentreRelative);
