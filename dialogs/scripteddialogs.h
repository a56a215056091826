// The user dialogs answered from a script, for the tests and the batch mode: messages are
// recorded (and handed to a sink), the save question takes queued answers (No when none is
// queued), the question before saving over a changed file too (Cancel when none is queued), so
// does the restore question, item by item (then a standing answer, Later unless set), the file
// dialogs take queued names (cancelled when none is queued), print jobs go to a PDF file when
// one is set (cancelled otherwise), the About box is only counted.
#pragma once

#include "view/userdialogs.h"

#include <QList>
#include <QStringList>

#include <deque>
#include <vector>

class CScriptedDialogs : public CUserDialogs {
public:
    using MessageSink = std::function<void(const QString&)>;

    void setMessageSink(MessageSink sink) { m_messageSink = std::move(sink); }
    void queueSaveAnswer(SaveAnswer answer) { m_saveAnswers.append(answer); }
    // The question before saving over a file changed on disk; Cancel when none is queued.
    void queueOverwriteAnswer(OverwriteAnswer answer) { m_overwriteAnswers.append(answer); }
    // Each item of the restore question takes the next queued answer, then the standing answer
    // (Later unless set).
    void queueRestoreAnswer(RestoreAnswer answer) { m_restoreAnswers.append(answer); }
    void setRestoreAnswer(RestoreAnswer answer) { m_restoreAnswer = answer; }
    void queueOpenFileName(const QString& path) { m_openNames.append(path); }
    void queueSaveFileName(const QString& path) { m_saveNames.append(path); }
    // Picture file names and move numbers; cancelled when none is queued.
    void queuePictureFileName(const QString& path) { m_pictureNames.append(path); }
    void queueTextFileName(const QString& path) { m_textNames.append(path); }
    void queueMoveNumber(int n) { m_moveNumbers.append(n); }
    // Answers to the questions answered 是 or 否; 是 when none is queued.
    void queueYesNoAnswer(bool yes) { m_yesNoAnswers.append(yes); }
    // Answers to the questions for the count of numbered moves and for the autoplay interval
    // (milliseconds); cancelled when none is queued.
    void queueLastNumberCount(int n) { m_lastNumberCounts.append(n); }
    void queueAutoplayInterval(int ms) { m_autoplayIntervals.append(ms); }
    // The game information the dialog returns; cancelled when none is queued.
    void queueGameInfo(const GameInfo& info) { m_gameInfos.push_back(info); }
    // Print jobs, direct or through the print dialog, write this PDF file.
    void setPrintToPdf(const QString& path) { m_pdfPath = path; }

    const QStringList& messages() const { return m_messages; }
    const QStringList& saveQuestions() const { return m_saveQuestions; }
    const QStringList& overwriteQuestions() const { return m_overwriteQuestions; }
    // The second lines of the messages that had one, in order.
    const QStringList& details() const { return m_details; }
    const QStringList& restoreQuestions() const { return m_restoreQuestions; }
    // The items' texts of each restore question.
    const QList<QStringList>& restoreItems() const { return m_restoreItems; }
    const QStringList& proposedSaveNames() const { return m_proposedNames; }
    const QStringList& proposedPictureNames() const { return m_proposedPictureNames; }
    const QStringList& proposedTextNames() const { return m_proposedTextNames; }
    // Each question for a move number as "current/count".
    const QStringList& moveQuestions() const { return m_moveQuestions; }
    const QStringList& yesNoQuestions() const { return m_yesNoQuestions; }
    // The value each of those two questions offered.
    const QList<int>& offeredLastNumberCounts() const { return m_offeredCounts; }
    const QList<int>& offeredAutoplayIntervals() const { return m_offeredIntervals; }
    // The game information each opening of the dialog started from.
    const std::vector<GameInfo>& offeredGameInfos() const { return m_offeredGameInfos; }
    int previewCount() const { return m_previewCount; }
    void clear();

    void message(const QString& text) override;
    // Recorded as a message and its detail; the sink is handed the message only.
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
    MessageSink m_messageSink;
    QList<SaveAnswer> m_saveAnswers;
    QList<OverwriteAnswer> m_overwriteAnswers;
    QList<RestoreAnswer> m_restoreAnswers;
    RestoreAnswer m_restoreAnswer = RestoreAnswer::Later;
    QStringList m_openNames;
    QStringList m_saveNames;
    QStringList m_pictureNames;
    QStringList m_textNames;
    QList<int> m_moveNumbers;
    QList<bool> m_yesNoAnswers;
    QStringList m_yesNoQuestions;
    QList<int> m_lastNumberCounts;
    QList<int> m_autoplayIntervals;
    std::deque<GameInfo> m_gameInfos;
    QString m_pdfPath;

    QStringList m_messages;
    QStringList m_saveQuestions;
    QStringList m_overwriteQuestions;
    QStringList m_details;
    QStringList m_restoreQuestions;
    QList<QStringList> m_restoreItems;
    QStringList m_proposedNames;
    QStringList m_proposedPictureNames;
    QStringList m_proposedTextNames;
    QStringList m_moveQuestions;
    QList<int> m_offeredCounts;
    QList<int> m_offeredIntervals;
    std::vector<GameInfo> m_offeredGameInfos;
    int m_previewCount = 0;
};
