/*
 * Builds the whole about box in its constructor: the widgets are children of the dialog, which
 * deletes them, and a grid places icon, texts and button.
 */
#include "aboutdlg.h"

#include "res/identity.h"
#include "res/programicon.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("关于岚式三色围棋Triq"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* icon = new QLabel(this);
    // Drawn for the screen's pixels: 32 view pixels from the 32, 64 or 256 pixel picture.
    icon->setPixmap(ProgramIcon().pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    // TRIQ_VERSION_SHORT must be a string literal macro, because it is joined to its neighbours at
    // compile time.
    auto* name = new QLabel(QStringLiteral("岚式三色围棋Triq" TRIQ_VERSION_SHORT "版"), this);
    name->setTextFormat(Qt::PlainText);
    auto* author = new QLabel(QStringLiteral("岚式三色围棋规则与打谱程序：岚  2022-02-10"), this);
    auto* references =
        new QLabel(QStringLiteral("参考：中国围棋竞赛规则；岚式三色围棋（花子）规则说明；"
                                  "围棋棋串、气与提子的通行算法。"),
                   this);
    references->setWordWrap(true);
    // Wrapped text needs a width to settle its height; 56 average characters makes it follow the
    // font.
    references->setFixedWidth(references->fontMetrics().averageCharWidth() * 56);

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 2, 1);
    layout->addWidget(name, 0, 1);
    layout->addWidget(ok, 0, 2, Qt::AlignTop);
    layout->addWidget(author, 1, 1, 1, 2);
    layout->addWidget(references, 2, 1, 1, 2);
    layout->setColumnStretch(1, 1);
    // Keeps the dialog at the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
