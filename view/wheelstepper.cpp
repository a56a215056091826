/*
 * Intercepts the widget's wheel events, collects their deltas in m_nPending and calls the step
 * handler once per completed notch.
 */
#include "wheelstepper.h"

#include <QWheelEvent>
#include <QWidget>

#include <cstdlib>

CWheelStepper::CWheelStepper(QWidget* widget, StepHandler step)
    : QObject(widget), m_step(std::move(step)) {
    widget->installEventFilter(this);
}

int CWheelStepper::addDelta(int angleDelta) {
    const int forward = -angleDelta;
    if ((forward > 0 && m_nPending < 0) || (forward < 0 && m_nPending > 0))
        m_nPending = 0;
    m_nPending += forward;
    const int notches = m_nPending / NOTCH; // towards zero: a part of a notch stays pending
    // Keeps the remainder: two deltas of -80 make 160, which yields one forward step and leaves 40
    // pending.
    m_nPending -= notches * NOTCH;
    return notches;
}

bool CWheelStepper::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    auto* wheel = static_cast<QWheelEvent*>(event);
    const int notches = addDelta(wheel->angleDelta().y());
    for (int i = 0; i < std::abs(notches); ++i)
        m_step(notches > 0);
    wheel->accept();
    // Consumed even when no notch completed, so the widget's own wheel handling never runs.
    return true;
}
