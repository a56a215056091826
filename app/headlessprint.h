// triq --print FILE, --print-pdf OUT.pdf [--move N] [--numbers ...] FILE and
// --figures-pdf OUT.pdf FILE: printing without a window and without a dialog. Every failure is
// told on standard error; nothing waits for an answer.
#pragma once

class QTextStream;
struct CCommandLineInfo;

// Prints the record's board on the default printer (--print: the position an opened record
// shows, its start), writes the board as a one-page PDF (--print-pdf: the end of the record
// unless --move says otherwise) or the whole record as figures of 100 moves (--figures-pdf).
// The exit status: 0 when printed or written; 1 when the record cannot be read, there is no
// printer, the job cannot start or the file cannot be written; 2 when --move lies beyond the
// record. Messages go to `err` as "triq: ...".
int RunHeadlessPrint(const CCommandLineInfo& info, QTextStream& err);
