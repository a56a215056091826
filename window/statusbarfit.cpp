#include "statusbarfit.h"

#include <QEvent>
#include <QLayout>
#include <QStatusBar>

#include <algorithm>

namespace {

// The width a pane is given room for: its whole text; for a pane made to narrow when the bar is
// short of room (one with a minimum width of its own, the file pane), at most about eight
// characters of it, so that it never narrows to a sliver of a character while others stay.
int RoomFor(const QWidget* pane) {
    const int whole = pane->sizeHint().width();
    if (pane->minimumWidth() > 0)
        return std::min(whole, 8 * pane->fontMetrics().averageCharWidth());
    return whole;
}

// The room the status bar's layout puts between two panes and before the first one.
int Spacing(const QStatusBar* bar) {
    if (const QLayout* box = bar->layout())
        for (int i = 0; i < box->count(); ++i)
            if (const QLayout* row = box->itemAt(i)->layout())
                return row->spacing();
    return 6;
}

} // namespace

CStatusBarFit::CStatusBarFit(QStatusBar* bar, QList<QWidget*> giveWay) : QObject(bar), m_pBar(bar) {
    for (QWidget* pane : giveWay)
        m_giveWay.append(pane);
    bar->installEventFilter(this);
}

bool CStatusBarFit::eventFilter(QObject* watched, QEvent* event) {
    // A resize, and a pane whose text changed its size (the status bar is asked to lay out).
    if (watched == m_pBar &&
        (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        fit();
    return false;
}

void CStatusBarFit::fit() {
    const int spacing = Spacing(m_pBar);
    // The panes that stay: every child pane of the bar that does not give way and is shown (or
    // hidden only while a prompt covers it). The bar's row of panes starts 2 pixels in.
    int needed = 2;
    for (QWidget* pane : m_pBar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (pane->isWindow() || m_giveWay.contains(pane) ||
            (pane->testAttribute(Qt::WA_WState_ExplicitShowHide) && pane->isHidden()))
            continue;
        needed += RoomFor(pane) + spacing;
    }
    // The panes that give way, from the last to go: each stays while there is room for it.
    bool room = true;
    for (auto it = m_giveWay.crbegin(); it != m_giveWay.crend(); ++it) {
        QWidget* pane = *it;
        if (!pane)
            continue;
        room = room && needed + RoomFor(pane) <= m_pBar->width();
        if (room)
            needed += RoomFor(pane) + spacing;
        if (pane->isHidden() == room)
            pane->setVisible(room);
    }
}
