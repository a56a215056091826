// At start-up: the records that copies of the program left unsaved when they did not end
// normally (their recovery files, whose locks nobody holds), offered one at a time, newest
// first. Yes restores the record as the modified, unsaved record with its own file and title,
// and no more are offered; No removes the file; Later leaves it for the next start. Files held
// by a running copy are never touched; locks that copies which ended abnormally left without a
// file are removed.
#pragma once

#include <QFileInfoList>
#include <QString>

class CClientDoc;
class CUserDialogs;

// "Triq 上次没有正常退出，……要恢复吗？"
QString RestoreQuestion(const QString& name, qint64 moves, const QString& when);

// The recovery files in the folder other than `ownFile` (this copy's own, which is left alone),
// newest first, once the locks left without a file are removed. Touches no document, so that
// it can run on a thread of its own while the window is built.
QFileInfoList FindLeftRecoveryFiles(const QString& directory, const QString& ownFile);
// Offers the files that no running copy holds, as found by FindLeftRecoveryFiles. True when a
// record was restored into the document.
bool OfferRecovery(CClientDoc& doc, CUserDialogs& dialogs, const QFileInfoList& files);
// Finds the files and offers them.
bool OfferRecovery(CClientDoc& doc, CUserDialogs& dialogs, const QString& directory,
                   const QString& ownFile);
