#include "clientview.h"

#include "boardaccessible.h"
#include "boardgeometry.h"
#include "commands/boardclicks.h"
#include "record/boardlook.h"
#include "record/boardmarks.h"
#include "userdialogs.h"

#include <QAccessible>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

CClientView::CClientView(CClientDoc& doc, CUserDialogs& dialogs, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_dialogs(dialogs) {
    InstallBoardAccessibility();
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // The pictures for a screen of more device pixels a view pixel are read without holding up
    // the first paint, which shows the board's own pictures enlarged until they are there.
    m_painter.readInBackground(this, [this] { update(); });
    m_state.setOnChanged([this](unsigned change) {
        if (change & CViewState::COORDINATES)
            m_painter.setCoordinates(m_state.coordinates());
        // Choosing a right-click tool repaints nothing.
        if (change & (CViewState::NUMBERS | CViewState::COORDINATES | CViewState::VARIATIONS))
            update();
        // The board's description names its points in the style chosen.
        if (change & CViewState::COORDINATES)
            AnnounceChange();
        emit modesChanged();
    });
    m_doc.AddObserver(this);
}

CClientView::~CClientView() { m_doc.RemoveObserver(this); }

QSize CClientView::sizeHint() const { return BoardPictureSize(); }
// Small enough that the window can be made half as large as it opens, bars and all.
QSize CClientView::minimumSizeHint() const { return BoardPictureSize() / 3; }

// ---- Geometry ----------------------------------------------------------------------------------

qreal CClientView::boardScale() const {
    const QSizeF picture = BoardPictureSize();
    // The tighter direction decides. The floor of a third matches minimumSizeHint; in a smaller
    // widget the picture is cut off rather than shrunk further.
    return std::max(1.0 / 3, std::min(width() / picture.width(), height() / picture.height()));
}

QPointF CClientView::pictureOrigin() const {
    const QSizeF picture = QSizeF(BoardPictureSize()) * boardScale();
    const qreal ratio = devicePixelRatioF();
    // Half the free room, rounded to whole device pixels: 101 free at ratio 1.5 gives 50.5 * 1.5 =
    // 75.75, so 76 device pixels or about 50.67 widget pixels. Negative room, when the picture is
    // wider than the view, counts as 0.
    auto snap = [ratio](qreal free) { return std::round(std::max(0.0, free) / 2 * ratio) / ratio; };
    // Centred across; at the top, so that at the opening size the board lies at (0, 0) with the
    // room under the caption line below it.
    return QPointF(snap(width() - picture.width()), 0);
}

QPoint CClientView::viewPixelAt(QPointF widgetPoint) const {
    const QPointF p = (widgetPoint - pictureOrigin()) / boardScale();
    // The floor comes before the cast because a cast rounds towards zero: -0.4 has to become -1,
    // outside the picture, and not pixel 0.
    return QPoint(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
}

QPointF CClientView::widgetPointOf(QPointF viewPixel) const {
    return pictureOrigin() + viewPixel * boardScale();
}

// m_hover stays set over an occupied point. The board is asked at each call, so the faint stone
// goes when that point is filled and returns when it is emptied, without a mouse move.
std::optional<Cell> CClientView::hoverCell() const {
    if (m_hover && m_doc.displayBoard().at(*m_hover) == STONE_EMPTY)
        return m_hover;
    return std::nullopt;
}

void CClientView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.translate(pictureOrigin());
    const qreal scale = boardScale();
    painter.scale(scale, scale);
    // The next move's stone shows faintly under the mouse, or under the board cursor while
    // that is on.
    std::optional<Cell> faint = hoverCell();
    if (m_bBoardCursor)
        faint = m_doc.displayBoard().at(m_cursor) == STONE_EMPTY ? std::optional<Cell>(m_cursor)
                                                                 : std::nullopt;
    std::optional<HoverStone> hover;
    if (faint)
        hover = HoverStone{*faint, GetMoveColor(int64_t{m_doc.curMove()} + 1).value};
    m_painter.paint(painter, m_doc, numberMode(), hover);
    if (m_state.variationsShown())
        PaintVariationLetters(painter);
    if (m_bBoardCursor) {
        // A dark frame with a light one inside it, seen on the wood and on stones of any colour.
        const QRectF square = QRectF(CellSquare(m_cursor.x, m_cursor.y)).adjusted(2, 2, -2, -2);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(0, 60, 200), 2.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawRect(square);
        painter.setPen(QPen(QColor(255, 255, 255), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawRect(square.adjusted(2, 2, -2, -2));
    }
}

// Over the hover stone, under the board cursor; never in a picture, a print or an export.
void CClientView::PaintVariationLetters(QPainter& painter) const {
    const std::vector<VariationLetter> letters = VariationLetters(m_doc);
    if (letters.empty())
        return;
    QFont font = BoardTextFont();
    font.setPixelSize(VARIATION_LETTER_PIXELS);
    font.setBold(true);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const VariationLetter& letter : letters) {
        const LetterInk ink = VariationLetterInk(letter.stone);
        DrawStoneText(painter, CellCentre(letter.cell.x, letter.cell.y),
                      QString::fromStdString(letter.letter), font,
                      {QColor(ink.ink.r, ink.ink.g, ink.ink.b), QColor(),
                       QColor(ink.rim.r, ink.rim.g, ink.rim.b)});
    }
    painter.restore();
}

void CClientView::SetHover(std::optional<Cell> cell) {
    if (cell == m_hover)
        return;
    // Only the two points repaint: the one the faint stone leaves and the one it comes to.
    UpdateCell(m_hover);
    m_hover = cell;
    UpdateCell(m_hover);
}

void CClientView::UpdateCell(std::optional<Cell> cell) {
    if (!cell)
        return;
    const QRect square = CellSquare(cell->x, cell->y);
    // The far corner is built from the size because QRect::bottomRight lies one pixel short: a
    // 30-pixel square starting at 60 ends at 90, where bottomRight says 89.
    const QRectF shown(widgetPointOf(square.topLeft()),
                       widgetPointOf(square.topLeft() + QPoint(square.width(), square.height())));
    // A pixel more around it for the edges that smoothing spreads.
    update(shown.toAlignedRect().adjusted(-1, -1, 1, 1));
}

void CClientView::HoverAt(QPointF widgetPoint) {
    const Cell cell = CellAtPixel(viewPixelAt(widgetPoint));
    SetHover(IsOnBoard(cell) ? std::optional<Cell>(cell) : std::nullopt);
}

void CClientView::mouseMoveEvent(QMouseEvent* event) {
    HoverAt(event->position());
    QWidget::mouseMoveEvent(event);
}

// The board moves under a mouse that stays where it is.
void CClientView::resizeEvent(QResizeEvent* event) {
    if (m_hover)
        HoverAt(mapFromGlobal(QCursor::pos()));
    QWidget::resizeEvent(event);
}

void CClientView::leaveEvent(QEvent* event) {
    SetHover(std::nullopt);
    QWidget::leaveEvent(event);
}

void CClientView::mousePressEvent(QMouseEvent* event) {
    const QPoint point = viewPixelAt(event->position());
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(point);
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(point);
    else
        QWidget::mousePressEvent(event);
}

void CClientView::OnDocumentChanged(const CClientDoc&, unsigned) {
    update();
    AnnounceChange();
}

void CClientView::AnnounceChange() {
    emit accessibleTextChanged();
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent name(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    QAccessibleEvent description(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&description);
}

// ---- The board cursor ------------------------------------------------------------------------

bool CClientView::IsBoardCursorKey(const QKeyEvent& key) const {
    if (!m_bBoardCursor)
        return false;
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Escape:
        return mods == Qt::NoModifier;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return mods == Qt::NoModifier || mods == Qt::ShiftModifier;
    default:
        return false;
    }
}

// The keys of the mode come to the board rather than to the shortcuts that step (the arrows).
bool CClientView::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride &&
        IsBoardCursorKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void CClientView::keyPressEvent(QKeyEvent* event) {
    if (!IsBoardCursorKey(*event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        MoveBoardCursor(-1, 0);
        break;
    case Qt::Key_Right:
        MoveBoardCursor(1, 0);
        break;
    case Qt::Key_Up:
        MoveBoardCursor(0, -1);
        break;
    case Qt::Key_Down:
        MoveBoardCursor(0, 1);
        break;
    case Qt::Key_Escape:
        SetBoardCursor(false);
        break;
    default: {
        // The clicks' own paths, at the point's centre.
        const QPoint centre = CellCentre(m_cursor.x, m_cursor.y);
        if (event->modifiers() & Qt::ShiftModifier)
            OnRButtonDown(centre);
        else
            OnLButtonDown(centre);
        AnnounceChange(); // also when nothing changed: the point is read out again
    }
    }
    event->accept();
}

std::optional<Cell> CClientView::boardCursor() const {
    return m_bBoardCursor ? std::optional<Cell>(m_cursor) : std::nullopt;
}

void CClientView::OnBoardCursor() {
    if (!m_bBoardCursor) {
        Cell latest;
        if (LastMoveSquareCell(m_doc, &latest))
            m_cursor = latest;
    }
    SetBoardCursor(!m_bBoardCursor);
}

void CClientView::SetBoardCursor(bool on) {
    if (on == m_bBoardCursor)
        return;
    m_bBoardCursor = on;
    if (on)
        setFocus(Qt::ShortcutFocusReason);
    UpdateCell(m_cursor);
    AnnounceChange();
    emit modesChanged();
}

// The cursor stops at the board's edges.
void CClientView::MoveBoardCursor(int dx, int dy) {
    const Cell next{std::clamp(m_cursor.x + dx, 1, BOARD_LINES),
                    std::clamp(m_cursor.y + dy, 1, BOARD_LINES)};
    if (next == m_cursor)
        return;
    UpdateCell(m_cursor);
    m_cursor = next;
    UpdateCell(m_cursor);
    AnnounceChange();
}

// ---- Mouse ---------------------------------------------------------------------------------

void CClientView::OnLButtonDown(QPoint point) {
    if (LeftClick(m_doc, CellAtPixel(point)) == ClickResult::Refused)
        m_dialogs.message(QString::fromUtf8(REFUSED_MOVE_MESSAGE));
}

void CClientView::OnRButtonDown(QPoint point) { RightClick(m_doc, m_state, CellAtPixel(point)); }

QImage CClientView::grabPicture(int scale) const {
    return RenderBoardPicture(m_doc, numberMode(), palette().color(QPalette::Window), scale,
                              coordinates());
}
