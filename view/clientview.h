// CClientView: the board on screen. It draws the document and takes the mouse; its own state is
// only the view state of the commands (how move numbers are shown, which right-click tool is
// active) and the point under the mouse. Every change of the document, of the number mode or of the
// point under the mouse repaints the view; choosing a right-click tool repaints nothing.
//
// The board can be played from the keys too: in the board-cursor mode the arrow keys move a
// cursor over the points (drawn on screen only, never in pictures or prints), Enter plays the
// next move there as a left click would and Shift+Enter applies the right-click tool there as a
// right click would; Escape leaves the mode, and the arrow keys step through the record again.
// Assistive technology reads the board's name and description (view/boardaccessible.h) and is
// told of every change.
//
// The board picture is scaled to fit the view, keeping its proportions, centred across the view
// and at its top; view pixels are the picture's own (the board's 30 a point), whatever the
// scale.
#pragma once

#include "boardpainter.h"
#include "commands/viewstate.h"
#include "record/clientdoc.h"

#include <QImage>
#include <QWidget>

#include <optional>

class CUserDialogs;

class CClientView : public QWidget, public CDocObserver {
    Q_OBJECT
public:
    CClientView(CClientDoc& doc, CUserDialogs& dialogs, QWidget* parent = nullptr);
    ~CClientView() override;

    CClientDoc& GetDocument() const { return m_doc; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // ---- Geometry ----------------------------------------------------------------------------
    // The picture's size in widget pixels per view pixel: as large as fits, at least a third.
    qreal boardScale() const;
    // The view pixel under a point of the widget (floored), and the widget point where a view
    // pixel starts.
    QPoint viewPixelAt(QPointF widgetPoint) const;
    QPointF widgetPointOf(QPointF viewPixel) const;
    // The empty point of play under the mouse, if any, which shows the next move's stone faintly
    // (the board cursor's point does so instead while the board-cursor mode is on).
    std::optional<Cell> hoverCell() const;
    // True while the screen shows the board with pictures resampled from others, until those
    // drawn for its scale have been read.
    bool picturesPending() const { return m_painter.picturesPending(); }

    // ---- Mouse (view pixels) ---------------------------------------------------------------
    // Plays the next move on the clicked point; an occupied point is refused with "禁手!".
    void OnLButtonDown(QPoint point);
    // Applies the active right-click tool to the clicked point, then rebuilds and sweeps.
    void OnRButtonDown(QPoint point);

    // ---- State -----------------------------------------------------------------------------
    // How numbers are shown and the right-click tool; the commands choose them.
    CViewState& state() { return m_state; }
    NumberMode numberMode() const { return m_state.numberMode(); }
    RClickTool rClickTool() const { return m_state.rClickTool(); }
    CoordinateStyle coordinates() const { return m_state.coordinates(); }
    // The edge labels, the pictures and the status bar name points in this style from now on.
    void SetCoordinates(CoordinateStyle coordinates) { m_state.SetCoordinates(coordinates); }
    // Turns the board-cursor mode on (the cursor on the latest move shown, or where it was, and
    // the keys to the board) or off.
    void OnBoardCursor();
    bool isBoardCursorOn() const { return m_bBoardCursor; }
    // The cursor's point while the board-cursor mode is on.
    std::optional<Cell> boardCursor() const;
    // The picture as the screen shows it (board, stones, square, caption, numbers), at the
    // board's own size or `scale` times it; never the stone under the mouse.
    QImage grabPicture(int scale = 1) const;

signals:
    // The right-click tool, the move-number mode or the coordinates were picked (again).
    void modesChanged();
    // What the board's accessible name or description says may have changed (assistive
    // technology has been told).
    void accessibleTextChanged();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void OnDocumentChanged(const CClientDoc& doc, unsigned changes) override;

private:
    // The widget point where view pixel (0, 0) starts, on a whole device pixel.
    QPointF pictureOrigin() const;
    // The letters of the other continuations at the position shown.
    void PaintVariationLetters(QPainter& painter) const;
    void SetHover(std::optional<Cell> cell);
    // Repaints the point's square, where the view shows it.
    void UpdateCell(std::optional<Cell> cell);
    void HoverAt(QPointF widgetPoint);
    // True for the keys the board-cursor mode takes from the window's shortcuts.
    bool IsBoardCursorKey(const QKeyEvent& key) const;
    void SetBoardCursor(bool on);
    void MoveBoardCursor(int dx, int dy);
    // Tells assistive technology that the board's name and description may have changed.
    void AnnounceChange();

    CClientDoc& m_doc;
    CUserDialogs& m_dialogs;
    CBoardPainter m_painter;
    std::optional<Cell> m_hover; // the point of play under the mouse
    bool m_bBoardCursor = false;
    Cell m_cursor{10, 10}; // the board cursor's point, kept while the mode is off

    CViewState m_state;
};
