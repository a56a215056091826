// triq --convert IN OUT: a record turned from one form into the other, without a window.
#pragma once

class QString;
class QTextStream;

// Reads IN as Open does and writes OUT in the form its name asks for (files/textrecordfiles.h).
// Returns 0 when written, 1 when IN cannot be read or OUT cannot be written, 2 when the two
// names are the same file. Messages go to `err` as "triq: ...".
int RunRecordConversion(const QString& in, const QString& out, QTextStream& err);
