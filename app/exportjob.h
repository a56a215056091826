// triq --export OUT.png|OUT.svg [--move N] [--numbers none|last|ten|all] FILE.tqp: the record's
// picture written without a window. The record file is read as Open reads it, but the
// recent-file list is left alone.
#pragma once

class QTextStream;
struct CCommandLineInfo;

// Writes the picture and returns the exit status: 0 when written; 1 when the record file cannot
// be read or the picture cannot be written; 2 when --move lies beyond the record. Messages go
// to `err` as "triq: ...".
int RunPictureExport(const CCommandLineInfo& info, QTextStream& err);
