#include "commandline.h"

#include "res/identity.h"
#include "thumbnail.h"
#include "window/picturesexport.h"

#include <QTextStream>

namespace {

bool ParseNumberMode(const QString& text, NumberMode* mode) {
    static const struct {
        const char* name;
        NumberMode mode;
    } modes[] = {{"none", NumberMode::None},
                 {"last", NumberMode::LastOne},
                 {"ten", NumberMode::LastTen},
                 {"all", NumberMode::All}};
    for (const auto& m : modes) {
        if (text == QLatin1String(m.name)) {
            *mode = m.mode;
            return true;
        }
    }
    return false;
}

bool IsPdfName(const QString& name) {
    return name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

} // namespace

CCommandLineInfo ParseCommandLine(const QStringList& arguments) {
    CCommandLineInfo info;
    QStringList files;
    bool optionsEnded = false;
    QString modeOption;      // the option that chose --print, --batch or --export
    QString exportArguments; // --move or --numbers, seen
    QString scaleOption;     // --scale, seen
    QString restoreOption;   // --restore or --no-restore, seen
    auto fail = [&info](const QString& error) {
        info.action = CCommandLineInfo::Action::Error;
        info.error = error;
        return info;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (!optionsEnded && arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (!optionsEnded &&
                   (arg == QLatin1String("--help") || arg == QLatin1String("-h"))) {
            info.action = CCommandLineInfo::Action::Help;
            return info;
        } else if (!optionsEnded && arg == QLatin1String("--version")) {
            info.action = CCommandLineInfo::Action::Version;
            return info;
        } else if (!optionsEnded &&
                   (arg == QLatin1String("--print") || arg == QLatin1String("--batch"))) {
            const auto mode = arg == QLatin1String("--print") ? CCommandLineInfo::Action::Print
                                                              : CCommandLineInfo::Action::Batch;
            if (info.action != CCommandLineInfo::Action::Run && info.action != mode)
                return fail(QStringLiteral("%1 与 %2 不能同时使用").arg(modeOption, arg));
            info.action = mode;
            modeOption = arg;
        } else if (!optionsEnded &&
                   (arg == QLatin1String("--export") || arg == QLatin1String("--move") ||
                    arg == QLatin1String("--numbers") || arg == QLatin1String("--scale"))) {
            if (i + 1 >= arguments.size())
                return fail(QStringLiteral("%1 后面缺少参数").arg(arg));
            const QString value = arguments[++i];
            if (arg == QLatin1String("--export")) {
                if (info.action != CCommandLineInfo::Action::Run &&
                    info.action != CCommandLineInfo::Action::Export)
                    return fail(QStringLiteral("%1 与 %2 不能同时使用").arg(modeOption, arg));
                if (PictureFormatOf(value) == PictureFormat::Unknown)
                    return fail(QStringLiteral("--export 的图片文件名须以 .png 或 .svg 结尾：%1")
                                    .arg(value));
                info.action = CCommandLineInfo::Action::Export;
                info.exportPath = value;
                modeOption = arg;
            } else if (arg == QLatin1String("--scale")) {
                bool ok = false;
                info.exportScale = value.toInt(&ok);
                if (!ok || info.exportScale < 1 || info.exportScale > 3)
                    return fail(QStringLiteral("--scale 只能是 1、2 或 3：%1").arg(value));
                scaleOption = arg;
            } else if (arg == QLatin1String("--move")) {
                bool ok = false;
                info.exportMove = value.toInt(&ok);
                if (!ok || info.exportMove < 0)
                    return fail(QStringLiteral("--move 需要一个不小于 0 的手数：%1").arg(value));
                exportArguments = arg;
            } else {
                if (!ParseNumberMode(value, &info.exportNumbers))
                    return fail(
                        QStringLiteral("--numbers 只能是 none、last、ten 或 all：%1").arg(value));
                exportArguments = arg;
            }
        } else if (!optionsEnded && arg == QLatin1String("--convert")) {
            if (info.action != CCommandLineInfo::Action::Run)
                return fail(QStringLiteral("%1 与 %2 不能同时使用").arg(modeOption, arg));
            if (i + 2 >= arguments.size())
                return fail(QStringLiteral("--convert 需要读入和写出的两个棋谱文件"));
            files.append(arguments[++i]);
            info.convertPath = arguments[++i];
            info.action = CCommandLineInfo::Action::Convert;
            modeOption = arg;
        } else if (!optionsEnded &&
                   (arg == QLatin1String("--print-pdf") || arg == QLatin1String("--figures-pdf"))) {
            const auto mode = arg == QLatin1String("--print-pdf")
                                  ? CCommandLineInfo::Action::PrintPdf
                                  : CCommandLineInfo::Action::FiguresPdf;
            if (info.action != CCommandLineInfo::Action::Run)
                return fail(QStringLiteral("%1 与 %2 不能同时使用").arg(modeOption, arg));
            if (i + 1 >= arguments.size())
                return fail(QStringLiteral("%1 后面缺少参数").arg(arg));
            // The name is checked so that swapped arguments never write over the record.
            info.pdfPath = arguments[++i];
            if (!IsPdfName(info.pdfPath))
                return fail(QStringLiteral("%1 的文件名须以 .pdf 结尾：%2").arg(arg, info.pdfPath));
            info.action = mode;
            modeOption = arg;
        } else if (!optionsEnded && arg == QLatin1String("--thumbnail")) {
            if (info.action != CCommandLineInfo::Action::Run)
                return fail(QStringLiteral("%1 与 %2 不能同时使用").arg(modeOption, arg));
            if (i + 3 >= arguments.size())
                return fail(QStringLiteral("--thumbnail 需要棋谱文件、图片文件和边长三个参数"));
            files.append(arguments[++i]);
            info.thumbnailPath = arguments[++i];
            bool ok = false;
            info.thumbnailSize = arguments[++i].toInt(&ok);
            if (!ok || info.thumbnailSize < 1 || info.thumbnailSize > THUMBNAIL_MAX_SIZE)
                return fail(QStringLiteral("--thumbnail 的边长须在 1 到 %1 之间：%2")
                                .arg(THUMBNAIL_MAX_SIZE)
                                .arg(arguments[i]));
            info.action = CCommandLineInfo::Action::Thumbnail;
            modeOption = arg;
        } else if (!optionsEnded &&
                   (arg == QLatin1String("--restore") || arg == QLatin1String("--no-restore"))) {
            info.restore = arg == QLatin1String("--restore") ? CCommandLineInfo::Restore::Yes
                                                             : CCommandLineInfo::Restore::No;
            restoreOption = arg;
        } else if (!optionsEnded && arg.startsWith(u'-') && arg.size() > 1) {
            fail(QStringLiteral("未知的选项：%1").arg(arg));
            info.showUsage = false;
            return info;
        } else {
            files.append(arg);
        }
    }
    // A file manager hands over every file chosen; each opens in a window of its own.
    if (files.size() > 1 && info.action == CCommandLineInfo::Action::Run) {
        info.moreFiles = files.mid(1);
    } else if (files.size() > 1) {
        info.action = CCommandLineInfo::Action::Error;
        info.error = QStringLiteral("只能打开一个棋谱文件");
        return info;
    }
    if (!files.isEmpty())
        info.file = files.constFirst();
    if (info.action == CCommandLineInfo::Action::Print && info.file.isEmpty())
        return fail(QStringLiteral("--print 需要一个棋谱文件"));
    if ((info.action == CCommandLineInfo::Action::PrintPdf ||
         info.action == CCommandLineInfo::Action::FiguresPdf) &&
        info.file.isEmpty())
        return fail(QStringLiteral("%1 需要一个棋谱文件").arg(modeOption));
    if (!exportArguments.isEmpty() && info.action != CCommandLineInfo::Action::Export &&
        info.action != CCommandLineInfo::Action::PrintPdf &&
        info.action != CCommandLineInfo::Action::Error)
        return fail(
            QStringLiteral("%1 只能与 --export 或 --print-pdf 一起使用").arg(exportArguments));
    if (!scaleOption.isEmpty() && info.action != CCommandLineInfo::Action::Export &&
        info.action != CCommandLineInfo::Action::Error)
        return fail(QStringLiteral("--scale 只能与 --export 一起使用"));
    if (info.action == CCommandLineInfo::Action::Export && info.file.isEmpty())
        return fail(QStringLiteral("--export 需要一个棋谱文件"));
    if (!restoreOption.isEmpty() && info.action != CCommandLineInfo::Action::Batch &&
        info.action != CCommandLineInfo::Action::Error)
        return fail(QStringLiteral("%1 只能与 --batch 一起使用").arg(restoreOption));
    return info;
}

bool NeedsDisplay(const CCommandLineInfo& info) {
    return info.action == CCommandLineInfo::Action::Run;
}

bool WritesOneOutput(const CCommandLineInfo& info) {
    switch (info.action) {
    case CCommandLineInfo::Action::Print:
    case CCommandLineInfo::Action::PrintPdf:
    case CCommandLineInfo::Action::FiguresPdf:
    case CCommandLineInfo::Action::Export:
    case CCommandLineInfo::Action::Thumbnail:
    case CCommandLineInfo::Action::Convert:
        return true;
    default:
        return false;
    }
}

QString UsageText() {
    return QStringLiteral(
        "用法：triq [棋谱.tqp ...]\n"
        "      triq --print 棋谱.tqp\n"
        "      triq --print-pdf 输出.pdf [--move N] [--numbers none|last|ten|all] 棋谱.tqp\n"
        "      triq --figures-pdf 输出.pdf 棋谱.tqp\n"
        "      triq --batch [--restore|--no-restore] [棋谱.tqp]\n"
        "      triq --export 图片.png|图片.svg [--move N] [--numbers none|last|ten|all]\n"
        "                   [--scale 1|2|3] 棋谱.tqp\n"
        "      triq --thumbnail 棋谱.tqp 图片.png 边长\n"
        "      triq --convert 读入的棋谱 写出的棋谱\n"
        "      triq --help | --version\n"
        "\n"
        "岚式三色围棋Triq：三色围棋（黑、白、花）单机打谱程序。\n"
        "\n"
        "  棋谱.tqp           打开该棋谱；不给出时新建棋谱；给出几个时每个各开一个窗口\n"
        "  --print 棋谱.tqp   不显示打印对话框，在默认打印机上打印该棋谱的棋盘，然后退出\n"
        "  --print-pdf 输出.pdf 棋谱.tqp\n"
        "                     不显示窗口，把棋盘按打印的样子写成一页 PDF 文件\n"
        "  --figures-pdf 输出.pdf 棋谱.tqp\n"
        "                     不显示窗口，把整局棋谱按每图100手的棋谱图写成 PDF 文件\n"
        "  --batch [棋谱.tqp] 批处理：不显示窗口，从标准输入逐行读取命令并执行\n"
        "                     （命令见 README 的“批处理模式”一节）\n"
        "  --restore          批处理开始时恢复上次没有正常退出时未保存的棋谱\n"
        "  --no-restore       批处理开始时删除这些未保存棋谱的恢复记录\n"
        "  --export 图片      不显示窗口，把棋盘画成图片（PNG 或 SVG，按文件名后缀）后退出\n"
        "  --move N           图片或 PDF 显示第 N 手时的局面（0 为开局）；不给出时显示最后一手\n"
        "  --numbers 方式     图片或 PDF 上的手数：none 不显示（默认），last 最后1手，ten "
        "最后10手，\n"
        "                     all 全部\n"
        "  --scale N          图片放大为 N 倍（1、2 或 3；默认 1）\n"
        "  --thumbnail 棋谱.tqp 图片.png 边长\n"
        "                     不显示窗口，把棋谱的终局画成边长为给定像素的 PNG 缩略图\n"
        "  --convert 读入 写出 把棋谱转换成写出文件名要求的形式：.txt 为文本棋谱，\n"
        "                     其他为 .tqp 文件；读入的可以是两种形式中的任一种\n"
        "  --help, -h         显示本说明\n"
        "  --version          显示版本号\n"
        "  --                 其后的参数都是文件名\n"
        "\n"
        "退出状态：0 成功；1 文件无法读取或写入、打印失败；2 参数有误。\n");
}

QString VersionText() { return QStringLiteral(TRIQ_COMMAND " " TRIQ_VERSION "\n"); }

std::optional<int> AnswerWithoutApplication(const CCommandLineInfo& info) {
    switch (info.action) {
    case CCommandLineInfo::Action::Help:
        QTextStream(stdout) << UsageText();
        return 0;
    case CCommandLineInfo::Action::Version:
        QTextStream(stdout) << VersionText();
        return 0;
    case CCommandLineInfo::Action::Error:
        QTextStream(stderr) << ErrorText(info);
        return 2;
    default:
        return std::nullopt;
    }
}

QString ErrorText(const CCommandLineInfo& info) {
    if (!info.showUsage)
        return QStringLiteral("triq: %1（triq --help 列出全部选项）\n").arg(info.error);
    return QStringLiteral("triq: %1\n\n").arg(info.error) + UsageText();
}
