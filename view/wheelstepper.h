// CWheelStepper: the mouse wheel over a widget as steps through the record. Each notch is one
// step: turning the wheel towards the user (scrolling down) steps forward, away from the user
// steps back, as in other Go record editors. A high-resolution wheel reports parts of a notch;
// they add up to whole notches, so one physical notch is never two steps and a half-turned
// notch is none. Turning the other way drops what was added up so far.
#pragma once

#include <QObject>

#include <functional>

class QWidget;

class CWheelStepper : public QObject {
    Q_OBJECT
public:
    // One notch of a standard wheel, in eighths of a degree (QWheelEvent::angleDelta).
    static constexpr int NOTCH = 120;

    // step(true) steps forward, step(false) back; called once per notch. The stepper watches
    // the widget's wheel events and belongs to the widget.
    using StepHandler = std::function<void(bool forward)>;
    CWheelStepper(QWidget* widget, StepHandler step);

    // Adds a vertical wheel delta (positive away from the user) and returns the whole notches
    // it completes: positive forward, negative back.
    int addDelta(int angleDelta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    StepHandler m_step;
    int m_nPending = 0; // towards the user positive, as the steps are counted
};
