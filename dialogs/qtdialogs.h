// The user dialogs on the desktop: message boxes captioned "Huaqi", the save question with
// Chinese buttons, the file dialogs for "棋谱 (*.tqp)" and "文本棋谱 (*.txt)", Qt's print dialogs
// and the About box.
#pragma once

#include "view/userdialogs.h"

#include <QPointer>
#include <QWidget>

class CQtDialogs : public CUserDialogs {
public:
    // The window the dialogs are modal to; may change once the main window exists.
    void setParentWidget(QWidget* parent) { m_parent = parent; }

    void message(const QString& text) override;
    void detailedMessage(const QString& text, const QString& detail) override;
    SaveAnswer askSave(const QString& question) override;
    OverwriteAnswer askOverwrite(const QString& question) override;
    QList<RestoreAnswer> askRestore(const QString& question,
                                    const QList<RestoreItem>& items) override;
    QString openFileName() override;
    QString saveFileName(const QString& proposed) override;
    QString pictureFileName(const QString& proposed) override;
    QString textFileName(const QString& proposed) override;
    std::optional<int> askMoveNumber(int current, int count) override;
    bool askYesNo(const QString& question) override;
    std::optional<int> askLastNumberCount(int current) override;
    std::optional<int> askAutoplayInterval(int currentMs) override;
    std::optional<GameInfo> editGameInfo(const GameInfo& info) override;
    bool preparePrinter(QPagedPaintDevice& printer, PrintDialog kind) override;
    void showPrintPreview(QPagedPaintDevice& printer, const PagePainter& paint) override;
    void showAbout() override;

private:
    QPointer<QWidget> m_parent;
    QString m_lastDirectory;
};
