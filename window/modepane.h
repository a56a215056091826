// The status-bar pane that names the active right-click tool and the move-number mode, so the
// player sees what the next right click will do; the toolbar buttons themselves stay unpressed.
#pragma once

#include "record/clientdoc.h"
#include "view/boardpainter.h"

#include <QLabel>

class CClientView;

// "右键：花棋串加黑星  手数：最后10手".
QString ModePaneText(RClickTool tool, NumberMode mode);

class CModePane : public QLabel {
    Q_OBJECT
public:
    // Follows the view's tool and mode from now on.
    CModePane(const CClientView& view, QWidget* parent = nullptr);

private:
    void Refresh();

    const CClientView& m_view;
};
