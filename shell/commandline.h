// The command line: triq [FILE] | --print FILE | --batch [FILE]
// | --export OUT.png|OUT.svg [--move N] [--numbers none|last|ten|all] FILE
// | --thumbnail FILE OUT.png SIZE | --convert IN OUT | --help | --version.
#pragma once

#include "view/boardpainter.h"

#include <QString>
#include <QStringList>

struct CCommandLineInfo {
    enum class Action { Run, Print, Batch, Export, Thumbnail, Convert, Help, Version, Error };
    Action action = Action::Run;
    QString file;  // the record to open; empty for a new record
    QString error; // what was wrong, for Action::Error
    // Action::Run: the files after the first, each opened by a copy of its own.
    QStringList moreFiles;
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
};

// Parses the arguments after the program name.
CCommandLineInfo ParseCommandLine(const QStringList& arguments);

// True when the raw arguments ask for something that needs no display (--batch, --help,
// --version, or an unknown option to complain about); checked before the application object
// exists.
bool WantsNoDisplay(int argc, char** argv);

QString UsageText();
QString VersionText();
