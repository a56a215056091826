#include "autoplay.h"

#include "record/clientdoc.h"
#include "viewsettings.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

CAutoPlay::CAutoPlay(CClientDoc& doc, QWidget* board, std::function<void()> step, QObject* parent)
    : QObject(parent), m_doc(doc), m_pBoard(board), m_step(std::move(step)) {
    m_timer.setInterval(StoredAutoplayInterval());
    connect(&m_timer, &QTimer::timeout, this, &CAutoPlay::Step);
    m_doc.AddObserver(this);
}

CAutoPlay::~CAutoPlay() {
    m_doc.RemoveObserver(this);
    qApp->removeEventFilter(this);
}

// A step only moves the position; a change of the record is someone else's.
void CAutoPlay::OnDocumentChanged(const CClientDoc&, unsigned changes) {
    if (changes & DOC_RECORD)
        stop();
}

bool CAutoPlay::canStart() const { return m_doc.CanGoForward(); }

void CAutoPlay::start() {
    if (isRunning() || !canStart())
        return;
    m_timer.start();
    qApp->installEventFilter(this);
    emit runningChanged(true);
}

void CAutoPlay::stop() {
    if (!isRunning())
        return;
    m_timer.stop();
    qApp->removeEventFilter(this);
    emit runningChanged(false);
}

void CAutoPlay::setInterval(int ms) {
    const int interval = std::clamp(ms, AUTOPLAY_INTERVAL_MIN_MS, AUTOPLAY_INTERVAL_MAX_MS);
    StoreAutoplayInterval(interval);
    m_timer.setInterval(interval);
}

void CAutoPlay::Step() {
    if (m_doc.CanGoForward())
        m_step();
    if (!m_doc.CanGoForward())
        stop();
}

// Events reach a window before its widgets; only the widget's copy counts, so that a press on
// the board is recognised as one.
bool CAutoPlay::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* widget = static_cast<QWidget*>(watched);
        stop();
        return widget == m_pBoard || m_pBoard->isAncestorOf(widget);
    }
    case QEvent::ShortcutOverride: {
        // Space is the command's own key: its shortcut stops autoplay as a command.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Space || key->modifiers() != Qt::NoModifier)
            stop();
        return false;
    }
    case QEvent::KeyPress:
        stop();
        return false;
    default:
        return false;
    }
}
