/*
 * Runs each user question as a modal Qt dialog and turns the outcome into the answer type that
 * CUserDialogs declares. Each dialog is built on the stack, runs in exec() and is gone when the
 * method returns, so only two things live on between calls: the parent widget and the last folder
 * used. The file name methods share that folder through ProposeFile and ChosenFile, and the two
 * whole-number questions share AskNumber. Cancelling comes back as a null string, an empty
 * optional, false or a Cancel answer, depending on the method. Restoring, game information,
 * printing and the About box are handed on to their own dialogs or to the print module.
 */
#include "qtdialogs.h"

#include "aboutdlg.h"
#include "gameinfodlg.h"
#include "res/identity.h"
#include "restoredialog.h"
#include "view/printsupport.h"
#include "window/viewsettings.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString CAPTION = QStringLiteral(TRIQ_DISPLAY_NAME);

// Every file dialog names the two forms of a record alike.
const QString RECORD_FILTER = QStringLiteral("棋谱 (*.tqp)");
// Also compared with the selected filter in saveFileName to pick the suffix, so the dialog and
// that comparison must use this same constant.
const QString TEXT_RECORD_FILTER = QStringLiteral("文本棋谱 (*.txt)");
const QString ALL_FILES_FILTER = QStringLiteral("所有文件 (*)");

// Shows the file dialog: the file chosen, or nothing when it was cancelled. The next dialog
// starts in the chosen file's folder.
QString ChosenFile(QFileDialog& dialog, QString& lastDirectory) {
    // A cancelled dialog returns before lastDirectory is touched, so the remembered folder changes
    // only with a real choice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString path = dialog.selectedFiles().constFirst();
    lastDirectory = QFileInfo(path).absolutePath();
    return path;
}

// A save dialog proposes the file's name, in its own folder when the proposal names one and in
// the last folder used otherwise.
void ProposeFile(QFileDialog& dialog, const QString& proposed, const QString& lastDirectory) {
    // Folder and name are set separately: an absolute proposal brings its own folder, and any
    // other contributes its file name alone. With neither an absolute proposal nor a remembered
    // folder, the dialog keeps its own starting folder.
    const QFileInfo info(proposed);
    if (info.isAbsolute())
        dialog.setDirectory(info.absolutePath());
    else if (!lastDirectory.isEmpty())
        dialog.setDirectory(lastDirectory);
    dialog.selectFile(info.fileName());
}

// A whole number from `min` to `max`, offering `current`; nothing when cancelled. Any digits may
// be typed: a number out of the range is not changed into another but said so under the field,
// and the dialog stays until the number is one of the range or it is cancelled.
std::optional<int> AskNumber(QWidget* parent, const QString& title, const QString& label, int min,
                             int max, int current) {
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    auto* edit = new QLineEdit(QString::number(current), &dialog);
    edit->setObjectName(QStringLiteral("NumberEdit"));
    // At most nine digits, so the largest entry is 999999999, which fits an int. No sign can be
    // typed, so a negative number could not be entered. The empty text passes the validator too
    // and is caught when OK is pressed.
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edit));
    edit->selectAll();
    auto* error = new QLabel(&dialog);
    error->setObjectName(QStringLiteral("NumberError"));
    error->setStyleSheet(QStringLiteral("color: #c00000"));
    error->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(label, &dialog));
    layout->addWidget(edit);
    layout->addWidget(error);
    layout->addWidget(buttons);
    // The lambda below captures this and the widgets by reference, which holds because exec()
    // returns before these locals go out of scope.
    int chosen = current;
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // OK is not wired straight to accept(): the dialog closes only from inside the range check, so
    // an Accepted result means that `chosen` was set to a number in the range.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        bool ok = false;
        const qlonglong n = edit->text().toLongLong(&ok);
        if (ok && n >= min && n <= max) {
            chosen = static_cast<int>(n);
            dialog.accept();
            return;
        }
        // Two messages: with a range of 0 to 120, typing 500 fails the range check and is quoted
        // back, while an empty field fails the conversion (ok is false) and gets the text without
        // a number.
        error->setText(ok ? QStringLiteral("%1 超出范围：请输入 %2 到 %3 之间的数。")
                                .arg(edit->text())
                                .arg(min)
                                .arg(max)
                          : QStringLiteral("请输入 %1 到 %2 之间的数。").arg(min).arg(max));
        error->show();
        // Focus returns to the field with its text selected, so the next digit typed replaces the
        // rejected number.
        edit->setFocus();
        edit->selectAll();
    });
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return chosen;
}

} // namespace

void CQtDialogs::message(const QString& text) {
    QMessageBox box(QMessageBox::Warning, CAPTION, text, QMessageBox::Ok, m_parent);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.exec();
}

void CQtDialogs::detailedMessage(const QString& text, const QString& detail) {
    QMessageBox box(QMessageBox::Warning, CAPTION, text, QMessageBox::Ok, m_parent);
    // The detail appears as a separate text below the main one, within the same box.
    box.setInformativeText(detail);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.exec();
}

CUserDialogs::OverwriteAnswer CQtDialogs::askOverwrite(const QString& question) {
    QMessageBox box(QMessageBox::Warning, CAPTION, question, QMessageBox::NoButton, m_parent);
    // With custom buttons the value of exec() does not identify the choice, so the pointers are
    // kept and compared with clickedButton() afterwards.
    QPushButton* overwrite = box.addButton(QStringLiteral("覆盖"), QMessageBox::DestructiveRole);
    QPushButton* saveAs = box.addButton(QStringLiteral("另存为"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    // Enter takes 另存为, so the file is not overwritten by a reflexive key press; Esc or closing the
    // box counts as 取消.
    box.setDefaultButton(saveAs);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == overwrite)
        return OverwriteAnswer::Overwrite;
    if (box.clickedButton() == saveAs)
        return OverwriteAnswer::SaveAs;
    return OverwriteAnswer::Cancel;
}

CUserDialogs::SaveAnswer CQtDialogs::askSave(const QString& question) {
    QMessageBox box(QMessageBox::Question, CAPTION, question,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, m_parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("是(&Y)"));
    box.button(QMessageBox::No)->setText(QStringLiteral("否(&N)"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
    box.setDefaultButton(QMessageBox::Yes);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return SaveAnswer::Yes;
    case QMessageBox::No:
        return SaveAnswer::No;
    // Covers 取消 as well as Esc and closing the box, which Qt maps to the Cancel button.
    default:
        return SaveAnswer::Cancel;
    }
}

// Closing the box or Esc keeps the recovery file for the next start.
QList<CUserDialogs::RestoreAnswer> CQtDialogs::askRestore(const QString& question,
                                                          const QList<RestoreItem>& items) {
    return AskRestore(m_parent, question, items);
}

QString CQtDialogs::openFileName() {
    // While no file has been chosen yet, the folder is empty and Qt starts in the current working
    // directory.
    QFileDialog dialog(m_parent, QStringLiteral("打开"), m_lastDirectory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({RECORD_FILTER, TEXT_RECORD_FILTER, ALL_FILES_FILTER});
    return ChosenFile(dialog, m_lastDirectory);
}

QString CQtDialogs::saveFileName(const QString& proposed) {
    QFileDialog dialog(m_parent, QStringLiteral("另存为"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({RECORD_FILTER, TEXT_RECORD_FILTER, ALL_FILES_FILTER});
    // Added only to a name typed without a suffix. It has to match the filter shown first, since
    // the handler below runs only when the user picks another filter.
    dialog.setDefaultSuffix(QStringLiteral("tqp"));
    // Keeps the suffix in step with the filter: "game" typed under the text filter becomes
    // "game.txt", and under either of the other two "game.tqp".
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
            dialog.setDefaultSuffix(filter == TEXT_RECORD_FILTER ? QStringLiteral("txt")
                                                                 : QStringLiteral("tqp"));
        });
    ProposeFile(dialog, proposed, m_lastDirectory);
    return ChosenFile(dialog, m_lastDirectory);
}

QString CQtDialogs::textFileName(const QString& proposed) {
    QFileDialog dialog(m_parent, QStringLiteral("导出文本棋谱"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({TEXT_RECORD_FILTER, ALL_FILES_FILTER});
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    ProposeFile(dialog, proposed, m_lastDirectory);
    return ChosenFile(dialog, m_lastDirectory);
}

QString CQtDialogs::pictureFileName(const QString& proposed) {
    QFileDialog dialog(m_parent, QStringLiteral("导出图片"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QString png = QStringLiteral("PNG 图片 (*.png)");
    const QString svg = QStringLiteral("SVG 图片 (*.svg)");
    dialog.setNameFilters({png, svg});
    dialog.setDefaultSuffix(QStringLiteral("png"));
    // Same arrangement as in saveFileName, with PNG as the starting form. `svg` is captured by
    // value and `dialog` by reference, as a QFileDialog cannot be copied.
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog, [&dialog, svg](const QString& filter) {
            dialog.setDefaultSuffix(filter == svg ? QStringLiteral("svg") : QStringLiteral("png"));
        });
    ProposeFile(dialog, proposed, m_lastDirectory);
    return ChosenFile(dialog, m_lastDirectory);
}

bool CQtDialogs::askYesNo(const QString& question) {
    QMessageBox box(QMessageBox::Question, CAPTION, question, QMessageBox::Yes | QMessageBox::No,
                    m_parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("是(&Y)"));
    box.button(QMessageBox::No)->setText(QStringLiteral("否(&N)"));
    // Enter answers 否, and so does Esc, because Qt takes the only button with the No role as the
    // escape button. Agreement therefore needs a deliberate choice.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// Both ends of the range are valid answers: 0 is the opening position and `count` the position
// after the last move.
std::optional<int> CQtDialogs::askMoveNumber(int current, int count) {
    return AskNumber(m_parent, QStringLiteral("跳到指定手数"),
                     QStringLiteral("显示第几手时的局面（0 到 %1，0 为开局）：").arg(count), 0,
                     count, current);
}

std::optional<int> CQtDialogs::askLastNumberCount(int current) {
    return AskNumber(m_parent, QStringLiteral("显示最后N手手数"),
                     QStringLiteral("显示最后几手的手数（%1 到 %2）：")
                         .arg(LAST_NUMBERS_MIN)
                         .arg(LAST_NUMBERS_MAX),
                     LAST_NUMBERS_MIN, LAST_NUMBERS_MAX, current);
}

// The interval is held in milliseconds but shown in seconds: 1500 is offered as 1.5, and an answer
// of 0.2 comes back as 200. The limits come from the constants while the label spells them out, so
// the two must be changed together.
std::optional<int> CQtDialogs::askAutoplayInterval(int currentMs) {
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(QStringLiteral("自动打谱间隔"));
    dialog.setLabelText(QStringLiteral("每一手之间的秒数（0.2 到 10）："));
    dialog.setInputMode(QInputDialog::DoubleInput);
    // One decimal means steps of 100 ms; a current value finer than that is rounded as it is
    // shown.
    dialog.setDoubleDecimals(1);
    dialog.setDoubleStep(0.1);
    dialog.setDoubleRange(AUTOPLAY_INTERVAL_MIN_MS / 1000.0, AUTOPLAY_INTERVAL_MAX_MS / 1000.0);
    dialog.setDoubleValue(currentMs / 1000.0);
    dialog.setOkButtonText(QStringLiteral("确定"));
    dialog.setCancelButtonText(QStringLiteral("取消"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Tenths such as 0.3 have no exact binary form, so the product may fall just below the whole
    // number; rounding keeps a plain cast from losing a millisecond.
    return static_cast<int>(std::lround(dialog.doubleValue() * 1000.0));
}

// The dialog works on its own fields, so `info` stays as it was and the edited values reach the
// caller only through the result after OK.
std::optional<GameInfo> CQtDialogs::editGameInfo(const GameInfo& info) {
    CGameInfoDlg dialog(info, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.info();
}

// The printer comes from the print module, which is therefore loaded.
bool CQtDialogs::preparePrinter(QPagedPaintDevice& printer, PrintDialog kind) {
    // Direct printing asks nothing and goes ahead at once, without touching the print module. The
    // other two kinds return the outcome of the module's dialog.
    switch (kind) {
    case PrintDialog::Direct:
        return true;
    case PrintDialog::Print:
        return PrintModule()->runDialog(printer, CPrintModule::Dialog::Print, m_parent);
    case PrintDialog::Setup:
        return PrintModule()->runDialog(printer, CPrintModule::Dialog::Setup, m_parent);
    }
    // Reached only by a value outside the three enumerators, which is treated as a refusal.
    return false;
}

void CQtDialogs::showPrintPreview(QPagedPaintDevice& printer, const PagePainter& paint) {
    PrintModule()->preview(printer, m_parent, paint);
}

void CQtDialogs::showAbout() {
    CAboutDlg dialog(m_parent);
    dialog.exec();
}
