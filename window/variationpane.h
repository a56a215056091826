// The 变化 pane: a dock beside the board showing the game tree (CVariationTreeModel), the runs
// of the current line in bold and the run holding the position shown selected. A click on a
// run shows its first move, a double click its last; the line through it becomes the current
// line. Enter, from the keys, goes to the last move of the run selected (the next branch point).
//
// The tree view and its model are made when the pane is first shown: a window whose pane stays
// hidden holds no more than the empty dock. The tree is read again only when its shape or the
// record changed, and only while the pane is shown (once more when it is shown again); stepping
// only moves the selection. Above
// EXPAND_ALL_ROWS rows only the way to the position shown is opened, so that a tree of any size
// opens at once.
//
// The pane takes the keys only once it is clicked into, and even then every key of a command
// (the arrows that step and go through the variations, Home, End, ...) runs its command, as it
// does from the board; Escape gives the keys back to the board.
#pragma once

#include "record/clientdoc.h"

#include <QDockWidget>

class CClientView;
class CVariationTreeModel;
class QTreeView;

class CVariationPane : public QDockWidget, public CDocObserver {
    Q_OBJECT
public:
    static constexpr int32_t EXPAND_ALL_ROWS = 2000;

    CVariationPane(CClientDoc& doc, const CClientView& view, QWidget* parent = nullptr);
    ~CVariationPane() override;

    // Both nullptr until the pane is first shown.
    QTreeView* treeView() const { return m_pTree; }
    const CVariationTreeModel* model() const { return m_pModel; }
    // Makes the view and model now (showing the pane makes them too): before the room the pane
    // takes is measured.
    void createTree();
    void setVisible(bool visible) override;
    // Shows the position at the item: its run's first move, or with `last` its last.
    void goTo(const QModelIndex& index, bool last = false);

signals:
    // The user closed the pane with its own close button.
    void closedByUser();
    // Escape in the pane: the keys are to go back to the board.
    void leaveRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void OnDocumentChanged(const CClientDoc& doc, unsigned changes) override;

private:
    void Rebuild();
    void SelectShown();

    CClientDoc& m_doc;
    const CClientView& m_view;
    CVariationTreeModel* m_pModel = nullptr;
    QTreeView* m_pTree = nullptr;
    bool m_bStale = true;          // the tree changed while the pane was hidden
    bool m_bDoubleClicked = false; // the next click is the end of a double click
};
