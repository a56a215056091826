// triq: the desktop program. See CClientApp for what the command line does.
#include "clientapp.h"
#include "commandline.h"
#include "runtimedir.h"

#include <QFile>
#include <QtGlobal>

#include <optional>

int main(int argc, char** argv) {
    // The command line is read before Qt starts: --help, --version and a bad argument are
    // answered without a display, and the modes without a window never look for one.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CCommandLineInfo info = ParseCommandLine(arguments);
    if (const std::optional<int> status = AnswerWithoutApplication(info))
        return *status;
    if (!NeedsDisplay(info) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::optional<CPrivateRuntimeDir> runtimeDir;
    if (WritesOneOutput(info))
        runtimeDir.emplace();
    CClientApp app(argc, argv);
    return app.run(info);
}
