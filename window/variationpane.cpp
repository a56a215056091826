#include "variationpane.h"

#include "variationtreemodel.h"
#include "view/clientview.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeView>

#include <utility>

CVariationPane::CVariationPane(CClientDoc& doc, const CClientView& view, QWidget* parent)
    : QDockWidget(tr("变化"), parent), m_doc(doc), m_view(view) {
    setObjectName(QStringLiteral("VariationPane"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
    m_doc.AddObserver(this);
}

void CVariationPane::setVisible(bool visible) {
    // Made before the pane is laid out, so that a pane shown from the start has its size then.
    if (visible)
        createTree();
    QDockWidget::setVisible(visible);
}

void CVariationPane::createTree() {
    if (m_pTree)
        return;
    m_pModel = new CVariationTreeModel(this);
    m_pTree = new QTreeView(this);
    m_pTree->setObjectName(QStringLiteral("VariationTree"));
    m_pTree->setHeaderHidden(true);
    // One height for every row: the view then lays out a million rows without asking for each.
    m_pTree->setUniformRowHeights(true);
    m_pTree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTree->setExpandsOnDoubleClick(false);
    m_pTree->setIndentation(m_pTree->fontMetrics().averageCharWidth() * 2);
    m_pTree->setFocusPolicy(Qt::ClickFocus);
    m_pTree->setModel(m_pModel);
    // As wide as the rows on screen need (a deep variation scrolls sideways); measuring only
    // those keeps a change of the tree from laying out a thousand texts.
    m_pTree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_pTree->header()->setResizeContentsPrecision(0);
    m_pTree->header()->setStretchLastSection(false);
    m_pTree->setMinimumWidth(m_pTree->fontMetrics().averageCharWidth() * 24);
    m_pTree->installEventFilter(this);
    m_pTree->setAccessibleName(tr("变化树"));
    setWidget(m_pTree);
    m_pModel->setCoordinates(m_view.coordinates());
    connect(&m_view, &CClientView::modesChanged, this,
            [this] { m_pModel->setCoordinates(m_view.coordinates()); });
    // The release that ends a double click is a click of its own, which would go back to the
    // run's first move.
    connect(m_pTree, &QTreeView::clicked, this, [this](const QModelIndex& i) {
        if (std::exchange(m_bDoubleClicked, false))
            return;
        goTo(i);
    });
    connect(m_pTree, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) {
        m_bDoubleClicked = true;
        goTo(i, true);
    });
    m_bStale = true;
}

CVariationPane::~CVariationPane() { m_doc.RemoveObserver(this); }

void CVariationPane::goTo(const QModelIndex& index, bool last) {
    const CClientDoc::TreeRow* row = m_pModel ? m_pModel->rowAt(index) : nullptr;
    if (!row)
        return;
    const int32_t offset = last ? row->count - 1 : 0;
    // Nothing to do where the position already is: a double click's first click has been there.
    if (row->currentLine && m_doc.curMove() == row->firstMove + offset)
        return;
    const TreeNodeRef node = row->node; // the rows are read again while the document changes
    m_doc.GoToTreeNode(node, offset);
}

void CVariationPane::closeEvent(QCloseEvent* event) {
    QDockWidget::closeEvent(event);
    if (event->isAccepted()) {
        hide(); // before the signal, so that its receivers see the pane hidden
        emit closedByUser();
    }
}

void CVariationPane::showEvent(QShowEvent* event) {
    QDockWidget::showEvent(event);
    if (m_bStale && m_pTree)
        Rebuild();
}

// Every key a command takes runs the command; the tree keeps Enter (to the selected run's last
// move, as a double click) and Escape.
bool CVariationPane::eventFilter(QObject* watched, QEvent* event) {
    if (!m_pTree || watched != m_pTree)
        return QDockWidget::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride) {
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier)
            return QDockWidget::eventFilter(watched, event);
        switch (key->key()) {
        case Qt::Key_Escape:
            emit leaveRequested();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            goTo(m_pTree->currentIndex(), true);
            return true;
        default:
            break;
        }
    }
    return QDockWidget::eventFilter(watched, event);
}

void CVariationPane::OnDocumentChanged(const CClientDoc&, unsigned changes) {
    if (changes & (DOC_TREE | DOC_RECORD)) {
        m_bStale = true;
        if (!m_pTree || !isVisible())
            return;
        Rebuild();
        return;
    }
    if ((changes & DOC_POSITION) && !m_bStale)
        SelectShown();
}

void CVariationPane::Rebuild() {
    m_bStale = false;
    // A reset closes every item: a small tree opens whole, a large one along the way to the
    // position shown (SelectShown), where the user is.
    if (m_pModel->setRows(m_doc) && m_pModel->rowTotal() <= EXPAND_ALL_ROWS)
        m_pTree->expandAll();
    SelectShown();
}

void CVariationPane::SelectShown() {
    const QModelIndex shown = m_pModel->indexOfCurrentMove(m_doc.curMove());
    if (!shown.isValid()) {
        m_pTree->selectionModel()->clearSelection();
        return;
    }
    m_pTree->selectionModel()->setCurrentIndex(shown, QItemSelectionModel::ClearAndSelect);
    m_pTree->scrollTo(shown);
}
