/*
 * Answers the user questions from prepared queues without opening a window. A question that has
 * something to record first notes what it was asked or offered, then takes the oldest queued
 * answer or, with an empty queue, a fixed fallback. Queues must therefore be filled before the
 * code under control asks, and in the order in which it will ask. Since the noting comes first, a
 * question is on record even when it falls back to its default. Printing is steered by the PDF
 * path instead of a queue.
 */
#include "scripteddialogs.h"

#include "view/printsupport.h"

void CScriptedDialogs::clear() {
    m_saveAnswers.clear();
    m_overwriteAnswers.clear();
    m_restoreAnswers.clear();
    m_openNames.clear();
    m_saveNames.clear();
    m_pictureNames.clear();
    m_moveNumbers.clear();
    m_yesNoAnswers.clear();
    m_yesNoQuestions.clear();
    m_lastNumberCounts.clear();
    m_autoplayIntervals.clear();
    m_offeredCounts.clear();
    m_offeredIntervals.clear();
    m_gameInfos.clear();
    m_offeredGameInfos.clear();
    m_messages.clear();
    m_saveQuestions.clear();
    m_overwriteQuestions.clear();
    m_details.clear();
    m_restoreQuestions.clear();
    m_restoreItems.clear();
    m_proposedNames.clear();
    m_proposedPictureNames.clear();
    m_moveQuestions.clear();
    m_previewCount = 0;
}

void CScriptedDialogs::message(const QString& text) {
    m_messages.append(text);
    // The sink is optional, and calling an empty std::function would throw.
    if (m_messageSink)
        m_messageSink(text);
}

void CScriptedDialogs::detailedMessage(const QString& text, const QString& detail) {
    // The detail is stored before message() runs, so a sink that looks at details() already finds
    // the one belonging to its message.
    m_details.append(detail);
    message(text);
}

CUserDialogs::OverwriteAnswer CScriptedDialogs::askOverwrite(const QString& question) {
    m_overwriteQuestions.append(question);
    return m_overwriteAnswers.isEmpty() ? OverwriteAnswer::Cancel : m_overwriteAnswers.takeFirst();
}

CUserDialogs::SaveAnswer CScriptedDialogs::askSave(const QString& question) {
    m_saveQuestions.append(question);
    return m_saveAnswers.isEmpty() ? SaveAnswer::No : m_saveAnswers.takeFirst();
}

QList<CUserDialogs::RestoreAnswer> CScriptedDialogs::askRestore(const QString& question,
                                                                const QList<RestoreItem>& items) {
    m_restoreQuestions.append(question);
    QStringList texts;
    QList<RestoreAnswer> answers;
    // The queue is used up item by item and carries over to the next question. With one Yes
    // queued, a standing answer of Later and three items, the answers are Yes, Later, Later.
    for (const RestoreItem& item : items) {
        texts.append(item.text);
        answers.append(m_restoreAnswers.isEmpty() ? m_restoreAnswer : m_restoreAnswers.takeFirst());
    }
    m_restoreItems.append(texts);
    return answers;
}

QString CScriptedDialogs::openFileName() {
    // A null name stands for a cancelled dialog, as in the other file name methods.
    return m_openNames.isEmpty() ? QString() : m_openNames.takeFirst();
}

QString CScriptedDialogs::saveFileName(const QString& proposed) {
    m_proposedNames.append(proposed);
    return m_saveNames.isEmpty() ? QString() : m_saveNames.takeFirst();
}

QString CScriptedDialogs::pictureFileName(const QString& proposed) {
    m_proposedPictureNames.append(proposed);
    return m_pictureNames.isEmpty() ? QString() : m_pictureNames.takeFirst();
}

QString CScriptedDialogs::textFileName(const QString& proposed) {
    m_proposedTextNames.append(proposed);
    return m_textNames.isEmpty() ? QString() : m_textNames.takeFirst();
}

bool CScriptedDialogs::askYesNo(const QString& question) {
    m_yesNoQuestions.append(question);
    // The empty queue is tested first and short-circuits to true, as takeFirst() must not be
    // called on an empty list.
    return m_yesNoAnswers.isEmpty() || m_yesNoAnswers.takeFirst();
}

std::optional<int> CScriptedDialogs::askMoveNumber(int current, int count) {
    // Current move 5 of 120 is recorded as "5/120".
    m_moveQuestions.append(QStringLiteral("%1/%2").arg(current).arg(count));
    if (m_moveNumbers.isEmpty())
        return std::nullopt;
    // Handed over as queued, with no check against `count`, so a script can also supply a number
    // out of the range.
    return m_moveNumbers.takeFirst();
}

std::optional<int> CScriptedDialogs::askLastNumberCount(int current) {
    m_offeredCounts.append(current);
    if (m_lastNumberCounts.isEmpty())
        return std::nullopt;
    return m_lastNumberCounts.takeFirst();
}

std::optional<int> CScriptedDialogs::askAutoplayInterval(int currentMs) {
    m_offeredIntervals.append(currentMs);
    if (m_autoplayIntervals.isEmpty())
        return std::nullopt;
    return m_autoplayIntervals.takeFirst();
}

std::optional<GameInfo> CScriptedDialogs::editGameInfo(const GameInfo& info) {
    m_offeredGameInfos.push_back(info);
    if (m_gameInfos.empty())
        return std::nullopt;
    // Moved out before pop_front() destroys the queue's element.
    GameInfo answer = std::move(m_gameInfos.front());
    m_gameInfos.pop_front();
    return answer;
}

// The printer comes from the print module, which is therefore loaded.
bool CScriptedDialogs::preparePrinter(QPagedPaintDevice& printer, PrintDialog kind) {
    // Setup is declined even with a path set. Direct and Print are treated alike: without a path
    // the job is refused, otherwise the printer is pointed at the PDF and the caller does the
    // painting.
    if (kind == PrintDialog::Setup || m_pdfPath.isEmpty())
        return false;
    PrintModule()->printToPdf(printer, m_pdfPath);
    return true;
}

void CScriptedDialogs::showPrintPreview(QPagedPaintDevice& printer, const PagePainter& paint) {
    // Counted before the path is checked, so a preview without a PDF file still shows up in
    // previewCount().
    ++m_previewCount;
    if (m_pdfPath.isEmpty())
        return;
    // The output has to be directed to the file before anything is painted. Unlike preparePrinter,
    // this paints the pages itself.
    PrintModule()->printToPdf(printer, m_pdfPath);
    paint(printer);
}

void CScriptedDialogs::showAbout() {}
