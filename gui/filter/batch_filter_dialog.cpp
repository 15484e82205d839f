/*
 * Dialog that gathers condition file paths into a list. Add asks the prompter for a .zh file,
 * starting in folder_. Delete drops the current row and clear empties the list. Start accepts the
 * dialog and return rejects it, and after an accepted exec the caller reads the paths through
 * files().
 */
#include "gui/filter/batch_filter_dialog.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace duzuvad::gui {

Tf_groupfilter::Tf_groupfilter(Prompter& prompter, const QString& folder, QWidget* parent)
    : QDialog(parent), prompter_(prompter), folder_(folder) {
    setWindowTitle(QStringLiteral("批量过滤"));
    auto* l = new QVBoxLayout(this);
    lb_files = new QListWidget;
    l->addWidget(lb_files, 1);
    auto* buttons = new QHBoxLayout;
    b_add = new QPushButton(QStringLiteral("添加条件"));
    b_delete = new QPushButton(QStringLiteral("删除条件"));
    b_clear = new QPushButton(QStringLiteral("清除"));
    b_start = new QPushButton(QStringLiteral("开始过滤"));
    b_return = new QPushButton(QStringLiteral("返回"));
    for (QPushButton* b : {b_add, b_delete, b_clear, b_start, b_return})
        buttons->addWidget(b);
    l->addLayout(buttons);
    // A cancelled pick returns an empty name and adds nothing. The same file can be added more
    // than once.
    connect(b_add, &QPushButton::clicked, this, [this] {
        const QString file = prompter_.open_file({QStringLiteral(" 加入过滤条件文件"),
                                                  QStringLiteral("过滤条件文件(*.zh)|*.zh"),
                                                  folder_,
                                                  {}});
        if (!file.isEmpty()) lb_files->addItem(file);
    });
    // Deleting the item removes its row from the list. When no row is current the pointer is null,
    // and deleting null does nothing.
    connect(b_delete, &QPushButton::clicked, this, [this] { delete lb_files->currentItem(); });
    connect(b_clear, &QPushButton::clicked, lb_files, &QListWidget::clear);
    connect(b_start, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_return, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 320);
}

// The paths come back top to bottom, which is the order they were added.
QStringList Tf_groupfilter::files() const {
    QStringList out;
    for (int i = 0; i < lb_files->count(); ++i)
        out << lb_files->item(i)->text();
    return out;
}

}  // namespace duzuvad::gui
