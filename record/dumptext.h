// The state of the document as the batch mode's `dump` prints it: the replay position, the
// latest move, the modified flag, the title and both boards, ending with "end". Scripts read
// this text, so it never changes shape.
#pragma once

#include <string>

class CClientDoc;

// The dump, UTF-8, every line ending in '\n':
//   move C of N / latest NAME DX DY (only when C > 0) / modified yes|no / title TITLE /
//   display + 19 rows / rule + 19 rows / end
// In the title a control character is written \xHH (two lower-case hex digits) and a
// backslash \\.
std::string DumpText(const CClientDoc& doc);
