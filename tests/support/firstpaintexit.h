// The start-up measurement: with TRIQ_EXIT_AFTER_FIRST_PAINT set, the program ends as soon as
// the watched widget has been painted for the first time, and prints on standard error how long
// that took: since TRIQ_LAUNCHED_AT, when the launcher sets it (CLOCK_MONOTONIC nanoseconds
// taken just before it started the program, see bench/startup_bench.cpp), or else since the
// program was loaded. Header only, so that every program of the start-up benchmarks measures
// itself the same way: triq itself through triq_startup_probe (startup_probe.cpp), the floors
// of the benchmarks through FirstPaintExit::watch.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <cstdio>
#include <ctime>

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
            widget->installEventFilter(new FirstPaintExit(widget, nullptr));
    }
    // Watches, from the application object, the first widget that `isWatched` takes, for a
    // program whose code does not name its widgets to the benchmark.
    static void watchFirst(bool (*isWatched)(const QObject*)) {
        if (!qEnvironmentVariableIsEmpty("TRIQ_EXIT_AFTER_FIRST_PAINT"))
            QCoreApplication::instance()->installEventFilter(
                new FirstPaintExit(QCoreApplication::instance(), isWatched));
    }

    static double MillisecondsSinceStart() {
        const qint64 launched = qEnvironmentVariableIsEmpty("TRIQ_LAUNCHED_AT")
                                    ? 0
                                    : qgetenv("TRIQ_LAUNCHED_AT").toLongLong();
        if (launched <= 0)
            return static_cast<double>(START_UP_CLOCK.nsecsElapsed()) / 1e6;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return static_cast<double>(qint64(now.tv_sec) * 1000000000 + now.tv_nsec - launched) / 1e6;
    }

protected:
    FirstPaintExit(QObject* parent, bool (*isWatched)(const QObject*))
        : QObject(parent), m_isWatched(isWatched) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && (!m_isWatched || m_isWatched(watched))) {
            parent()->removeEventFilter(this);
            // Once the paint is done and on screen.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [] {
                    std::fprintf(stderr, "first paint after %.2f ms\n", MillisecondsSinceStart());
                    QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool (*m_isWatched)(const QObject*);
};
