// At start-up: the records that copies of the program left unsaved when they did not end
// normally (their recovery files, whose locks nobody holds), offered one at a time, newest
// first. Yes restores the record as the modified, unsaved record with its own file and title,
// and no more are offered; No removes the file; Later leaves it for the next start. Files held
// by a running copy are never touched; locks that copies which ended abnormally left without a
// file are removed.
#pragma once

#include <QString>

class CClientDoc;
class CUserDialogs;

// "Triq 上次没有正常退出，……要恢复吗？"
QString RestoreQuestion(const QString& name, qint64 moves, const QString& when);

// True when a record was restored into the document. `ownFile` is this copy's recovery file,
// which is left alone.
bool OfferRecovery(CClientDoc& doc, CUserDialogs& dialogs, const QString& directory,
                   const QString& ownFile);
