/*
 * Turns planned figures into printed pages by measuring first and drawing second. PrintFigures
 * opens the painter, LayOutPages measures each page's figures and the game information to settle
 * one scale, and then DrawFigure paints each figure under a painter moved and scaled to its place.
 * The measuring and the drawing call the same line-building functions with the same widths, so the
 * reserved heights match what is painted; a change to one side has to reach the other. Sizes are
 * in view pixels until the painter's scale turns them into the page's units.
 */
#include "figurepainter.h"

#include "boardgeometry.h"
#include "boardpainter.h"
#include "boardpictures.h"
#include "printsupport.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace {

// View pixels, as the board picture is drawn.
constexpr qreal CAPTION_HEIGHT = 34;
// Counted only when a figure has at least one note or comment line.
constexpr qreal NOTES_GAP = 8;
// The fixed step from line to line, whatever the font's own height, so a block's height is simply
// its line count times this.
constexpr qreal NOTE_LINE_HEIGHT = 24;
constexpr qreal FIGURE_GAP = 36; // between the two figures of a page
constexpr int CAPTION_PIXELS = 20;
constexpr int NOTE_PIXELS = 16;
constexpr int NUMBER_PIXELS = 14;
constexpr int HEAD_PIXELS = 17;
constexpr qreal HEAD_LINE_HEIGHT = 26;
constexpr qreal HEAD_GAP = 16; // between the game information and the first figure

// Sized in pixels, not points: a point size would follow the printer's resolution, while a pixel
// size measures the same here as it does under the scaled painter, so the wrapping still holds on
// paper.
QFont TextFont(int pixels) {
    QFont font = BoardTextFont();
    font.setPixelSize(pixels);
    return font;
}

// The text as lines at most `width` wide in the font: each paragraph broken where the text
// allows (anywhere between Chinese characters), an empty paragraph kept as an empty line.
QStringList WrapText(const QString& text, const QFont& font, qreal width) {
    QStringList lines;
    QString plain = text;
    // The pair goes first: replacing a lone carriage return before it would turn one Windows line
    // end into two breaks and add an empty line.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    for (const QString& paragraph : plain.split(u'\n')) {
        if (paragraph.isEmpty()) {
            lines.append(QString());
            continue;
        }
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The line takes its share of the text only once its width is set, so the start and
            // length read next depend on this call.
            line.setLineWidth(width);
            lines.append(paragraph.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
    }
    return lines;
}

// Draws each line in a box of its own, stepping down by lineHeight, with the pen and font the
// caller has set. Nothing is wrapped here, so the lines must already fit the width.
void DrawLines(QPainter& painter, const QStringList& lines, qreal top, qreal width,
               qreal lineHeight) {
    for (const QString& line : lines) {
        painter.drawText(QRectF(0, top, width, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        top += lineHeight;
    }
}

// A number or a letter centred on the stone of the cell, in the colour that reads on it: white
// on black, black on white, and black with a white rim on the two-coloured flower stone. The
// board's own routine draws it, in the figures' bold type.
void DrawStoneLabel(QPainter& painter, Cell cell, int32_t stone, const QString& text) {
    QFont font = TextFont(NUMBER_PIXELS);
    font.setBold(true);
    const StoneTextInk ink = stone == STONE_BLACK   ? StoneTextInk{Qt::white, QColor(), QColor()}
                             : stone == STONE_WHITE ? StoneTextInk{Qt::black, QColor(), QColor()}
                                                    : StoneTextInk{Qt::black, QColor(), Qt::white};
    DrawStoneText(painter, CellCentre(cell.x, cell.y), text, font, ink);
}

void DrawStone(QPainter& painter, Cell cell, int32_t value) {
    if (const QImage* stone = BoardPictures::get().stoneFor(value))
        painter.drawImage(CellSquare(cell.x, cell.y).topLeft(), *stone);
}

// The arrangement shared by the pages; scale is the number of page units per view pixel.
struct PageLayout {
    bool sideBySide = false;
    qreal scale = 1;
};

// The width, in view pixels, of the figures of the page that starts with figure `first`.
qreal BlockWidth(const std::vector<Figure>& figures, size_t first, bool sideBySide) {
    if (!sideBySide)
        return BOARD_PIXELS;
    const size_t end = std::min(figures.size(), first + FIGURES_PER_PAGE);
    // Each figure brings a gap and the last one's is taken off again: two figures give two boards
    // plus 36, and a lone figure on the last page gives exactly one board, so it is centred by
    // itself.
    return static_cast<qreal>(end - first) * (BOARD_PIXELS + FIGURE_GAP) - FIGURE_GAP;
}

// The height of the game information above the first figure, gap included; 0 without any.
qreal HeadHeight(const FigureTexts& texts, qreal width) {
    const auto lines = GameInfoLines(texts, width).size();
    // Three lines take 26 * 3 + 16 = 94 view pixels. The width must be the one the head is drawn
    // at, since it decides how many lines there are.
    return lines > 0 ? HEAD_LINE_HEIGHT * static_cast<qreal>(lines) + HEAD_GAP : 0;
}

// One scale for every page: the largest at which each page's figures fit its printable area.
PageLayout LayOutPages(const std::vector<Figure>& figures, const FigureTexts& texts, QSizeF page) {
    PageLayout layout;
    // A square page counts as upright.
    layout.sideBySide = page.width() > page.height();
    // The starting value lets one board fill the page's width; the loop can only lower it.
    layout.scale = page.width() / BOARD_PIXELS;
    for (size_t first = 0; first < figures.size(); first += FIGURES_PER_PAGE) {
        const size_t end = std::min(figures.size(), first + FIGURES_PER_PAGE);
        qreal width = 0;
        qreal height = 0;
        for (size_t i = first; i < end; ++i) {
            const qreal h = FigureHeight(figures[i], texts);
            if (layout.sideBySide) {
                width += (i > first ? FIGURE_GAP : 0) + BOARD_PIXELS;
                // Side by side, the taller figure sets the height; stacked, the heights and the
                // gap between them add up.
                height = std::max(height, h);
            } else {
                width = BOARD_PIXELS;
                height += (i > first ? FIGURE_GAP : 0) + h;
            }
        }
        if (first == 0)
            height += HeadHeight(texts, BlockWidth(figures, 0, layout.sideBySide));
        // The tightest page decides for the rest: if one page would allow 0.9 and another, with
        // long comments, only 0.7, both are drawn at 0.7.
        layout.scale = std::min({layout.scale, page.width() / width, page.height() / height});
    }
    return layout;
}

} // namespace

// Fills lines greedily with whole notes. The comma is joined to its note before measuring, so it
// counts towards the width and a new line never begins with it.
QStringList FigureNoteLines(const Figure& figure, qreal width) {
    // Has to be the font DrawFigure sets for these lines, or the measured widths would not be the
    // printed ones.
    const QFontMetricsF metrics(TextFont(NOTE_PIXELS));
    const QString separator = QStringLiteral("，");
    QStringList lines;
    QString line;
    for (size_t i = 0; i < figure.notes.size(); ++i) {
        QString item = QString::fromStdString(FigureNoteText(figure.notes[i]));
        if (i + 1 < figure.notes.size())
            item += separator;
        // The check for an empty line keeps a note wider than the width from putting an empty line
        // before itself.
        if (!line.isEmpty() && metrics.horizontalAdvance(line + item) > width) {
            lines.append(line);
            line.clear();
        }
        line += item;
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

QStringList GameInfoLines(const FigureTexts& texts, qreal width) {
    const GameInfo& info = texts.info;
    const QString gap = QStringLiteral("　　");
    // Joins the labelled values that are not empty; with none of them given the result is an empty
    // string. The pointers refer to the strings in texts, which outlive the call.
    auto fields = [&gap](std::initializer_list<std::pair<const char*, const std::string*>> list) {
        QStringList parts;
        for (const auto& [label, value] : list)
            if (!value->empty())
                parts << QString::fromUtf8(label) + QString::fromStdString(*value);
        return parts.join(gap);
    };
    const QFont font = TextFont(HEAD_PIXELS);
    QStringList lines;
    for (const QString& line : {fields({{"黑方：", &info.black}, {"白方：", &info.white}}),
                                fields({{"日期：", &info.date},
                                        {"地点：", &info.place},
                                        {"赛事：", &info.event},
                                        {"结果：", &info.result}}),
                                fields({{"备注：", &info.note}})}) {
        // WrapText turns an empty string into one empty line, so without this check a group with
        // no values would still take up height.
        if (!line.isEmpty())
            lines << WrapText(line, font, width);
    }
    // Key 0 holds the comment on the whole game.
    const auto game = texts.comments.find(0);
    if (game != texts.comments.end() && !game->second.empty())
        lines << WrapText(QStringLiteral("注释：") + QString::fromStdString(game->second), font,
                          width);
    return lines;
}

QStringList FigureCommentLines(const Figure& figure, const FigureTexts& texts, qreal width) {
    const QFont font = TextFont(NOTE_PIXELS);
    // A variation's comments belong to its own line; the record's, to the current line.
    const std::map<int32_t, std::string>& comments =
        figure.variation > 0 ? figure.comments : texts.comments;
    QStringList lines;
    // Starts at move 1 at the earliest, as the comment of move 0 belongs to the head. For a figure
    // of moves 101 to 200 the walk begins at the first comment at or after 101 and ends before the
    // first one past 200.
    for (auto it = comments.lower_bound(std::max(figure.firstMove, 1));
         it != comments.end() && it->first <= figure.lastMove; ++it) {
        if (!it->second.empty())
            lines << WrapText(QStringLiteral("%1：").arg(it->first) +
                                  QString::fromStdString(it->second),
                              font, width);
    }
    return lines;
}

qreal FigureHeight(const Figure& figure, const FigureTexts& texts) {
    // Measured at the board's width even on a wide page, since each figure keeps its text under
    // its own board. Three lines add 8 + 24 * 3 = 80 view pixels to the caption and the board.
    const auto lines = FigureNoteLines(figure, BOARD_PIXELS).size() +
                       FigureCommentLines(figure, texts, BOARD_PIXELS).size();
    return CAPTION_HEIGHT + BOARD_PIXELS +
           (lines > 0 ? NOTES_GAP + NOTE_LINE_HEIGHT * static_cast<qreal>(lines) : 0);
}

void DrawFigure(QPainter& painter, const Figure& figure, int32_t index, const FigureTexts& texts) {
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    painter.setPen(Qt::black);
    painter.setFont(TextFont(CAPTION_PIXELS));
    painter.drawText(QRectF(0, 0, BOARD_PIXELS, CAPTION_HEIGHT), Qt::AlignCenter,
                     QString::fromStdString(FigureCaption(index, figure)));

    // A second saved state, so that cell coordinates count from the board's corner while the
    // stones are drawn and the notes below are placed from the figure's corner again.
    painter.save();
    painter.translate(0, CAPTION_HEIGHT);
    painter.drawImage(QPoint(0, 0), BoardPictures::get().board);
    // Comes after the board picture because it paints over that picture's margins.
    DrawEdgeLabels(painter, texts.coordinates);
    for (int x = 1; x <= BOARD_LINES; ++x) {
        for (int y = 1; y <= BOARD_LINES; ++y) {
            const Cell cell{x, y};
            const int32_t start = figure.start.at(cell);
            // A starting stone stays visible through the whole figure, even if it is captured
            // along the way. Planning gives its point a letter, not a number, when a later move
            // lands there, so the two branches do not compete for a point.
            if (start != STONE_EMPTY) {
                DrawStone(painter, cell, start);
                if (const int32_t letter = figure.letters.at(cell))
                    DrawStoneLabel(painter, cell, start,
                                   QString::fromStdString(FigureLetter(letter)));
            } else if (const int32_t n = figure.numbers.at(cell)) {
                // The colour comes from the move number, and the stone goes down before its number
                // so that the number lies on top.
                DrawStone(painter, cell, FigureStoneValue(n));
                DrawStoneLabel(painter, cell, FigureStoneValue(n), QString::number(n));
            }
        }
    }
    painter.restore();

    painter.setPen(Qt::black);
    painter.setFont(TextFont(NOTE_PIXELS));
    const QStringList lines =
        FigureNoteLines(figure, BOARD_PIXELS) + FigureCommentLines(figure, texts, BOARD_PIXELS);
    DrawLines(painter, lines, CAPTION_HEIGHT + BOARD_PIXELS + NOTES_GAP, BOARD_PIXELS,
              NOTE_LINE_HEIGHT);
    painter.restore();
}

bool PrintFigures(QPagedPaintDevice& printer, const std::vector<Figure>& figures,
                  const FigureTexts& texts) {
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Painter coordinates start at the printable area's corner.
    const QSizeF page = PrintModule()->pageRect(printer).size();
    // Fixed before anything is painted, because a later page may force a smaller scale on the
    // first one.
    const PageLayout layout = LayOutPages(figures, texts, page);
    for (size_t first = 0; first < figures.size(); first += FIGURES_PER_PAGE) {
        // The painter begins on an open first page, so a new one is asked for only from the second
        // round on. If that fails the painter is ended and the job reports false, with the earlier
        // pages already painted.
        if (first > 0 && !printer.newPage()) {
            painter.end();
            return false;
        }
        const size_t end = std::min(figures.size(), first + FIGURES_PER_PAGE);
        // The page's figures are centred across the page as one block, under the game
        // information on the first page.
        const qreal blockWidth = BlockWidth(figures, first, layout.sideBySide);
        // Already in page units, unlike top and offset, which stay in view pixels and are
        // multiplied by the scale where they are used.
        const qreal left = (page.width() - blockWidth * layout.scale) / 2;
        qreal top = 0;
        if (first == 0) {
            painter.save();
            painter.translate(left, 0);
            painter.scale(layout.scale, layout.scale);
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.setPen(Qt::black);
            painter.setFont(TextFont(HEAD_PIXELS));
            DrawLines(painter, GameInfoLines(texts, blockWidth), 0, blockWidth, HEAD_LINE_HEIGHT);
            painter.restore();
            top = HeadHeight(texts, blockWidth);
        }
        // How far the next figure lies from the first, in view pixels: to the right on a wide
        // page, downwards on an upright one.
        qreal offset = 0;
        for (size_t i = first; i < end; ++i) {
            painter.save();
            // The translation is set before the scale, so it is given in page units. Side by side,
            // both figures start below the head; stacked, the head and the figures above push the
            // next one down.
            if (layout.sideBySide)
                painter.translate(left + offset * layout.scale, top * layout.scale);
            else
                painter.translate(left, (top + offset) * layout.scale);
            painter.scale(layout.scale, layout.scale);
            // The number runs on through the whole list, across pages; captions of variation
            // figures do not use it.
            DrawFigure(painter, figures[i], static_cast<int32_t>(i + 1), texts);
            painter.restore();
            offset +=
                (layout.sideBySide ? BOARD_PIXELS : FigureHeight(figures[i], texts)) + FIGURE_GAP;
        }
    }
    // Ending the painter closes the job, and its result becomes the answer to the caller.
    return painter.end();
}
