// The status-bar pane that names the active right-click tool and the move-number mode, so the
// player sees what the next right click will do. Short of room it names them in short
// ("黑星 · 最后10手"), the whole text in its tooltip.
#pragma once

#include "record/clientdoc.h"
#include "view/boardpainter.h"

#include "statusbarfit.h"

class CClientView;

// "右键：花棋串加黑星  手数：最后10手".
QString ModePaneText(RClickTool tool, NumberMode mode);
// "黑星 · 最后10手".
QString ShortModePaneText(RClickTool tool, NumberMode mode);

class CModePane : public CShorteningPane {
    Q_OBJECT
public:
    // Follows the view's tool and mode from now on.
    CModePane(const CClientView& view, QWidget* parent = nullptr);

    QString shortText(int width) const override;

protected:
    QString leastText() const override;

private:
    void Refresh();

    const CClientView& m_view;
};
