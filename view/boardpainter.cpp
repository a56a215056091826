#include "boardpainter.h"

#include "boardgeometry.h"
#include "boardpictures.h"
#include "record/clientdoc.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <array>

namespace {

const QColor LAST_MOVE_RED(250, 0, 0);
const QColor NUMBER_SHADOW(160, 160, 160);
const QColor NUMBER_EVEN(0, 0, 230);
const QColor NUMBER_ODD(0, 200, 0);

// The red square is drawn when some point of play holds a stone and the latest move, the
// entry of m_nCurMove, is itself a point of play (a pass gets none).
bool LastMoveSquare(const CClientDoc& doc, bool anyStone, Cell* cell) {
    const int32_t c = doc.curMove();
    if (!anyStone || c <= 0 || c > doc.moveCount())
        return false;
    *cell = doc.moves()[static_cast<size_t>(c - 1)];
    return IsOnBoard(*cell);
}

// Text drawn with its top-left corner at the point, as the caption and the numbers are placed.
void DrawTextAt(QPainter& painter, QPoint topLeft, const QString& text) {
    painter.drawText(QPoint(topLeft.x(), topLeft.y() + painter.fontMetrics().ascent()), text);
}

void DrawNumber(QPainter& painter, Cell cell, int32_t n) {
    const QString text = QString::number(n);
    const QPoint centre = CellCentre(cell.x, cell.y);
    painter.setPen(NUMBER_SHADOW);
    DrawTextAt(painter, centre + QPoint(-12, -6), text);
    painter.setPen(n % 2 == 0 ? NUMBER_EVEN : NUMBER_ODD);
    DrawTextAt(painter, centre + QPoint(-13, -7), text);
}

// Numbers the latest `count` moves up to m_nCurMove, newest first. A cell is numbered once, with
// its newest number; moves whose stone is gone and passes get none.
void DrawLatestNumbers(QPainter& painter, const CClientDoc& doc, int32_t count) {
    std::array<bool, BOARD_GRID * BOARD_GRID> numberedCells{};
    const int32_t c = std::min(doc.curMove(), doc.moveCount());
    const Board& board = doc.displayBoard();
    for (int32_t i = 0; i < count && c - i >= 1; ++i) {
        const int32_t n = c - i;
        const Cell cell = doc.moves()[static_cast<size_t>(n - 1)];
        if (!IsOnBoard(cell) || board.at(cell) == STONE_EMPTY)
            continue;
        bool& numbered = numberedCells[static_cast<size_t>(cell.x * BOARD_GRID + cell.y)];
        if (numbered)
            continue;
        DrawNumber(painter, cell, n);
        numbered = true;
    }
}

} // namespace

QFont BoardTextFont() {
    QFont font = QGuiApplication::font();
    font.setPixelSize(QFontInfo(font).pixelSize());
    return font;
}

QSize BoardPictureSize() {
    const QFontMetrics metrics(BoardTextFont());
    return QSize(VIEW_WIDTH,
                 std::max(VIEW_MIN_HEIGHT, CAPTION_ORIGIN.y() + metrics.height() + 4));
}

void DrawBoard(QPainter& painter, const CClientDoc& doc) {
    const BoardPictures& pictures = BoardPictures::get();
    painter.drawImage(QPoint(0, 0), pictures.board);

    const Board& board = doc.displayBoard();
    bool anyStone = false;
    for (int x = 1; x <= BOARD_LINES; ++x) {
        for (int y = 1; y <= BOARD_LINES; ++y) {
            const int32_t v = board.at(x, y);
            if (v != STONE_EMPTY)
                anyStone = true;
            // The stone pictures are transparent outside their disc: a plain copy over the
            // board is the masked copy.
            if (const QImage* stone = pictures.stoneFor(v))
                painter.drawImage(CellSquare(x, y).topLeft(), *stone);
        }
    }

    Cell last;
    if (LastMoveSquare(doc, anyStone, &last)) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        // One view pixel wide, so that it scales with the board on paper.
        painter.setPen(QPen(LAST_MOVE_RED, 1));
        painter.setBrush(Qt::NoBrush);
        // A 1-pixel outline on the outermost ring of the cell's 30 x 30 square.
        painter.drawRect(CellSquare(last.x, last.y).adjusted(0, 0, -1, -1));
        painter.restore();
    }
}

void DrawMoveNumbers(QPainter& painter, const CClientDoc& doc, NumberMode mode) {
    const int32_t c = doc.curMove();
    if (c <= 0)
        return;
    painter.save();
    painter.setFont(BoardTextFont());

    // The caption: colour name, move number, a full stop, then the column and row offsets from
    // the centre. It sits on a white strip as wide as the widest caption, so a shorter caption
    // never leaves the end of a longer one behind.
    const QString name = QString::fromUtf8(doc.colorName().data(),
                                           static_cast<qsizetype>(doc.colorName().size()));
    const QString caption =
        name + QString::asprintf("%d.%d%d", c, doc.lastMoveX(), doc.lastMoveY());
    const QString widest = name + QString::asprintf("%d.%d%d", 361, -11, -11);
    const QFontMetrics metrics = painter.fontMetrics();
    painter.fillRect(QRect(CAPTION_ORIGIN, QSize(metrics.horizontalAdvance(widest),
                                                 metrics.height())),
                     Qt::white);
    painter.setPen(Qt::black);
    DrawTextAt(painter, CAPTION_ORIGIN, caption);

    switch (mode) {
    case NumberMode::None:
        break;
    case NumberMode::LastOne:
        DrawLatestNumbers(painter, doc, 1);
        break;
    case NumberMode::LastTen:
        DrawLatestNumbers(painter, doc, 10);
        break;
    case NumberMode::All:
        DrawLatestNumbers(painter, doc, c);
        break;
    }
    painter.restore();
}

void DrawBoardPicture(QPainter& painter, const CClientDoc& doc, NumberMode mode) {
    DrawBoard(painter, doc);
    DrawMoveNumbers(painter, doc, mode);
}

QImage RenderBoardPicture(const CClientDoc& doc, NumberMode mode, const QColor& background) {
    QImage image(BoardPictureSize(), QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    DrawBoardPicture(painter, doc, mode);
    return image;
}
