// triq_startup_probe: triq itself (app/main.cpp and the same libraries) with the start-up
// measurement of firstpaintexit.h, which the program does not carry: with
// TRIQ_EXIT_AFTER_FIRST_PAINT set, it ends once the board view has been painted for the first
// time and prints how long that took.
#include "tests/support/firstpaintexit.h"
#include "view/clientview.h"

#include <QCoreApplication>

namespace {

void WatchTheBoard() {
    FirstPaintExit::watchFirst(
        [](const QObject* object) { return qobject_cast<const CClientView*>(object) != nullptr; });
}

} // namespace

// Run as the application object is made, before the program builds its window.
Q_COREAPP_STARTUP_FUNCTION(WatchTheBoard)
