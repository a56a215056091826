// A board with a stone on every point, for the paint tests and benchmarks.
#pragma once

#include "record/clientdoc.h"

namespace triqcheck {

// Flowers are never captured, so a board fills with them: eight passes, then the two flower
// moves of each ten on the next two free points, column by column. Moves 9, 10, 19, 20, ...,
// 1809 stand on the 361 points and 1,448 passes lie between them; with `passesFirst` passes
// before all that, every number grows by that much.
void FillWithFlowers(CClientDoc& doc, int passesFirst = 0);

} // namespace triqcheck
