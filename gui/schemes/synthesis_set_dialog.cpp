/*
 * Lets the user choose which schemes take part and in what order, with two lists and two move
 * buttons. The constructor fills the used list from the given selection and the available list
 * from the numbers 1 to 10 it lacks; the buttons move the current item across, and selection()
 * reads the used list back in its shown order. Captions and their scheme numbers both go through
 * selection_items and selection_from_items, so text and number are read the way the selection
 * writes them.
 */
#include "gui/schemes/synthesis_set_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace duzuvad::gui {
namespace {

QStringList captions(const SchemeSelection& s) {
    QStringList out;
    for (const std::string& item : selection_items(s))
        out << QString::fromStdString(item);
    return out;
}

// The number of a "方案N" item, as the selection reads it.
int number_of(const QString& item) {
    // The item is read back as a one-item selection and its first scheme taken as the number.
    return selection_from_items({item.toStdString()}).schemes.front();
}

}  // namespace

Tf_fazh_set::Tf_fazh_set(const SchemeSelection& current, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Tf_fazh_set"));
    setWindowTitle(QStringLiteral("方案组合设置"));
    lb_using = new QListWidget;
    lb_using->setObjectName(QStringLiteral("lb_using"));
    lb_usable = new QListWidget;
    lb_usable->setObjectName(QStringLiteral("lb_usable"));
    b_use = new QPushButton(QStringLiteral("<<"));
    b_use->setObjectName(QStringLiteral("b_use"));
    b_unuse = new QPushButton(QStringLiteral(">>"));
    b_unuse->setObjectName(QStringLiteral("b_unuse"));
    b_close = new QPushButton(QStringLiteral("关闭"));
    b_close->setObjectName(QStringLiteral("b_close"));

    lb_using->addItems(captions(current));
    SchemeSelection rest;
    // Cleared so that rest holds only the numbers gathered below, whatever a default selection
    // starts with.
    rest.schemes.clear();
    // Ascending, so the available list starts in scheme order; a current selection of 3 and 1
    // gives 2, 4, 5 up to 10.
    for (int n = 1; n <= 10; ++n)
        if (std::find(current.schemes.begin(), current.schemes.end(), n) == current.schemes.end())
            rest.schemes.push_back(n);
    lb_usable->addItems(captions(rest));
    for (QListWidget* list : {lb_using, lb_usable}) {
        // The first row of each list is made current, so a button works without a click first.
        list->setCurrentRow(0);
        list->setFixedWidth(150);
    }

    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_use);
    buttons->addWidget(b_unuse);
    buttons->addStretch(1);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("当前使用组件:")), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("可使用组件:")), 0, 2);
    layout->addWidget(lb_using, 1, 0);
    layout->addLayout(buttons, 1, 1);
    layout->addWidget(lb_usable, 1, 2);
    layout->addWidget(b_close, 2, 0, 1, 3, Qt::AlignHCenter);

    connect(b_use, &QPushButton::clicked, this, &Tf_fazh_set::useClick);
    connect(b_unuse, &QPushButton::clicked, this, &Tf_fazh_set::unuseClick);
    connect(b_close, &QPushButton::clicked, this, &QDialog::accept);
}

SchemeSelection Tf_fazh_set::selection() const {
    std::vector<std::string> items;
    for (int i = 0; i < lb_using->count(); ++i)
        items.push_back(lb_using->item(i)->text().toStdString());
    return selection_from_items(items);
}

void Tf_fazh_set::useClick() {
    const int row = lb_usable->currentRow();
    if (row < 0) return;
    // A moved scheme goes to the end of the used list, so the order of use is the order of adding,
    // and it becomes the current row.
    lb_using->addItem(lb_usable->takeItem(row));
    lb_using->setCurrentRow(lb_using->count() - 1);
}

void Tf_fazh_set::unuseClick() {
    const int row = lb_using->currentRow();
    // The last used scheme cannot be moved out, so the selection always keeps at least one scheme.
    if (row < 0 || lb_using->count() <= 1) return;
    QListWidgetItem* item = lb_using->takeItem(row);
    // The available list stays in scheme order, so a scheme is easy to find again.
    int at = 0;
    // Finds the first available item with a higher number; with 2, 5 and 9 available, moving 6
    // back inserts it at row 2, before 9.
    while (at < lb_usable->count() &&
           number_of(lb_usable->item(at)->text()) < number_of(item->text()))
        ++at;
    lb_usable->insertItem(at, item);
    lb_usable->setCurrentRow(at);
}

void Tf_fazh_set::reject() {
    // Every way of closing ends accepted, so the caller reads selection() however the dialog was
    // left.
    accept();
}

}  // namespace duzuvad::gui
