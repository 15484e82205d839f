/*
 * Tf_collectgs keeps a list l_gs of formula texts with an edit line e_add. collect and the add
 * button append trimmed text. Clicking an item copies it into e_add, where b_modifyClick writes it
 * back. Delete removes every selected item. Save and load use the prompter's file dialogs, which
 * start in the data "save" folder, and the formula set file functions. After each change in the
 * number of items, show_count puts that number in the window title.
 */
#include "gui/schemes/formula_collection_window.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "engine/schemes/formula_set_file.h"

namespace duzuvad::gui {
namespace {

// The filter is a description and a pattern separated by '|', handed to the prompter's file
// dialogs.
const char* const kSetFilter = "公式集文件(*.txt)|*.txt";

}  // namespace

Tf_collectgs::Tf_collectgs(AppContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(ctx) {
    setObjectName(QStringLiteral("Tf_collectgs"));
    l_gs = new QListWidget;
    l_gs->setObjectName(QStringLiteral("l_gs"));
    l_gs->setSelectionMode(QAbstractItemView::ExtendedSelection);
    e_add = new QLineEdit;
    e_add->setObjectName(QStringLiteral("e_add"));
    const auto button = [](const char* caption, const char* name) {
        auto* b = new QPushButton(QString::fromUtf8(caption));
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    b_add = button("添加", "b_add");
    b_modify = button("修改", "b_modify");
    b_delete = button("删除", "b_delete");
    b_clear = button("清空", "b_clear");
    b_save = button("保存", "b_save");
    b_load = button("载入", "b_load");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(l_gs, 1);
    layout->addWidget(e_add);
    auto* buttons = new QGridLayout;
    const QList<QPushButton*> all = {b_add, b_modify, b_delete, b_clear, b_save, b_load};
    for (int i = 0; i < all.size(); ++i)
        buttons->addWidget(all[i], 0, i);
    layout->addLayout(buttons);
    resize(760, 420);

    connect(l_gs, &QListWidget::itemClicked, this, &Tf_collectgs::l_gsClick);
    connect(b_add, &QPushButton::clicked, this, &Tf_collectgs::b_addClick);
    connect(b_modify, &QPushButton::clicked, this, &Tf_collectgs::b_modifyClick);
    connect(b_delete, &QPushButton::clicked, this, &Tf_collectgs::b_deleteClick);
    connect(b_clear, &QPushButton::clicked, this, &Tf_collectgs::b_clearClick);
    connect(b_save, &QPushButton::clicked, this, &Tf_collectgs::b_saveClick);
    connect(b_load, &QPushButton::clicked, this, &Tf_collectgs::b_loadClick);
    show_count();
}

// Only direct children are searched, so a collection owned by another window is never reused. A
// second call returns the same window with its list intact. A new one is parented to owner, which
// owns it from then on.
Tf_collectgs& Tf_collectgs::of(AppContext& ctx, QWidget* owner) {
    if (auto* existing = owner->findChild<Tf_collectgs*>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new Tf_collectgs(ctx, owner);
}

// The window is shown, raised and activated on every collect, so it comes to the front even when
// hidden or behind the scheme window.
void Tf_collectgs::collect(const QString& formula) {
    l_gs->addItem(formula.trimmed());
    show_count();
    show();
    raise();
    activateWindow();
}

QStringList Tf_collectgs::formulas() const {
    QStringList texts;
    for (int i = 0; i < l_gs->count(); ++i)
        texts << l_gs->item(i)->text();
    return texts;
}

void Tf_collectgs::show_count() {
    setWindowTitle(QStringLiteral("已收集公式%1条").arg(l_gs->count()));
}

void Tf_collectgs::l_gsClick(QListWidgetItem* item) {
    if (item) e_add->setText(item->text());
}

void Tf_collectgs::b_addClick() {
    l_gs->addItem(e_add->text().trimmed());
    // The edit line is cleared so the next entry starts blank.
    e_add->clear();
    show_count();
}

void Tf_collectgs::b_modifyClick() {
    QListWidgetItem* item = l_gs->currentItem();
    // With extended selection, a ctrl-click can leave the current item unselected. This check
    // keeps an unselected row from being overwritten. A modify leaves the count unchanged, so the
    // title is not updated.
    if (!item || !item->isSelected()) {
        ctx_.prompter.message(QStringLiteral("请先选中上面列表要修改的公式项"));
        return;
    }
    item->setText(e_add->text().trimmed());
}

void Tf_collectgs::b_deleteClick() {
    // Deleting a QListWidgetItem removes it from its list, so this deletes every selected row at
    // once.
    qDeleteAll(l_gs->selectedItems());
    show_count();
}

void Tf_collectgs::b_clearClick() {
    l_gs->clear();
    show_count();
}

void Tf_collectgs::b_saveClick() {
    const QString chosen =
        ctx_.prompter.save_file({QStringLiteral("保存公式集"),
                                 QString::fromUtf8(kSetFilter),
                                 QString::fromStdString(ctx_.ws.data_path("save").string()),
                                 {}});
    // An empty path means the dialog was cancelled.
    if (chosen.isEmpty()) return;
    std::vector<std::string> texts;
    for (const QString& f : formulas())
        texts.push_back(f.toStdString());
    // The chosen path goes through formula_set_file_name before writing. A write error is reported
    // and the list stays as it is.
    const std::string file = formula_set_file_name(chosen.toStdString());
    const std::string error = write_formula_set(file, texts);
    if (!error.empty()) ctx_.prompter.message(QString::fromStdString(error));
}

// A file that cannot be read leaves the list as it was.
void Tf_collectgs::b_loadClick() {
    const QString chosen =
        ctx_.prompter.open_file({QStringLiteral(" 打开公式集文件"),
                                 QString::fromUtf8(kSetFilter),
                                 QString::fromStdString(ctx_.ws.data_path("save").string()),
                                 {}});
    if (chosen.isEmpty()) return;
    std::vector<std::string> texts;
    const std::string error = read_formula_set(chosen.toStdString(), texts);
    if (!error.empty()) {
        ctx_.prompter.message(QString::fromStdString(error));
        return;
    }
    // A load replaces the whole list rather than merging into it.
    l_gs->clear();
    for (const std::string& t : texts)
        l_gs->addItem(QString::fromStdString(t));
    show_count();
}

}  // namespace duzuvad::gui
