// What the benchmarks of Qt windows share: showing a window until the platform exposes it, and
// a main that runs the benchmarks in an application of their own settings.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>

// Shows the window and handles its events until the platform has exposed it.
inline bool ShowExposed(QWidget& frame) {
    frame.show();
    for (int i = 0; i < 100 && !frame.windowHandle()->isExposed(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return frame.windowHandle()->isExposed();
}

// Runs the benchmarks named on the command line in a QApplication (offscreen unless
// QT_QPA_PLATFORM says otherwise) whose settings and state live in a folder of their own, so
// that neither the user's settings nor a saved session play a part.
inline int RunQtBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    qputenv("XDG_STATE_HOME", QFile::encodeName(home.filePath(QStringLiteral("state"))));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
