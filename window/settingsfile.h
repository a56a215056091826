// The settings file, $XDG_CONFIG_HOME/triq/triq.conf (~/.config when XDG_CONFIG_HOME is not
// set). It is read and written only as a regular file of its own: a symbolic link (to
// anything), a FIFO, a device or a folder in its place is left as it is and not used, and the
// program runs with its defaults, saying so once on standard error. Without a home folder
// (HOME unset and no absolute XDG_CONFIG_HOME) there is no settings file at all.
#pragma once

#include <QSettings>
#include <QString>

#include <memory>

// The user's configuration folder, as QSettings finds it; empty when there is none.
QString ConfigHome();
// The settings file's path; empty when there is no configuration folder.
QString SettingsFilePath();
// The settings, or nothing when the settings file cannot be used safely.
std::unique_ptr<QSettings> OpenSettings();
