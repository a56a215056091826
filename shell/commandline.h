// The command line: triq [FILE] | --print FILE | --batch [FILE] | --help | --version.
#pragma once

#include <QString>
#include <QStringList>

struct CCommandLineInfo {
    enum class Action { Run, Print, Batch, Help, Version, Error };
    Action action = Action::Run;
    QString file;  // the record to open; empty for a new record
    QString error; // what was wrong, for Action::Error
};

// Parses the arguments after the program name.
CCommandLineInfo ParseCommandLine(const QStringList& arguments);

// True when the raw arguments ask for something that needs no display (--batch, --help,
// --version, or an unknown option to complain about); checked before the application object
// exists.
bool WantsNoDisplay(int argc, char** argv);

QString UsageText();
QString VersionText();
