/*
 * Asks what to do with each unsaved record in one modal list and returns one answer per item, in
 * the order of the items. The dialog keeps the answers in a list parallel to the items and the
 * tree rows, and the index stored in a row ties the three together. Buttons change answers through
 * set(), which updates the shown text as well, and nothing is acted on here: the caller gets the
 * answers after OK. At most one answer is ever Yes, because only restoreCurrent() gives it once
 * the dialog is up, and it first takes back an earlier one.
 */
#include "restoredialog.h"

#include "res/identity.h"

#include <QCoreApplication>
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

// Later leaves the switch and shares the final return, which thus also serves as the fallback
// text.
QString AnswerText(Answer answer) {
    switch (answer) {
    case Answer::Yes:
        return QCoreApplication::translate("CRestoreDialog", "恢复");
    case Answer::No:
        return QCoreApplication::translate("CRestoreDialog", "丢弃");
    case Answer::Later:
        break;
    }
    return QCoreApplication::translate("CRestoreDialog", "以后再说");
}

// The dialog: the question, the list of records with what is to become of each, the buttons
// that set it for the selected rows (or all), and OK and Cancel.
class CRestoreDialog : public QDialog {
public:
    // The order matters: the preset answer must be in place before makeList() writes the answers
    // into the rows, and makeActions() connects to the list that makeList() creates.
    CRestoreDialog(QWidget* parent, const QString& question,
                   const QList<CUserDialogs::RestoreItem>& items)
        : QDialog(parent), m_items(items), m_answers(items.size(), Answer::Later) {
        // One restorable record is restored unless the user says otherwise, as with a single
        // question.
        if (items.size() == 1 && items.constFirst().restorable)
            m_answers[0] = Answer::Yes;
        setWindowTitle(QStringLiteral(TRIQ_DISPLAY_NAME));
        auto* layout = new QVBoxLayout(this);
        auto* label = new QLabel(question, this);
        label->setWordWrap(true);
        // Plain text keeps characters such as < in the question from being read as markup.
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label);
        layout->addWidget(makeList());
        layout->addLayout(makeActions());
        layout->addWidget(makeButtons());
        resize(640, 360);
    }

    // A reference into the dialog, so it must be copied before the dialog is destroyed, as
    // AskRestore does by returning by value.
    const QList<Answer>& answers() const { return m_answers; }

private:
    QTreeWidget* makeList() {
        m_list = new QTreeWidget(this);
        m_list->setColumnCount(2);
        m_list->setHeaderLabels({QCoreApplication::translate("CRestoreDialog", "处理"),
                                 QCoreApplication::translate("CRestoreDialog", "棋谱")});
        m_list->setRootIsDecorated(false);
        m_list->setUniformRowHeights(true);
        m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        m_list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        m_rows.reserve(m_items.size());
        for (qsizetype i = 0; i < m_items.size(); ++i) {
            auto* row = new QTreeWidgetItem({AnswerText(m_answers[i]), m_items[i].text});
            // The row carries its index into m_items and m_answers, so handlers can get from a
            // clicked or selected row back to its data.
            row->setData(0, Qt::UserRole, int(i));
            m_rows.append(row);
        }
        m_list->addTopLevelItems(m_rows);
        if (!m_rows.isEmpty())
            m_list->setCurrentItem(m_rows.constFirst());
        return m_list;
    }

    QHBoxLayout* makeActions() {
        auto* actions = new QHBoxLayout;
        m_restore =
            new QPushButton(QCoreApplication::translate("CRestoreDialog", "恢复(&R)"), this);
        auto* discard =
            new QPushButton(QCoreApplication::translate("CRestoreDialog", "丢弃(&D)"), this);
        auto* later =
            new QPushButton(QCoreApplication::translate("CRestoreDialog", "以后再说(&L)"), this);
        auto* discardAll =
            new QPushButton(QCoreApplication::translate("CRestoreDialog", "全部丢弃"), this);
        for (QPushButton* button : {m_restore, discard, later, discardAll}) {
            // Otherwise a dialog's push buttons may become the default, and Enter could discard
            // records instead of pressing OK.
            button->setAutoDefault(false);
            actions->addWidget(button);
        }
        actions->addStretch();
        connect(m_restore, &QPushButton::clicked, this, &CRestoreDialog::restoreCurrent);
        connect(discard, &QPushButton::clicked, this, [this] { setSelected(Answer::No); });
        connect(later, &QPushButton::clicked, this, [this] { setSelected(Answer::Later); });
        // Works on every row whatever the selection, including one marked for restoring.
        connect(discardAll, &QPushButton::clicked, this, [this] {
            for (qsizetype i = 0; i < m_answers.size(); ++i)
                set(i, Answer::No);
        });
        connect(m_list, &QTreeWidget::currentItemChanged, this, &CRestoreDialog::refresh);
        // The first row became current in makeList(), before the signal was connected, so the
        // button's initial state has to be set by hand.
        refresh();
        return actions;
    }

    QDialogButtonBox* makeButtons() {
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->button(QDialogButtonBox::Ok)
            ->setText(QCoreApplication::translate("CRestoreDialog", "确定"));
        buttons->button(QDialogButtonBox::Cancel)
            ->setText(QCoreApplication::translate("CRestoreDialog", "取消"));
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        return buttons;
    }

    // Answer and shown text change together here; writing to m_answers directly would leave the
    // list showing the old choice.
    void set(qsizetype i, Answer answer) {
        m_answers[i] = answer;
        m_rows[i]->setText(0, AnswerText(answer));
    }

    // Used for No and Later only. Passing Yes with several rows selected would break the rule of a
    // single restored record.
    void setSelected(Answer answer) {
        for (QTreeWidgetItem* row : m_list->selectedItems())
            set(row->data(0, Qt::UserRole).toInt(), answer);
    }

    // The row of the current item, when it reads; -1 otherwise.
    qsizetype restorableCurrent() const {
        const QTreeWidgetItem* current = m_list->currentItem();
        // An empty list has no current item, so the restore button stays disabled.
        if (!current)
            return -1;
        const qsizetype i = current->data(0, Qt::UserRole).toInt();
        return m_items[i].restorable ? i : -1;
    }

    // Only one record can be restored: the current row, when it reads.
    void restoreCurrent() {
        const qsizetype chosen = restorableCurrent();
        if (chosen < 0)
            return;
        // An earlier choice falls back to Later rather than No, so its record is not discarded.
        // With the answers Yes, Later, No, restoring the second row gives Later, Yes, No.
        for (qsizetype i = 0; i < m_answers.size(); ++i) {
            if (m_answers[i] == Answer::Yes)
                set(i, Answer::Later);
        }
        set(chosen, Answer::Yes);
    }

    void refresh() { m_restore->setEnabled(restorableCurrent() >= 0); }

    // A reference, not a copy: the caller's list must outlive the dialog, which it does as
    // AskRestore runs it to its end.
    const QList<CUserDialogs::RestoreItem>& m_items;
    QList<Answer> m_answers;
    QTreeWidget* m_list = nullptr;
    // Parallel to m_answers and in the same order; the tree owns the items.
    QList<QTreeWidgetItem*> m_rows;
    QPushButton* m_restore = nullptr;
};

} // namespace

QList<Answer> AskRestore(QWidget* parent, const QString& question,
                         const QList<CUserDialogs::RestoreItem>& items) {
    CRestoreDialog dialog(parent, question, items);
    // Cancelling drops whatever was set in the list, a preset Yes included, but still returns one
    // answer per item so that the caller can match them by index.
    if (dialog.exec() != QDialog::Accepted)
        return QList<Answer>(items.size(), Answer::Later);
    return dialog.answers();
}
