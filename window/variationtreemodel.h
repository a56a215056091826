// The game tree as the 变化 pane shows it: one item per row of CClientDoc::TreeRows() (a run of
// moves without a branch). A line stays at its level: the first continuation of a run's last
// move is the next item after it, and the other continuations hang under the run as its
// children, each followed by its own first continuations. So the first line from the start is
// the top level, and each variation is indented once more than the line it leaves, however
// many branch points the line has.
//
// The model holds a copy of the rows and of each run's first move, taken when the tree changed,
// and asks the document nothing while it is shown, so a view over it costs the rows on screen,
// whatever the tree's size: no widget or item object per row, the items found through flat
// tables built without recursion.
#pragma once

#include "commands/viewstate.h"
#include "record/clientdoc.h"

#include <QAbstractItemModel>

#include <vector>

class CVariationTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit CVariationTreeModel(QObject* parent = nullptr);

    // Takes the document's rows. When only the current line or the length of runs changed (the
    // same rows otherwise), the items stay and only their texts and marks change, so a view
    // keeps what it had expanded; otherwise the model is reset (true).
    bool setRows(const CClientDoc& doc);
    // The points in the item texts are named in this style from now on.
    void setCoordinates(CoordinateStyle coordinates);

    // The item of the row on the current line that holds move `move` (1-based); an invalid
    // index at the start (move 0) or past the line.
    QModelIndex indexOfCurrentMove(int32_t move) const;
    // The row an item stands for; nullptr for an invalid index.
    const CClientDoc::TreeRow* rowAt(const QModelIndex& index) const;
    int32_t rowTotal() const { return static_cast<int32_t>(m_rows.size()); }
    // The item text of row `row` (index into the rows): "120—130 白C六", "7 黑D四", "31 虚着".
    QString rowText(int32_t row) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    // The slot of the items under `row` in m_childStart: 0 for the top level, row + 1 for
    // those under row `row`.
    static size_t Slot(int32_t row) { return static_cast<size_t>(row + 1); }
    void IndexChildren();

    std::vector<CClientDoc::TreeRow> m_rows;
    std::vector<Cell> m_firstMoves;     // each row's first move
    std::vector<int32_t> m_itemParent;  // the row each row's item hangs under; -1: top level
    std::vector<int32_t> m_childStart;  // m_children[m_childStart[s] .. m_childStart[s + 1])
    std::vector<int32_t> m_children;    // row indices, by slot, in the order shown
    std::vector<int32_t> m_rowInParent; // each row's place among the items it stands with
    std::vector<int32_t> m_lineRows;    // the current line's rows, from the start
    CoordinateStyle m_coordinates = CoordinateStyle::CentreRelative;
};
