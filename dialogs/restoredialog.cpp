#include "restoredialog.h"

#include "res/identity.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using Answer = CUserDialogs::RestoreAnswer;

QString AnswerText(Answer answer) {
    switch (answer) {
    case Answer::Yes:
        return QStringLiteral("恢复");
    case Answer::No:
        return QStringLiteral("丢弃");
    case Answer::Later:
        break;
    }
    return QStringLiteral("以后再说");
}

} // namespace

QList<Answer> AskRestore(QWidget* parent, const QString& question,
                         const QList<CUserDialogs::RestoreItem>& items) {
    QList<Answer> answers(items.size(), Answer::Later);
    // One restorable record is restored unless the user says otherwise, as with a single question.
    if (items.size() == 1 && items.constFirst().restorable)
        answers[0] = Answer::Yes;

    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral(TRIQ_DISPLAY_NAME));
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(question, &dialog);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);

    auto* list = new QTreeWidget(&dialog);
    list->setColumnCount(2);
    list->setHeaderLabels({QStringLiteral("处理"), QStringLiteral("棋谱")});
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    QList<QTreeWidgetItem*> rows;
    rows.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto* row = new QTreeWidgetItem({AnswerText(answers[i]), items[i].text});
        row->setData(0, Qt::UserRole, int(i));
        rows.append(row);
    }
    list->addTopLevelItems(rows);
    if (!rows.isEmpty())
        list->setCurrentItem(rows.constFirst());
    layout->addWidget(list);

    auto set = [&](qsizetype i, Answer answer) {
        answers[i] = answer;
        rows[i]->setText(0, AnswerText(answer));
    };
    auto* actions = new QHBoxLayout;
    auto* restore = new QPushButton(QStringLiteral("恢复(&R)"), &dialog);
    auto* discard = new QPushButton(QStringLiteral("丢弃(&D)"), &dialog);
    auto* later = new QPushButton(QStringLiteral("以后再说(&L)"), &dialog);
    auto* discardAll = new QPushButton(QStringLiteral("全部丢弃"), &dialog);
    for (QPushButton* button : {restore, discard, later, discardAll}) {
        button->setAutoDefault(false);
        actions->addWidget(button);
    }
    actions->addStretch();
    layout->addLayout(actions);

    auto selected = [&] {
        QList<qsizetype> indexes;
        for (QTreeWidgetItem* row : list->selectedItems())
            indexes.append(row->data(0, Qt::UserRole).toInt());
        return indexes;
    };
    // Only one record can be restored: the current row, when it reads.
    QObject::connect(restore, &QPushButton::clicked, &dialog, [&] {
        QTreeWidgetItem* current = list->currentItem();
        if (!current)
            return;
        const qsizetype chosen = current->data(0, Qt::UserRole).toInt();
        if (!items[chosen].restorable)
            return;
        for (qsizetype i = 0; i < answers.size(); ++i) {
            if (answers[i] == Answer::Yes)
                set(i, Answer::Later);
        }
        set(chosen, Answer::Yes);
    });
    QObject::connect(discard, &QPushButton::clicked, &dialog, [&] {
        for (qsizetype i : selected())
            set(i, Answer::No);
    });
    QObject::connect(later, &QPushButton::clicked, &dialog, [&] {
        for (qsizetype i : selected())
            set(i, Answer::Later);
    });
    QObject::connect(discardAll, &QPushButton::clicked, &dialog, [&] {
        for (qsizetype i = 0; i < answers.size(); ++i)
            set(i, Answer::No);
    });
    auto refresh = [&] {
        QTreeWidgetItem* current = list->currentItem();
        restore->setEnabled(current && items[current->data(0, Qt::UserRole).toInt()].restorable);
    };
    QObject::connect(list, &QTreeWidget::currentItemChanged, &dialog, refresh);
    refresh();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(640, 360);

    if (dialog.exec() != QDialog::Accepted)
        return QList<Answer>(items.size(), Answer::Later);
    return answers;
}
