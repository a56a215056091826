// The floor for start-up and memory of a window that shows what triq's window shows at start,
// built from the same Qt widgets and doing nothing else (bench/floorframe.h). Measured as triq
// is (TRIQ_EXIT_AFTER_FIRST_PAINT=1, tests/support/firstpaintexit.h); see
// bench/startup_memory.sh.
#include "bench/floorframe.h"
#include "tests/support/firstpaintexit.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    CFloorFrame window;
    FirstPaintExit::watch(window.view());
    window.show();
    return app.exec();
}
