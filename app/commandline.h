// The command line: triq [FILE] | --print FILE | --print-pdf OUT.pdf FILE
// | --figures-pdf OUT.pdf FILE | --batch [FILE]
// | --export OUT.png|OUT.svg [--move N] [--numbers none|last|ten|all] [--scale N] FILE
// | --thumbnail FILE OUT.png SIZE | --convert IN OUT | --help | --version; any of them with
// --lang zh|en.
#pragma once

#include "view/boardpainter.h"
#include "window/language.h"

#include <QString>
#include <QStringList>

#include <optional>

struct CCommandLineInfo {
    enum class Action {
        Run,
        Print,
        PrintPdf,
        FiguresPdf,
        Batch,
        Export,
        Thumbnail,
        Convert,
        Help,
        Version,
        Error
    };
    Action action = Action::Run;
    QString file;  // the record to open; empty for a new record
    QString error; // what was wrong, for Action::Error
    // Action::Error: false for an unknown option, which gets a one-line hint instead of the
    // whole usage text.
    bool showUsage = true;
    // Action::Run: the files after the first, each opened by a copy of its own.
    QStringList moreFiles;
    // Action::PrintPdf and Action::FiguresPdf: the PDF file.
    QString pdfPath;
    // Action::Thumbnail: the PNG file and its width and height.
    QString thumbnailPath;
    int thumbnailSize = 0;
    // Action::Batch: the answer to the restore question (--restore, --no-restore); without
    // one the batch mode leaves the recovery files of other copies alone.
    enum class Restore { None, Yes, No };
    Restore restore = Restore::None;
    // Action::Export: the picture file, the position (-1: the end of the record) and the numbers.
    QString exportPath;
    // Action::Convert: the file written (the record read is `file`).
    QString convertPath;
    int exportMove = -1;
    NumberMode exportNumbers = NumberMode::None;
    int exportScale = 1; // the picture at 1, 2 or 3 times the board's own size
    // --lang: the language to speak, for any action; nothing to take the chosen or the system's.
    std::optional<Language> language;
};

// Parses the arguments after the program name.
CCommandLineInfo ParseCommandLine(const QStringList& arguments);

// The language of --lang wherever it stands before "--", also after --help (whose parse stops
// there): nothing when not given or not known.
std::optional<Language> LanguageOption(const QStringList& arguments);

// True for the window; every other action runs without a display.
bool NeedsDisplay(const CCommandLineInfo& info);

// The text of --help: every option. UsageText() goes to standard error after a bad argument.
QString UsageText();
// "triq 2.5.0".
QString VersionText();
// Answers --help (status 0), --version (0) and a bad command line (2) on standard output or
// standard error; nullopt for the actions that need the application.
std::optional<int> AnswerWithoutApplication(const CCommandLineInfo& info);

// The line for an error: "triq: ERROR", then the usage text or, for an unknown option, a hint.
QString ErrorText(const CCommandLineInfo& info);
