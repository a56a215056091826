// The settings store moved to ~/.config/triq/triq.conf; earlier versions kept the recent-file
// list in ~/.config/Local AppWizard-Generated Applications/Huaqi.conf.
#pragma once

#include "window/settingsfile.h"

class QString;

// Moves the old settings file to the new place, once: only when the new one does not exist
// yet and the old one is a regular file. `configHome` is the user's configuration folder
// ($XDG_CONFIG_HOME or ~/.config). The old folder goes too when nothing else is in it. False
// when there was nothing to move or the move failed (the old file is then left as it was).
bool MoveOldSettings(const QString& configHome);
