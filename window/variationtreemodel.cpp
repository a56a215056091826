/*
 * Turns the document's tree rows into a Qt item model by way of flat lookup tables. setRows
 * compares a fresh copy of the rows with the one held: where the shape is the same, only changed
 * marks and lengths are announced, otherwise the model resets and IndexChildren rebuilds the
 * tables. index, parent and rowCount then just look up places in those tables. The internal id of
 * an index is a position in m_rows, which ties rowAt, data and rowText to their row, so the tables
 * and m_rows have to change together.
 */
#include "variationtreemodel.h"

#include "view/coordinates.h"

#include <QFont>

#include <algorithm>

namespace {

// The same item: only the current line's marks and the run's length (a move played at the end
// of a line) may differ.
bool SameShape(const CClientDoc::TreeRow& a, const CClientDoc::TreeRow& b) {
    // m_firstMoves and the item tables are kept while this holds for every row, so a field they
    // are built from has to be compared here.
    return a.depth == b.depth && a.firstMove == b.firstMove && a.parent == b.parent &&
           a.node == b.node;
}

// More items changed than this are not told one by one.
constexpr size_t CHANGED_ONE_BY_ONE = 256;

} // namespace

// Even without rows this gives m_childStart two zero entries, which rowCount reads for the top
// level before the first setRows.
CVariationTreeModel::CVariationTreeModel(QObject* parent) : QAbstractItemModel(parent) {
    IndexChildren();
}

bool CVariationTreeModel::setRows(const CClientDoc& doc) {
    std::vector<CClientDoc::TreeRow> rows = doc.TreeRows();
    const bool sameShape = rows.size() == m_rows.size() &&
                           std::equal(rows.begin(), rows.end(), m_rows.begin(), SameShape);
    if (sameShape) {
        // No item moves. Those whose mark or length changed are told one by one; when they are
        // many (a switch near the start of a long line), the view lays out everything once.
        std::vector<int32_t> changed;
        // Stops once 257 rows are found, since the exact number no longer matters then.
        for (size_t i = 0; i < rows.size() && changed.size() <= CHANGED_ONE_BY_ONE; ++i)
            if (rows[i].currentLine != m_rows[i].currentLine || rows[i].count != m_rows[i].count)
                changed.push_back(static_cast<int32_t>(i));
        const bool oneByOne = changed.size() <= CHANGED_ONE_BY_ONE;
        // Sent while m_rows still holds the old rows, as Qt requires; persistent indexes need no
        // update because places and internal ids stay the same.
        if (!oneByOne)
            emit layoutAboutToBeChanged();
        m_rows = std::move(rows);
        // The marks may have moved to other rows, so this list is rebuilt, while the item tables
        // depend only on the shape.
        m_lineRows.clear();
        for (size_t i = 0; i < m_rows.size(); ++i)
            if (m_rows[i].currentLine)
                m_lineRows.push_back(static_cast<int32_t>(i));
        if (!oneByOne) {
            emit layoutChanged();
            return false;
        }
        for (const int32_t row : changed) {
            const QModelIndex item =
                createIndex(m_rowInParent[static_cast<size_t>(row)], 0, static_cast<quintptr>(row));
            emit dataChanged(item, item);
        }
        return false;
    }
    beginResetModel();
    m_rows = std::move(rows);
    m_firstMoves.clear();
    m_firstMoves.reserve(m_rows.size());
    // rowText reads m_firstMoves by row position, so it is filled in the order of m_rows, and
    // within the reset, before a view asks for texts.
    for (const CClientDoc::TreeRow& row : m_rows)
        m_firstMoves.push_back(doc.TreeNodeMove(row.node, 0));
    IndexChildren();
    endResetModel();
    return true;
}

void CVariationTreeModel::IndexChildren() {
    const size_t n = m_rows.size();
    // The document's tree: the continuations of each row, in sibling order.
    std::vector<int32_t> start(n + 2, 0);
    // A counting sort by parent: each count goes one entry further on, so that after the summing
    // below slot s runs from start[s] up to start[s + 1]. Parents -1, 0, 0, 2 give start 0, 1, 3,
    // 3, 4, 4.
    for (const CClientDoc::TreeRow& row : m_rows)
        ++start[Slot(row.parent) + 1];
    for (size_t s = 1; s < start.size(); ++s)
        start[s] += start[s - 1];
    std::vector<int32_t> continuations(n, 0);
    {
        std::vector<int32_t> filled(start.begin(), start.end() - 1);
        for (size_t i = 0; i < n; ++i)
            continuations[static_cast<size_t>(filled[Slot(m_rows[i].parent)]++)] =
                static_cast<int32_t>(i);
    }
    // Through it depth first, with a stack of its own: the rows in the order the pane lists
    // them, each placed under the item it hangs from.
    m_itemParent.assign(n, -1);
    std::vector<int32_t> order;
    order.reserve(n);
    std::vector<int32_t> stack;
    auto pushContinuations = [&](size_t slot) {
        // Pushed last to first, so the first continuation is popped first and everything after it
        // is listed before its siblings.
        for (int32_t k = start[slot + 1] - 1; k >= start[slot]; --k)
            stack.push_back(continuations[static_cast<size_t>(k)]);
    };
    pushContinuations(0);
    while (!stack.empty()) {
        const int32_t r = stack.back();
        stack.pop_back();
        const int32_t parent = m_rows[static_cast<size_t>(r)].parent;
        // The parent left the stack before its continuations were pushed, so its own item parent
        // is already known. With parents -1, 0, 0, 2, row 1 is row 0's first continuation and
        // joins it at the top level, row 2 hangs under row 0, and row 3 follows row 2 there.
        if (parent >= 0) {
            const size_t slot = Slot(parent);
            const bool first = continuations[static_cast<size_t>(start[slot])] == r;
            m_itemParent[static_cast<size_t>(r)] =
                first ? m_itemParent[static_cast<size_t>(parent)] : parent;
        }
        order.push_back(r);
        pushContinuations(Slot(r));
    }
    // The items under each item, in that order.
    m_childStart.assign(n + 2, 0);
    for (size_t i = 0; i < n; ++i)
        ++m_childStart[Slot(m_itemParent[i]) + 1];
    for (size_t s = 1; s < m_childStart.size(); ++s)
        m_childStart[s] += m_childStart[s - 1];
    m_children.assign(n, 0);
    m_rowInParent.assign(n, 0);
    std::vector<int32_t> filled(m_childStart.begin(), m_childStart.end() - 1);
    for (const int32_t r : order) {
        const size_t slot = Slot(m_itemParent[static_cast<size_t>(r)]);
        // filled[slot] is the next free place of the slot, so its distance from the slot's start
        // is the item's row among its siblings.
        m_rowInParent[static_cast<size_t>(r)] = filled[slot] - m_childStart[slot];
        m_children[static_cast<size_t>(filled[slot]++)] = r;
    }
    m_lineRows.clear();
    for (size_t i = 0; i < n; ++i)
        if (m_rows[i].currentLine)
            m_lineRows.push_back(static_cast<int32_t>(i));
}

void CVariationTreeModel::setCoordinates(CoordinateStyle coordinates) {
    if (coordinates == m_coordinates)
        return;
    // Texts that name a point change while no item moves, so one layout change stands in for a
    // dataChanged per item.
    emit layoutAboutToBeChanged();
    m_coordinates = coordinates;
    emit layoutChanged();
}

QModelIndex CVariationTreeModel::indexOfCurrentMove(int32_t move) const {
    // The current line's rows follow each other from the start, by their first moves.
    const auto after = std::upper_bound(
        m_lineRows.begin(), m_lineRows.end(), move,
        [this](int32_t m, int32_t row) { return m < m_rows[static_cast<size_t>(row)].firstMove; });
    // `after` is the first row starting past the move, so the one before it is the candidate. With
    // runs 1—5 and 6—8, move 7 finds the second, and move 9 fails the length test below.
    if (move <= 0 || after == m_lineRows.begin())
        return {};
    const int32_t row = *(after - 1);
    const CClientDoc::TreeRow& r = m_rows[static_cast<size_t>(row)];
    if (move >= r.firstMove + r.count)
        return {};
    return createIndex(m_rowInParent[static_cast<size_t>(row)], 0, static_cast<quintptr>(row));
}

const CClientDoc::TreeRow* CVariationTreeModel::rowAt(const QModelIndex& index) const {
    // The pointer returned leads into m_rows and lasts only until the next setRows.
    if (!index.isValid() || index.model() != this || index.internalId() >= m_rows.size())
        return nullptr;
    return &m_rows[index.internalId()];
}

QString CVariationTreeModel::rowText(int32_t row) const {
    const CClientDoc::TreeRow& r = m_rows[static_cast<size_t>(row)];
    QString text = QString::number(r.firstMove);
    if (r.count > 1)
        text += u'—' + QString::number(r.firstMove + r.count - 1);
    const Cell first = m_firstMoves[static_cast<size_t>(row)];
    if (!IsOnBoard(first))
        return text + u' ' + tr("虚着");
    // Both flower moves of ten are 花 here, as in the status bar.
    const MoveColor colour = GetMoveColor(r.firstMove);
    const QString who =
        colour.value == STONE_FLOWER
            ? tr("花")
            : QString::fromUtf8(colour.name.data(), static_cast<qsizetype>(colour.name.size()));
    return text + u' ' + who + PointLabel(first, m_coordinates);
}

QModelIndex CVariationTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0)
        return {};
    const int32_t parentRow = parent.isValid() ? static_cast<int32_t>(parent.internalId()) : -1;
    const size_t slot = Slot(parentRow);
    if (slot + 1 >= m_childStart.size() || row >= m_childStart[slot + 1] - m_childStart[slot])
        return {};
    const int32_t child = m_children[static_cast<size_t>(m_childStart[slot] + row)];
    return createIndex(row, 0, static_cast<quintptr>(child));
}

QModelIndex CVariationTreeModel::parent(const QModelIndex& child) const {
    if (!rowAt(child))
        return {};
    const int32_t parent = m_itemParent[child.internalId()];
    if (parent < 0)
        return {};
    return createIndex(m_rowInParent[static_cast<size_t>(parent)], 0,
                       static_cast<quintptr>(parent));
}

int CVariationTreeModel::rowCount(const QModelIndex& parent) const {
    // Past this test the id is below the number of rows, so slot + 1 stays inside m_childStart.
    if (parent.isValid() && (parent.column() != 0 || !rowAt(parent)))
        return 0;
    const int32_t parentRow = parent.isValid() ? static_cast<int32_t>(parent.internalId()) : -1;
    const size_t slot = Slot(parentRow);
    return m_childStart[slot + 1] - m_childStart[slot];
}

int CVariationTreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant CVariationTreeModel::data(const QModelIndex& index, int role) const {
    const CClientDoc::TreeRow* row = rowAt(index);
    if (!row)
        return {};
    const auto i = static_cast<int32_t>(index.internalId());
    switch (role) {
    case Qt::DisplayRole:
        return rowText(i);
    case Qt::FontRole:
        if (row->currentLine) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        return row->currentLine ? tr("当前线路：%1").arg(rowText(i)) : rowText(i);
    default:
        return {};
    }
}
