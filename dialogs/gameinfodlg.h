// 棋局信息: the dialog that edits the game information of the record (黑方, 白方, 日期, 地点,
// 赛事, 结果 on one line each, 备注 as free text).
#pragma once

#include "record/gameinfo.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

class CGameInfoDlg : public QDialog {
    Q_OBJECT
public:
    // The fields start from `info`.
    explicit CGameInfoDlg(const GameInfo& info, QWidget* parent = nullptr);

    // The fields as they stand; a one-line field loses its surrounding blanks.
    GameInfo info() const;

private:
    QLineEdit* m_pBlack;
    QLineEdit* m_pWhite;
    QLineEdit* m_pDate;
    QLineEdit* m_pPlace;
    QLineEdit* m_pEvent;
    QLineEdit* m_pResult;
    QPlainTextEdit* m_pNote;
};
