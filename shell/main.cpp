// triq: the desktop program. See CClientApp for what the command line does.
#include "clientapp.h"
#include "commandline.h"

#include <QtGlobal>

int main(int argc, char** argv) {
    // The batch mode, --help and --version need no display.
    if (WantsNoDisplay(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CClientApp app(argc, argv);
    return app.run();
}
