/*
 * Builds the status-bar pane's texts from the view's right-click tool and number mode, in a full
 * and a short wording. The pane keeps no copy of either value; each text is made from the view's
 * state when it is needed. The modesChanged signal leads to Refresh(), which sets the full text
 * and has the layout ask for the size again, while shortText() cuts the short wording to a given
 * width.
 */
#include "modepane.h"

#include "view/clientview.h"

#include <QCoreApplication>

namespace {

// The names come back untranslated, only marked for the translation tools; the callers look them
// up in the same context, "CModePane".
const char* ToolName(RClickTool tool) {
    switch (tool) {
    case RClickTool::None:
        return QT_TRANSLATE_NOOP("CModePane", "未选定");
    case RClickTool::DeleteString:
        return QT_TRANSLATE_NOOP("CModePane", "删除棋串");
    case RClickTool::DeleteStone:
        return QT_TRANSLATE_NOOP("CModePane", "删除单个棋子");
    case RClickTool::BlackStar:
        return QT_TRANSLATE_NOOP("CModePane", "花棋串加黑星");
    case RClickTool::WhiteStar:
        return QT_TRANSLATE_NOOP("CModePane", "花棋串加白星");
    case RClickTool::Restore:
        return QT_TRANSLATE_NOOP("CModePane", "加星花棋串复原");
    }
    return "";
}

const char* ShortToolName(RClickTool tool) {
    switch (tool) {
    case RClickTool::None:
        return QT_TRANSLATE_NOOP("CModePane", "无工具");
    case RClickTool::DeleteString:
        return QT_TRANSLATE_NOOP("CModePane", "删串");
    case RClickTool::DeleteStone:
        return QT_TRANSLATE_NOOP("CModePane", "删子");
    case RClickTool::BlackStar:
        return QT_TRANSLATE_NOOP("CModePane", "黑星");
    case RClickTool::WhiteStar:
        return QT_TRANSLATE_NOOP("CModePane", "白星");
    case RClickTool::Restore:
        return QT_TRANSLATE_NOOP("CModePane", "复原");
    }
    return "";
}

QString ModeName(NumberMode mode) {
    if (mode.isNone())
        return QCoreApplication::translate("CModePane", "不显示");
    if (mode.isAll())
        return QCoreApplication::translate("CModePane", "全部");
    // count() is read only once none and all are ruled out; a count of 10 gives "最后10手".
    return QCoreApplication::translate("CModePane", "最后%1手").arg(mode.count());
}

} // namespace

QString ModePaneText(RClickTool tool, NumberMode mode) {
    // Both values go in with one arg() call, so a percent sign in the first is not taken for a
    // place to fill.
    return QCoreApplication::translate("CModePane", "右键：%1  手数：%2")
        .arg(QCoreApplication::translate("CModePane", ToolName(tool)), ModeName(mode));
}

QString ShortModePaneText(RClickTool tool, NumberMode mode) {
    return QStringLiteral("%1 · %2").arg(
        QCoreApplication::translate("CModePane", ShortToolName(tool)), ModeName(mode));
}

CModePane::CModePane(const CClientView& view, QWidget* parent)
    : CShorteningPane(parent), m_view(view) {
    setObjectName(QStringLiteral("ModePane"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setToolTip(QCoreApplication::translate("CModePane", "鼠标右键工具与手数显示方式"));
    connect(&view, &CClientView::modesChanged, this, &CModePane::Refresh);
    // The signal only brings later changes, so the first text is set here.
    Refresh();
}

void CModePane::Refresh() {
    setText(ModePaneText(m_view.rClickTool(), m_view.numberMode()));
    updateGeometry(); // the least width follows the short text
}

QString CModePane::leastText() const {
    return ShortModePaneText(m_view.rClickTool(), m_view.numberMode());
}

// The width is in pixels; a text that fits comes back whole, a longer one ends in an ellipsis.
QString CModePane::shortText(int width) const {
    return fontMetrics().elidedText(leastText(), Qt::ElideRight, width);
}
