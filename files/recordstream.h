// Reading a record from a stream of its bytes, the step every way of opening a record ends in
// (the file layer's own: its Linux and portable paths open the file, this reads it).
#pragma once

#include "recordopen.h"

#include <streambuf>

// Reads the record from `bytes` into the document; with `textOnly`, only the text form is
// taken.
RecordOpenResult ReadRecordStream(CClientDoc& doc, std::streambuf& bytes, bool textOnly = false);
