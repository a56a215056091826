// The restore question of the desktop: the records left unsaved in one list, each with what is
// to become of it (恢复, 丢弃 or 以后再说), set for the selected rows or for all at once.
#pragma once

#include "view/userdialogs.h"

class QWidget;

// The answer for each item; all Later when the dialog is cancelled.
QList<CUserDialogs::RestoreAnswer> AskRestore(QWidget* parent, const QString& question,
                                              const QList<CUserDialogs::RestoreItem>& items);
