/*
 * Shows a game's information in an editable form and gives the edited values back. The constructor
 * copies the GameInfo into the fields, and info() reads them out again, so the caller's object
 * stays unchanged. The caller has to check that the dialog was accepted, since info() returns the
 * fields' text after a cancel too.
 */
#include "gameinfodlg.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The object name lets a field be found by name with findChild; the parent owns the field.
QLineEdit* NewField(const char* name, const std::string& text, QWidget* parent) {
    auto* field = new QLineEdit(QString::fromStdString(text), parent);
    field->setObjectName(QLatin1String(name));
    return field;
}

} // namespace

CGameInfoDlg::CGameInfoDlg(const GameInfo& info, QWidget* parent)
    : QDialog(parent), m_pBlack(NewField("black", info.black, this)),
      m_pWhite(NewField("white", info.white, this)), m_pDate(NewField("date", info.date, this)),
      m_pPlace(NewField("place", info.place, this)), m_pEvent(NewField("event", info.event, this)),
      m_pResult(NewField("result", info.result, this)),
      m_pNote(new QPlainTextEdit(QString::fromStdString(info.note), this)) {
    setWindowTitle(QCoreApplication::translate("CGameInfoDlg", "棋局信息"));
    m_pNote->setObjectName(QStringLiteral("note"));
    // Tab moves on to the next field instead of putting a tab character into the note.
    m_pNote->setTabChangesFocus(true);
    // The placeholder is not part of text(), so a date left blank comes back empty.
    m_pDate->setPlaceholderText(QCoreApplication::translate("CGameInfoDlg", "例如 2026-12-18"));

    auto* form = new QFormLayout;
    // The letter after & makes Alt+B jump to the field, so the letters must differ between rows.
    form->addRow(QCoreApplication::translate("CGameInfoDlg", "黑方(&B)："), m_pBlack);
    form->addRow(QCoreApplication::translate("CGameInfoDlg", "白方(&W)："), m_pWhite);
    form->addRow(QCoreApplication::translate("CGameInfoDlg", "日期(&D)："), m_pDate);
    form->addRow(QCoreApplication::translate("CGameInfoDlg", "地点(&P)："), m_pPlace);
    form->addRow(QCoreApplication::translate("CGameInfoDlg", "赛事(&E)："), m_pEvent);
    form->addRow(QCoreApplication::translate("CGameInfoDlg", "结果(&R)："), m_pResult);
    form->addRow(QCoreApplication::translate("CGameInfoDlg", "备注(&N)："), m_pNote);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)
        ->setText(QCoreApplication::translate("CGameInfoDlg", "确定"));
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(QCoreApplication::translate("CGameInfoDlg", "取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    setLayout(form);
}

// Values are given by position, so their order must match GameInfo's members. The one-line fields
// lose spaces at both ends, while the note keeps its spaces and line breaks as typed.
GameInfo CGameInfoDlg::info() const {
    return {m_pBlack->text().trimmed().toStdString(), m_pWhite->text().trimmed().toStdString(),
            m_pDate->text().trimmed().toStdString(),  m_pPlace->text().trimmed().toStdString(),
            m_pEvent->text().trimmed().toStdString(), m_pResult->text().trimmed().toStdString(),
            m_pNote->toPlainText().toStdString()};
}
