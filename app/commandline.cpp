/*
 * Turns the argument list into a CCommandLineInfo and words the answers to help, version and
 * errors. ParseCommandLine looks each argument up in the OPTIONS table, and TakeOption counts the
 * option's values, checks its action against an earlier one and calls its handler; all of them
 * write into one Parse. After the last argument TakeFiles sorts the file names, and CheckTogether,
 * which needs its result, tests the combination. Each step reports failure as a non-empty text,
 * and the first one ends the parse with the action Error.
 */
#include "commandline.h"

#include "res/identity.h"
#include "thumbnail.h"
#include "window/picturesexport.h"

#include <QCoreApplication>
#include <QTextStream>

#include <array>

namespace {

// Only the exact lower-case words match: "Last" returns false, and *mode then keeps its value.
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

using Action = CCommandLineInfo::Action;

// What the arguments so far have said.
struct Parse {
    CCommandLineInfo info;
    // Plain arguments and the input files of --convert and --thumbnail, in the order given;
    // TakeFiles shares them out.
    QStringList files;
    QString modeOption;      // the option that chose --print, --batch or --export
    // When both are given, the later one is kept and named in the error of CheckTogether.
    QString exportArguments; // --move or --numbers, seen
    QString scaleOption;     // --scale, seen
    QString restoreOption;   // --restore or --no-restore, seen
    bool done = false;       // --help or --version: the rest is not read
};

// Reads an option's values into the parse: empty when they are sound, otherwise the error.
using OptionHandler = QString (*)(Parse& parse, const QString& option, const QStringList& values);

// One row of the table. A row must set handle, since TakeOption calls it without a null check.
struct Option {
    std::array<const char*, 2> names; // the second may be null
    int values;                       // the arguments it takes after it
    // The action it chooses (Run: none), and whether it may be given again.
    Action mode = Action::Run;
    bool repeatable = false;
    // The option's values are counted before its action is checked against an earlier one, or
    // after (the errors come in that order).
    bool modeFirst = false;
    const char* missing = nullptr; // the error when values are missing; "OPTION 后面缺少参数"
    OptionHandler handle = nullptr;
};

// For options whose whole effect is their action, which TakeOption sets.
QString NoValues(Parse&, const QString&, const QStringList&) { return {}; }

// The name's ending decides the picture format, so an unknown one is refused here, before a record
// is read. --export may be repeated, and the last path wins.
QString ExportTo(Parse& p, const QString&, const QStringList& values) {
    if (PictureFormatOf(values[0]) == PictureFormat::Unknown)
        return QCoreApplication::translate("CommandLine",
                                           "--export 的图片文件名须以 .png 或 .svg 结尾：%1")
            .arg(values[0]);
    p.info.exportPath = values[0];
    return {};
}

QString Scale(Parse& p, const QString& option, const QStringList& values) {
    bool ok = false;
    p.info.exportScale = values[0].toInt(&ok);
    // toInt clears ok for text that is no whole number, such as "2x"; "4" converts but fails the
    // range.
    if (!ok || p.info.exportScale < 1 || p.info.exportScale > 3)
        return QCoreApplication::translate("CommandLine", "--scale 只能是 1、2 或 3：%1")
            .arg(values[0]);
    p.scaleOption = option;
    return {};
}

QString Move(Parse& p, const QString& option, const QStringList& values) {
    bool ok = false;
    p.info.exportMove = values[0].toInt(&ok);
    // 0 is the opening position. There is no upper limit here, because the record's length is not
    // known while the arguments are read.
    if (!ok || p.info.exportMove < 0)
        return QCoreApplication::translate("CommandLine", "--move 需要一个不小于 0 的手数：%1")
            .arg(values[0]);
    p.exportArguments = option;
    return {};
}

QString Numbers(Parse& p, const QString& option, const QStringList& values) {
    if (!ParseNumberMode(values[0], &p.info.exportNumbers))
        return QCoreApplication::translate("CommandLine",
                                           "--numbers 只能是 none、last、ten 或 all：%1")
            .arg(values[0]);
    p.exportArguments = option;
    return {};
}

QString Convert(Parse& p, const QString&, const QStringList& values) {
    // The input joins the plain file names, so one more name is caught by TakeFiles: "--convert
    // a.txt b.tqp c.tqp" leaves a.txt and c.tqp in files, which is one too many.
    p.files.append(values[0]);
    p.info.convertPath = values[1];
    return {};
}

QString PdfTo(Parse& p, const QString& option, const QStringList& values) {
    // The name is checked so that swapped arguments never write over the record.
    p.info.pdfPath = values[0];
    // "--print-pdf game.tqp out.pdf" puts game.tqp in pdfPath and is refused here. The
    // two-argument arg() below fills both places at once, so a %1 or %2 inside a file name is not
    // replaced in turn.
    if (!IsPdfName(p.info.pdfPath))
        return QCoreApplication::translate("CommandLine", "%1 的文件名须以 .pdf 结尾：%2")
            .arg(option, p.info.pdfPath);
    return {};
}

QString Thumbnail(Parse& p, const QString&, const QStringList& values) {
    p.files.append(values[0]);
    p.info.thumbnailPath = values[1];
    bool ok = false;
    p.info.thumbnailSize = values[2].toInt(&ok);
    // Both ends of the range are allowed. In the error the limit is filled in first and the user's
    // text last, so that a percent sign in that text is left alone.
    if (!ok || p.info.thumbnailSize < 1 || p.info.thumbnailSize > THUMBNAIL_MAX_SIZE)
        return QCoreApplication::translate("CommandLine", "--thumbnail 的边长须在 1 到 %1 之间：%2")
            .arg(THUMBNAIL_MAX_SIZE)
            .arg(values[2]);
    return {};
}

QString Restore(Parse& p, const QString& option, const QStringList&) {
    // Both names share one table row, so the option as typed tells them apart. They choose no
    // action and so never conflict: after "--restore --no-restore" the answer is No.
    p.info.restore = option == QLatin1String("--restore") ? CCommandLineInfo::Restore::Yes
                                                          : CCommandLineInfo::Restore::No;
    p.restoreOption = option;
    return {};
}

QString Lang(Parse& p, const QString&, const QStringList& values) {
    // An unknown code leaves language empty, which is the error case. If the option is repeated,
    // the last code wins, as in LanguageOption.
    p.info.language = LanguageFromCode(values[0]);
    if (!p.info.language)
        return QCoreApplication::translate("CommandLine", "--lang 只能是 zh 或 en：%1")
            .arg(values[0]);
    return {};
}

// --help or --version: answered at once, the rest unread.
QString Answer(Parse& p, const QString& option, const QStringList&) {
    // The action is set here and not through the table's mode, so no ModeConflict arises: "--print
    // --help" shows the help. An error in an earlier argument still comes first.
    p.info.action = option == QLatin1String("--version") ? Action::Version : Action::Help;
    p.done = true;
    return {};
}

// Fields that a row leaves out keep the defaults of Option, so a row without mode only adds a
// detail to an action. QT_TRANSLATE_NOOP merely marks a text for the translation files; TakeOption
// translates it when it is needed.
const Option OPTIONS[] = {
    {.names = {"--help", "-h"}, .values = 0, .handle = Answer},
    {.names = {"--version", nullptr}, .values = 0, .handle = Answer},
    {.names = {"--print", nullptr},
     .values = 0,
     .mode = Action::Print,
     .repeatable = true,
     .handle = NoValues},
    {.names = {"--batch", nullptr},
     .values = 0,
     .mode = Action::Batch,
     .repeatable = true,
     .handle = NoValues},
    {.names = {"--export", nullptr},
     .values = 1,
     .mode = Action::Export,
     .repeatable = true,
     .handle = ExportTo},
    {.names = {"--move", nullptr}, .values = 1, .handle = Move},
    {.names = {"--numbers", nullptr}, .values = 1, .handle = Numbers},
    {.names = {"--scale", nullptr}, .values = 1, .handle = Scale},
    {.names = {"--convert", nullptr},
     .values = 2,
     .mode = Action::Convert,
     .modeFirst = true,
     .missing = QT_TRANSLATE_NOOP("CommandLine", "--convert 需要读入和写出的两个棋谱文件"),
     .handle = Convert},
    {.names = {"--print-pdf", nullptr},
     .values = 1,
     .mode = Action::PrintPdf,
     .modeFirst = true,
     .handle = PdfTo},
    {.names = {"--figures-pdf", nullptr},
     .values = 1,
     .mode = Action::FiguresPdf,
     .modeFirst = true,
     .handle = PdfTo},
    {.names = {"--thumbnail", nullptr},
     .values = 3,
     .mode = Action::Thumbnail,
     .modeFirst = true,
     .missing =
         QT_TRANSLATE_NOOP("CommandLine", "--thumbnail 需要棋谱文件、图片文件和边长三个参数"),
     .handle = Thumbnail},
    {.names = {"--restore", "--no-restore"}, .values = 0, .handle = Restore},
    {.names = {"--lang", nullptr}, .values = 1, .handle = Lang},
};

// The whole argument must match, so "--scale=2" is not found and ends as an unknown option. The
// result points into the static table and stays valid.
const Option* FindOption(const QString& arg) {
    for (const Option& option : OPTIONS)
        for (const char* name : option.names)
            if (name && arg == QLatin1String(name))
                return &option;
    return nullptr;
}

// The error of an option that chooses an action when another was chosen before.
QString ModeConflict(const Parse& p, const Option& option, const QString& arg) {
    // Run stands for no action on either side. "--print --print" passes because --print is
    // repeatable, while a second --convert conflicts with the first, since its new values would
    // mix with the old ones.
    if (option.mode == Action::Run || p.info.action == Action::Run ||
        (option.repeatable && p.info.action == option.mode))
        return {};
    return QCoreApplication::translate("CommandLine", "%1 与 %2 不能同时使用")
        .arg(p.modeOption, arg);
}

// One option at arguments[i], with its values (i moves past them): empty, or the error.
QString TakeOption(Parse& p, const Option& option, const QStringList& arguments, qsizetype& i) {
    const QString arg = arguments[i];
    // With modeFirst, "--batch --convert" reports the conflict although the files are missing too;
    // "--batch --export" reports the missing value.
    if (option.modeFirst)
        if (QString conflict = ModeConflict(p, option, arg); !conflict.isEmpty())
            return conflict;
    // With three arguments and --scale at index 2, 2 + 1 reaches the size and the value is
    // missing. An option without values always passes. Values are taken whatever they look like:
    // in "--export --help" the second word is the picture's name.
    if (i + option.values >= arguments.size())
        return option.missing
                   ? QCoreApplication::translate("CommandLine", option.missing)
                   : QCoreApplication::translate("CommandLine", "%1 后面缺少参数").arg(arg);
    const QStringList values = arguments.mid(i + 1, option.values);
    // i stops on the last value, because the loop in ParseCommandLine adds the final step:
    // --thumbnail at 0 leaves i at 3, and the next argument read is 4.
    i += option.values;
    if (!option.modeFirst)
        if (QString conflict = ModeConflict(p, option, arg); !conflict.isEmpty())
            return conflict;
    // The handler runs only after the count and the conflict check, so it may index its values
    // freely and a conflicting option stores nothing.
    if (QString error = option.handle(p, arg, values); !error.isEmpty())
        return error;
    if (option.mode != Action::Run) {
        // The action is recorded last, once the option is accepted; later options are checked
        // against it, and modeOption gives its name as typed for the errors.
        p.info.action = option.mode;
        p.modeOption = arg;
    }
    return {};
}

// The record files: the first is the one to open; a file manager hands over every file chosen,
// and each of the others opens in a window of its own.
QString TakeFiles(Parse& p) {
    // For a, b and c in the window mode, a becomes info.file, and b and c become moreFiles. Every
    // other action takes one file at most.
    if (p.files.size() > 1 && p.info.action == Action::Run)
        p.info.moreFiles = p.files.mid(1);
    else if (p.files.size() > 1)
        return QCoreApplication::translate("CommandLine", "只能打开一个棋谱文件");
    // Without a file name info.file is left as it was, and CheckTogether decides whether the
    // action can do without one.
    if (!p.files.isEmpty())
        p.info.file = p.files.constFirst();
    return {};
}

// What the options given need of each other and of the record file.
QString CheckTogether(const Parse& p) {
    // These checks wait until all arguments are read, so the order of options does not matter:
    // "--move 3 --export a.png g.tqp" is as good as --move coming last. Convert and Thumbnail need
    // no file check, because their handlers add the input themselves.
    const Action action = p.info.action;
    if (action == Action::Print && p.info.file.isEmpty())
        return QCoreApplication::translate("CommandLine", "--print 需要一个棋谱文件");
    if ((action == Action::PrintPdf || action == Action::FiguresPdf) && p.info.file.isEmpty())
        return QCoreApplication::translate("CommandLine", "%1 需要一个棋谱文件").arg(p.modeOption);
    // --figures-pdf is left out on purpose of this pair: it draws the whole record, so a single
    // position or number mode is refused with it.
    if (!p.exportArguments.isEmpty() && action != Action::Export && action != Action::PrintPdf)
        return QCoreApplication::translate("CommandLine",
                                           "%1 只能与 --export 或 --print-pdf 一起使用")
            .arg(p.exportArguments);
    if (!p.scaleOption.isEmpty() && action != Action::Export)
        return QCoreApplication::translate("CommandLine", "--scale 只能与 --export 一起使用");
    if (action == Action::Export && p.info.file.isEmpty())
        return QCoreApplication::translate("CommandLine", "--export 需要一个棋谱文件");
    if (!p.restoreOption.isEmpty() && action != Action::Batch)
        return QCoreApplication::translate("CommandLine", "%1 只能与 --batch 一起使用")
            .arg(p.restoreOption);
    return {};
}

CCommandLineInfo Failed(CCommandLineInfo info, const QString& error) {
    // Replaces an action chosen before the error, so that it is not carried out; the other fields
    // keep what was read.
    info.action = Action::Error;
    info.error = error;
    return info;
}

} // namespace

// The list must come without the program's own name, since the entry at 0 is read like the others
// and would count as a record file.
CCommandLineInfo ParseCommandLine(const QStringList& arguments) {
    Parse p;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size() && !p.done; ++i) {
        const QString& arg = arguments[i];
        // After "--" nothing is looked up, so even a file called "--print" can be opened.
        const Option* option = optionsEnded ? nullptr : FindOption(arg);
        if (!optionsEnded && arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (option) {
            if (const QString error = TakeOption(p, *option, arguments, i); !error.isEmpty())
                return Failed(p.info, error);
        } else if (!optionsEnded && arg.startsWith(u'-') && arg.size() > 1) {
            CCommandLineInfo info = Failed(
                p.info, QCoreApplication::translate("CommandLine", "未知的选项：%1").arg(arg));
            // A mistyped option gets a one-line answer from ErrorText; the other errors leave
            // showUsage alone.
            info.showUsage = false;
            return info;
        } else {
            p.files.append(arg);
        }
    }
    // Help and version skip the checks below, so they work without the file that another option
    // would need.
    if (p.done)
        return p.info;
    // TakeFiles must come first, because CheckTogether reads the info.file it sets.
    if (QString error = TakeFiles(p); !error.isEmpty())
        return Failed(p.info, error);
    if (QString error = CheckTogether(p); !error.isEmpty())
        return Failed(p.info, error);
    return p.info;
}

bool NeedsDisplay(const CCommandLineInfo& info) {
    return info.action == CCommandLineInfo::Action::Run;
}

QString UsageText() {
    // The whole text is one translation key. Any change to it, even a space, needs the same change
    // in the translation files, or Qt falls back to this Chinese text.
    return QCoreApplication::translate(
        "CommandLine",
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
        "  --batch [棋谱.tqp] 批处理：不显示窗口，从标准输入逐行读取命令并执行（命令见下）\n"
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
        "  --lang zh|en       用中文或英文显示；不给出时按“查看 → 语言”的选择或系统的语言\n"
        "  --help, -h         显示本说明\n"
        "  --version          显示版本号\n"
        "  --                 其后的参数都是文件名\n"
        "\n"
        "批处理命令（每行一条；空行和以 # 开头的行不执行）：\n"
        "  click X Y          在格点 (X, Y) 上按鼠标左键（棋盘上的点为 1 到 19）\n"
        "  rclick X Y         在格点 (X, Y) 上按鼠标右键，用最近一次选定的右键工具\n"
        "  command 名称       执行该命令，名称如 ID_PASS、ID_BACK_TEN、ID_RCLICK_BLACK_STAR，\n"
        "                     也可以是命令号；命令不可用时输出 disabled 名称\n"
        "  new                新建棋谱\n"
        "  open 路径          打开棋谱文件\n"
        "  save 路径          不显示对话框，把棋谱保存为该文件（.txt 为文本棋谱）\n"
        "  export 路径.png    把棋盘画面写成 PNG 图片\n"
        "  dump               输出当前状态：手数、最后一手、是否修改、标题、显示与规则棋盘\n"
        "  消息框的文字输出为 message 文字；询问保存的对话框答“否”。\n"
        "\n"
        "退出状态：0 成功；1 文件无法读取或写入、打印失败；2 参数有误。\n");
}

// Reads the language without a full parse, because the parser's error texts are translated as they
// are made and so need the translator installed beforehand. It reports no errors: an unknown code
// gives an empty result, and ParseCommandLine words the complaint.
std::optional<Language> LanguageOption(const QStringList& arguments) {
    std::optional<Language> language;
    // The bound leaves room for a value, so a final --lang without one is passed over.
    for (qsizetype i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--"))
            break;
        if (arguments[i] == QLatin1String("--lang"))
            language = LanguageFromCode(arguments[++i]);
    }
    return language;
}

QString VersionText() { return QStringLiteral(TRIQ_COMMAND " " TRIQ_VERSION "\n"); }

// Returns the exit status when a text is the whole answer, and nothing when the action still has
// to be carried out. The temporary streams write out their text when they are destroyed at the end
// of each statement.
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
        return QCoreApplication::translate("CommandLine", "triq: %1（triq --help 列出全部选项）\n")
            .arg(info.error);
    // The usage is added after arg() has run, so only the first part is searched for a place to
    // fill.
    return QStringLiteral("triq: %1\n\n").arg(info.error) + UsageText();
}
