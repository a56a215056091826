/*
 * Turns the program's arguments into one CCommandLineInfo and supplies the help and version texts.
 * WantsNoDisplay scans the raw argv separately and gives only a yes or no, while ParseCommandLine
 * settles the action, the file and the error text. Both stop recognising options after "--", so a
 * change to the options has to be made with both scans in mind.
 */
#include "commandline.h"

#include <cstring>

// The first help, version or unknown option ends the parse: "--help --foo" gives Help, "--foo
// --help" gives Error.
CCommandLineInfo ParseCommandLine(const QStringList& arguments) {
    CCommandLineInfo info;
    QStringList files;
    bool optionsEnded = false;
    for (const QString& arg : arguments) {
        if (!optionsEnded && arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && (arg == QLatin1String("--help") || arg == QLatin1String("-h"))) {
            info.action = CCommandLineInfo::Action::Help;
            return info;
        } else if (!optionsEnded && arg == QLatin1String("--version")) {
            info.action = CCommandLineInfo::Action::Version;
            return info;
        } else if (!optionsEnded && (arg == QLatin1String("--print") || arg == QLatin1String("--batch"))) {
            const auto mode = arg == QLatin1String("--print") ? CCommandLineInfo::Action::Print
                                                             : CCommandLineInfo::Action::Batch;
            // Run here means that no mode was chosen yet, so repeating one mode is accepted and
            // only mixing the two fails.
            if (info.action != CCommandLineInfo::Action::Run && info.action != mode) {
                info.action = CCommandLineInfo::Action::Error;
                info.error = QStringLiteral("--print 与 --batch 不能同时使用");
                return info;
            }
            info.action = mode;
        } else if (!optionsEnded && arg.startsWith(u'-') && arg.size() > 1) {
            info.action = CCommandLineInfo::Action::Error;
            info.error = QStringLiteral("未知的选项：%1").arg(arg);
            return info;
        } else {
            // A lone "-" counts as a file name, and after "--" so does everything else, such as
            // "-a.tqp".
            files.append(arg);
        }
    }
    if (files.size() > 1) {
        info.action = CCommandLineInfo::Action::Error;
        info.error = QStringLiteral("只能打开一个棋谱文件");
        return info;
    }
    if (!files.isEmpty())
        info.file = files.constFirst();
    // Tested after the loop because the file may stand before or after --print.
    if (info.action == CCommandLineInfo::Action::Print && info.file.isEmpty()) {
        info.action = CCommandLineInfo::Action::Error;
        info.error = QStringLiteral("--print 需要一个棋谱文件");
    }
    return info;
}

bool WantsNoDisplay(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            return false;
        // Every long option but --print either needs no window or is an error to report.
        if (std::strncmp(argv[i], "--", 2) == 0 && std::strcmp(argv[i], "--print") != 0)
            return true;
        if (std::strcmp(argv[i], "-h") == 0)
            return true;
    }
    // Plain names, --print and unknown short options such as "-x" end up here.
    return false;
}

QString UsageText() {
    return QStringLiteral(
        "用法：triq [棋谱.tqp]\n"
        "      triq --print 棋谱.tqp\n"
        "      triq --batch [棋谱.tqp]\n"
        "\n"
        "岚式三色围棋Triq：三色围棋（黑、白、花）单机打谱程序。\n"
        "\n"
        "  棋谱.tqp           打开该棋谱；不给出时新建棋谱\n"
        "  --print 棋谱.tqp   不显示打印对话框，在当前打印机上打印该棋谱，然后退出\n"
        "  --batch [棋谱.tqp] 批处理：不显示窗口，从标准输入逐行读取命令并执行\n"
        "                     （命令见 README 的“批处理模式”一节）\n"
        "  --help             显示本说明\n"
        "  --version          显示版本号\n");
}

QString VersionText() { return QStringLiteral("岚式三色围棋Triq 2.5\n"); }
