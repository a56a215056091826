#include "clientview.h"

#include "boardaccessible.h"
#include "boardgeometry.h"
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
    const Cell cell = CellAtPixel(point);
    if (!IsOnBoard(cell))
        return;
    if (!m_doc.CanPlayAt(cell.x, cell.y)) {
        m_dialogs.message(QStringLiteral("禁手!"));
        return;
    }
    m_doc.PlayMoveAt(cell.x, cell.y);
}

void CClientView::OnRButtonDown(QPoint point) {
    const Cell cell = CellAtPixel(point);
    m_doc.RightClick(rClickTool(), cell.x, cell.y);
}

// ---- Passes, stars and replay: the document does the work and tells the view to repaint -----

void CClientView::OnPass() { m_doc.OnPass(); }
void CClientView::OnPassToEighth() { m_doc.OnPassToEighth(); }
void CClientView::OnClearStars() { m_doc.ClearStars(); }
void CClientView::OnBackOne() { m_doc.BackOne(); }
void CClientView::OnBackTen() { m_doc.BackTen(); }
void CClientView::OnForwardOne() { m_doc.ForwardOne(); }
void CClientView::OnForwardTen() { m_doc.ForwardTen(); }
void CClientView::OnBackToStart() { m_doc.BackToStart(); }
void CClientView::OnForwardToEnd() { m_doc.ForwardToEnd(); }

void CClientView::OnGoToMove() {
    if (const std::optional<int> n = m_dialogs.askMoveNumber(m_doc.curMove(), m_doc.moveCount()))
        m_doc.GoToMove(*n);
}

void CClientView::OnNextComment() {
    if (const int32_t n = m_doc.NextCommentedMove(); n > 0)
        m_doc.GoToMove(n);
}

void CClientView::OnPrevComment() {
    if (const int32_t n = m_doc.PreviousCommentedMove(); n > 0)
        m_doc.GoToMove(n);
}

// ---- Display modes: repaint at once ---------------------------------------------------------

void CClientView::SetNumberFlags(int lastOne, int lastTen, int all, int32_t lastCount) {
    m_bShowLastOne = lastOne;
    m_bShowLastTen = lastTen;
    m_bShowAllNumbers = all;
    m_nShowLastCount = lastCount;
    update();
    emit modesChanged();
}

void CClientView::OnHideNumbers() { SetNumberFlags(0, 0, 0); }
void CClientView::OnShowLastOne() { SetNumberFlags(1, 0, 0); }
void CClientView::OnShowLastTen() { SetNumberFlags(0, 1, 0); }
void CClientView::OnShowAllNumbers() { SetNumberFlags(0, 0, 1); }

void CClientView::ShowLastNumbers(int32_t n) { SetNumberFlags(0, 0, 0, std::max(n, 1)); }

NumberMode CClientView::numberMode() const {
    if (m_nShowLastCount > 0)
        return NumberMode::Last(m_nShowLastCount);
    if (m_bShowLastOne)
        return NumberMode::LastOne;
    if (m_bShowLastTen)
        return NumberMode::LastTen;
    if (m_bShowAllNumbers)
        return NumberMode::All;
    return NumberMode::None;
}

// ---- Right-click tools: only the choice changes, nothing is repainted -----------------------

void CClientView::SetToolFlags(int deleteString, int deleteStone, int blackStar, int whiteStar,
                               int restore) {
    m_bRClickDeleteString = deleteString;
    m_bRClickDeleteStone = deleteStone;
    m_bRClickBlackStar = blackStar;
    m_bRClickWhiteStar = whiteStar;
    m_bRClickRestore = restore;
    emit modesChanged();
}

void CClientView::OnRClickDeleteString() { SetToolFlags(1, 0, 0, 0, 0); }
void CClientView::OnRClickDeleteStone() { SetToolFlags(0, 1, 0, 0, 0); }
void CClientView::OnRClickBlackStar() { SetToolFlags(0, 0, 1, 0, 0); }
void CClientView::OnRClickWhiteStar() { SetToolFlags(0, 0, 0, 1, 0); }
void CClientView::OnRClickRestore() { SetToolFlags(0, 0, 0, 0, 1); }

RClickTool CClientView::rClickTool() const {
    if (m_bRClickDeleteString)
        return RClickTool::DeleteString;
    if (m_bRClickDeleteStone)
        return RClickTool::DeleteStone;
    if (m_bRClickBlackStar)
        return RClickTool::BlackStar;
    if (m_bRClickWhiteStar)
        return RClickTool::WhiteStar;
    if (m_bRClickRestore)
        return RClickTool::Restore;
    return RClickTool::None;
}

QImage CClientView::grabPicture(int scale) const {
    return RenderBoardPicture(m_doc, numberMode(), palette().color(QPalette::Window), scale,
                              m_coordinates);
}

void CClientView::SetCoordinates(CoordinateStyle coordinates) {
    m_coordinates = coordinates;
    m_painter.setCoordinates(coordinates);
    update();
    AnnounceChange();
    emit modesChanged();
}
