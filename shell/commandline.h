// The command line: triq [FILE] | --print FILE | --batch [FILE]
// | --export OUT.png|OUT.svg [--move N] [--numbers none|last|ten|all] FILE | --help | --version.
#pragma once

#include "view/boardpainter.h"

#include <QString>
#include <QStringList>

struct CCommandLineInfo {
    enum class Action { Run, Print, Batch, Export, Help, Version, Error };
    Action action = Action::Run;
    QString file;  // the record to open; empty for a new record
    QString error; // what was wrong, for Action::Error
    // Action::Export: the picture file, the position (-1: the end of the record) and the numbers.
    QString exportPath;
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
