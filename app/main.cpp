// triq: the desktop program. See CClientApp for what the command line does.
#include "clientapp.h"
#include "commandline.h"
#include "runtimedir.h"

#include "window/language.h"

#include <QCoreApplication>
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
    if (info.action == CCommandLineInfo::Action::Version)
        return AnswerWithoutApplication(info).value_or(0);
    if (info.action == CCommandLineInfo::Action::Help ||
        info.action == CCommandLineInfo::Action::Error) {
        // In the program's language, which needs Qt's core but no display; the errors are made
        // again in it.
        QCoreApplication core(argc, argv);
        const CTranslations translations(ChooseLanguage(LanguageOption(arguments)));
        return AnswerWithoutApplication(ParseCommandLine(arguments)).value_or(2);
    }
    if (!NeedsDisplay(info) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a window nothing may be left behind, not even the run-time folder Qt makes when
    // XDG_RUNTIME_DIR is not set.
    std::optional<CPrivateRuntimeDir> runtimeDir;
    if (!NeedsDisplay(info))
        runtimeDir.emplace();
    CClientApp app(argc, argv);
    return app.run(info);
}
