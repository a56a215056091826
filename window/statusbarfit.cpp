#include "statusbarfit.h"

#include <QEvent>
#include <QHelpEvent>
#include <QLayout>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace {

// The width a pane is given room for while others give way: its whole text. The panes that can
// be shortened give up room only once every pane that gives way has gone.
int RoomFor(const QWidget* pane) { return pane->sizeHint().width(); }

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

// ---- CShorteningPane ---------------------------------------------------------------------------

CShorteningPane::CShorteningPane(QWidget* parent) : QLabel(parent) {}

// Where QLabel draws its text: inside the frame and the margin, after the indent it takes when
// it has a frame.
QRect CShorteningPane::textRect() const {
    QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const int indent = this->indent() >= 0
                           ? this->indent()
                           : (frameWidth() > 0 ? fontMetrics().horizontalAdvance(u'x') / 2 : 0);
    r.setLeft(r.left() + indent);
    return r;
}

QSize CShorteningPane::minimumSizeHint() const {
    const QSize whole = QLabel::minimumSizeHint();
    const int extra = sizeHint().width() - fontMetrics().horizontalAdvance(text());
    return QSize(std::min(whole.width(), fontMetrics().horizontalAdvance(leastText()) + extra),
                 whole.height());
}

QString CShorteningPane::leastText() const { return QStringLiteral("…"); }

QString CShorteningPane::shortText(int width) const {
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, width);
}

bool CShorteningPane::isShortened() const {
    return fontMetrics().horizontalAdvance(text()) > textRect().width();
}

void CShorteningPane::paintEvent(QPaintEvent* event) {
    if (!isShortened()) {
        QLabel::paintEvent(event);
        return;
    }
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect r = textRect();
    style()->drawItemText(&painter, r, static_cast<int>(alignment()), palette(), isEnabled(),
                          shortText(r.width()), foregroundRole());
}

bool CShorteningPane::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && isShortened()) {
        const QString own = toolTip();
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                           own.isEmpty() ? text() : text() + u'\n' + own, this);
        return true;
    }
    return QLabel::event(event);
}
