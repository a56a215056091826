// The start-up measurement: with TRIQ_EXIT_AFTER_FIRST_PAINT set, the program ends as soon as
// the watched widget has been painted for the first time, and prints on standard error how long
// that took since the program was loaded. Header only, so that the minimal Qt program of the
// benchmarks measures itself the same way.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <cstdio>

// Started while the program's static objects are made, before main().
inline const QElapsedTimer START_UP_CLOCK = [] {
    QElapsedTimer clock;
    clock.start();
    return clock;
}();

class FirstPaintExit : public QObject {
public:
    // Watches the widget when TRIQ_EXIT_AFTER_FIRST_PAINT is set; does nothing otherwise.
    static void watch(QWidget* widget) {
        if (!qEnvironmentVariableIsEmpty("TRIQ_EXIT_AFTER_FIRST_PAINT"))
            widget->installEventFilter(new FirstPaintExit(widget));
    }

protected:
    explicit FirstPaintExit(QObject* parent) : QObject(parent) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Once the paint is done and on screen.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [] {
                    std::fprintf(stderr, "first paint after %.1f ms\n",
                                 static_cast<double>(START_UP_CLOCK.nsecsElapsed()) / 1e6);
                    QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};
