#include "clientview.h"

#include "boardgeometry.h"
#include "commands/boardclicks.h"
#include "userdialogs.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

CClientView::CClientView(CClientDoc& doc, CUserDialogs& dialogs, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_dialogs(dialogs) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // The pictures for a screen of more device pixels a view pixel are read without holding up
    // the first paint, which shows the board's own pictures enlarged until they are there.
    m_painter.readInBackground(this, [this] { update(); });
    m_state.setOnChanged([this](unsigned change) {
        if (change & CViewState::COORDINATES)
            m_painter.setCoordinates(m_state.coordinates());
        // Choosing a right-click tool repaints nothing.
        if (change & (CViewState::NUMBERS | CViewState::COORDINATES))
            update();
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
    return std::max(1.0 / 3, std::min(width() / picture.width(), height() / picture.height()));
}

QPointF CClientView::pictureOrigin() const {
    const QSizeF picture = QSizeF(BoardPictureSize()) * boardScale();
    const qreal ratio = devicePixelRatioF();
    auto snap = [ratio](qreal free) { return std::round(std::max(0.0, free) / 2 * ratio) / ratio; };
    // Centred across; at the top, so that at the opening size the board lies at (0, 0) with the
    // room under the caption line below it.
    return QPointF(snap(width() - picture.width()), 0);
}

QPoint CClientView::viewPixelAt(QPointF widgetPoint) const {
    const QPointF p = (widgetPoint - pictureOrigin()) / boardScale();
    return QPoint(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
}

QPointF CClientView::widgetPointOf(QPointF viewPixel) const {
    return pictureOrigin() + viewPixel * boardScale();
}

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
    std::optional<HoverStone> hover;
    if (const std::optional<Cell> cell = hoverCell())
        hover = HoverStone{*cell, GetMoveColor(int64_t{m_doc.curMove()} + 1).value};
    m_painter.paint(painter, m_doc, numberMode(), hover);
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

void CClientView::OnDocumentChanged(const CClientDoc&, unsigned) { update(); }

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
