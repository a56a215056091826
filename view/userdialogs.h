// Every question the program asks the user and every message it shows goes through this one
// interface: the desktop answers with real dialogs, the tests and the batch mode with scripted
// answers.
#pragma once

#include "record/gameinfo.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QPagedPaintDevice;

class CUserDialogs {
public:
    enum class SaveAnswer { Yes, No, Cancel };
    // Overwrite: save over the file anyway; SaveAs: choose another file; Cancel: do not save.
    enum class OverwriteAnswer { Overwrite, SaveAs, Cancel };
    // Yes: restore the record; No: throw its recovery file away; Later: ask again next time.
    enum class RestoreAnswer { Yes, No, Later };
    // One record left unsaved, as the restore question lists it.
    struct RestoreItem {
        QString text;           // the record's name, its moves, when it was last changed
        bool restorable = true; // false for a file that does not read at all
    };
    enum class PrintDialog {
        Print,  // the print dialog; false when the user cancels
        Direct, // print without a dialog, on the current printer
        Setup,  // the printer/page setup dialog; false when cancelled
    };
    using PagePainter = std::function<void(QPagedPaintDevice&)>;

    virtual ~CUserDialogs() = default;

    // A message with an OK button, captioned with the application's name "Huaqi".
    virtual void message(const QString& text) = 0;
    // The same with a second line saying why, such as "保存文档失败。" with "磁盘已满".
    virtual void detailedMessage(const QString& text, const QString& detail) = 0;
    // The question before a modified record is replaced or the program ends.
    virtual SaveAnswer askSave(const QString& question) = 0;
    // The question before a save over a file that changed on disk since it was opened or last
    // saved (覆盖 / 另存为 / 取消).
    virtual OverwriteAnswer askOverwrite(const QString& question) = 0;
    // The one question at start-up about the records left unsaved by copies of the program
    // that did not end normally: an answer for each item (Later for those left out). Only one
    // record can be restored; a Yes after the first counts as Later.
    virtual QList<RestoreAnswer> askRestore(const QString& question,
                                            const QList<RestoreItem>& items) = 0;
    // The file to open, or an empty string when the user cancels.
    virtual QString openFileName() = 0;
    // The file to save to, starting from the proposed name; empty when the user cancels.
    virtual QString saveFileName(const QString& proposed) = 0;
    // The PNG or SVG file a picture goes to, starting from the proposed name; empty when the
    // user cancels.
    virtual QString pictureFileName(const QString& proposed) = 0;
    // The file the record's text form goes to, starting from the proposed name; empty when the
    // user cancels.
    virtual QString textFileName(const QString& proposed) = 0;
    // A move number from 0 to `count`, offered as `current`; nothing when the user cancels.
    virtual std::optional<int> askMoveNumber(int current, int count) = 0;
    // A question answered 是 or 否 (true for 是), asked before a change that takes away moves.
    virtual bool askYesNo(const QString& question) = 0;
    // How many of the latest moves to number, 1 to 99, offered as `current`; nothing when the
    // user cancels.
    virtual std::optional<int> askLastNumberCount(int current) = 0;
    // The time between two steps of autoplay in milliseconds, 200 to 10000, offered as
    // `currentMs`; nothing when the user cancels.
    virtual std::optional<int> askAutoplayInterval(int currentMs) = 0;
    // The game information as the user edited it, starting from `info`; nothing when the user
    // cancels.
    virtual std::optional<GameInfo> editGameInfo(const GameInfo& info) = 0;
    // Readies the printer (one the print module made, view/printsupport.h) for a job or a
    // setup; false when the user cancels.
    virtual bool preparePrinter(QPagedPaintDevice& printer, PrintDialog kind) = 0;
    // The print preview of the pages that paint draws.
    virtual void showPrintPreview(QPagedPaintDevice& printer, const PagePainter& paint) = 0;
    // The About box.
    virtual void showAbout() = 0;
};
