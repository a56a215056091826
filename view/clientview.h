// CClientView: the board on screen. It draws the document and takes the mouse; its own state is
// only how move numbers are shown, which right-click tool is active, and the point under the
// mouse. Every change of the document, of the number mode or of the point under the mouse
// repaints the view; choosing a right-click tool repaints nothing.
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

    // ---- Commands handled by the view ------------------------------------------------------
    void OnPass();
    void OnPassToEighth();
    void OnClearStars();
    void OnBackOne();
    void OnBackTen();
    void OnForwardOne();
    void OnForwardTen();
    void OnBackToStart();
    void OnForwardToEnd();
    // Asks for a move number and shows the position after that many moves.
    void OnGoToMove();
    // To the next (previous) move that carries a comment.
    void OnNextComment();
    void OnPrevComment();
    void OnHideNumbers();
    void OnShowLastOne();
    void OnShowLastTen();
    void OnShowAllNumbers();
    // Numbers the latest n moves (n >= 1); the count is asked for by the window.
    void ShowLastNumbers(int32_t n);
    void OnRClickDeleteString();
    void OnRClickDeleteStone();
    void OnRClickBlackStar();
    void OnRClickWhiteStar();
    void OnRClickRestore();
    // Turns the board-cursor mode on (the cursor on the latest move shown, or where it was, and
    // the keys to the board) or off.
    void OnBoardCursor();
    // The edge labels, the pictures and the status bar name points in this style from now on.
    void SetCoordinates(CoordinateStyle coordinates);

    // ---- State -----------------------------------------------------------------------------
    NumberMode numberMode() const;
    // The tool of the first right-click flag that is on, in the fixed order delete string,
    // delete stone, black star, white star, restore.
    RClickTool rClickTool() const;
    CoordinateStyle coordinates() const { return m_coordinates; }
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
    void SetHover(std::optional<Cell> cell);
    // Repaints the point's square, where the view shows it.
    void UpdateCell(std::optional<Cell> cell);
    void HoverAt(QPointF widgetPoint);
    void SetNumberFlags(int lastOne, int lastTen, int all, int32_t lastCount = 0);
    void SetToolFlags(int deleteString, int deleteStone, int blackStar, int whiteStar, int restore);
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
    CoordinateStyle m_coordinates = CoordinateStyle::CentreRelative;
    bool m_bBoardCursor = false;
    Cell m_cursor{10, 10}; // the board cursor's point, kept while the mode is off

    // At most one of the five tool flags is 1, and at most one of the three number flags is 1
    // or the count of numbered latest moves is not 0.
    int m_bRClickDeleteString = 0;
    int m_bRClickDeleteStone = 0;
    int m_bRClickBlackStar = 0;
    int m_bRClickWhiteStar = 0;
    int m_bRClickRestore = 0;
    int m_bShowLastOne = 0;
    int m_bShowLastTen = 0;
    int m_bShowAllNumbers = 0;
    int32_t m_nShowLastCount = 0;
};
