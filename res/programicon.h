// The program's icon at 32, 64 and 256 pixels, for the window and the About box. Its pictures
// are decoded from the PNG files inside the program (EmbeddedFiles) each time they are asked
// for and kept nowhere: the window system reads a window's icon once, to hand it to the window
// manager, so nothing of it stays in memory after that.
#pragma once

#include <QIcon>

QIcon ProgramIcon();
