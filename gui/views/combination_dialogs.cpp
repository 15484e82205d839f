/*
 * Dialogs for the combination pages. Tf_regularzbzh edits one common combination's name and
 * space-separated codes. Tf_regularzbzhset keeps a list in memory, adds and modifies entries
 * through Tf_regularzbzh, and writes the file only on OK. Tf_xtqz shows pattern names as check
 * cells in three columns and returns the indices checked plus a tolerance flag. Messages go
 * through ctx_.prompter, and the formula assistant and the analysis window are reached through
 * ctx_.
 */
#include "gui/views/combination_dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

#include "gui/formula/formula_assistant.h"

namespace duzuvad::gui {
namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Joins codes with single spaces, so {"a", "b"} gives "a b" and an empty list gives an empty
// string.
QString joined(const std::vector<std::string>& codes) {
    QStringList parts;
    for (const std::string& c : codes)
        parts << q(c);
    return parts.join(QLatin1Char(' '));
}

// Object names are given in Latin-1, so they stay ASCII whatever the caption says.
QPushButton* button(const QString& text, const char* name) {
    auto* b = new QPushButton(text);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

}  // namespace

Tf_regularzbzh::Tf_regularzbzh(AppContext& ctx, const CommonCombination& start, QWidget* parent)
    : QDialog(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("Tf_regularzbzh"));
    setWindowTitle(QStringLiteral("常用指标组合"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("指标组合命名：")));
    layout->addWidget(e_name = new QLineEdit(q(start.name)));
    layout->addWidget(new QLabel(QStringLiteral("指标组合代码设置(多个指标间请以空格隔开)：")));
    auto* codes = new QHBoxLayout;
    codes->addWidget(e_codes = new QLineEdit(joined(start.codes)), 1);
    codes->addWidget(b_fzsr = button(QStringLiteral("辅助输入"), "b_fzsr"));
    layout->addLayout(codes);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(b_ok = button(QStringLiteral("确定"), "b_ok"));
    row->addWidget(b_cancel = button(QStringLiteral("取消"), "b_cancel"));
    layout->addLayout(row);
    b_ok->setDefault(true);
    // The width is fixed at 460 and the height is what the layout asks for.
    resize(460, sizeHint().height());
    connect(b_fzsr, &QPushButton::clicked, this, &Tf_regularzbzh::b_fzsrClick);
    connect(b_ok, &QPushButton::clicked, this, &Tf_regularzbzh::b_okClick);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

CommonCombination Tf_regularzbzh::combination() const {
    // The name is trimmed; the codes are whatever split_codes makes of the edit's text.
    return {e_name->text().trimmed().toStdString(), split_codes(e_codes->text().toStdString())};
}

void Tf_regularzbzh::b_fzsrClick() {
    const std::optional<QString> formula = Tf_fzsr::ask(ctx_, this);
    if (!formula) return;
    const QString before = e_codes->text().trimmed();
    // The formula is added after the existing codes with one space between them; an empty edit
    // gets the formula alone.
    e_codes->setText(before.isEmpty() ? *formula : before + QLatin1Char(' ') + *formula);
}

void Tf_regularzbzh::b_okClick() {
    const CommonCombination c = combination();
    // The name is checked before the codes. Either one missing shows its message and leaves the
    // dialog open.
    if (c.name.empty()) return ctx_.prompter.message(QStringLiteral("请输入指标组合的名称"));
    if (c.codes.empty()) return ctx_.prompter.message(QStringLiteral("请输入指标组合的代码"));
    accept();
}

Tf_regularzbzhset::Tf_regularzbzhset(AppContext& ctx, std::filesystem::path file,
                                     std::vector<CommonCombination> combinations, QWidget* parent)
    : QDialog(parent), ctx_(ctx), file_(std::move(file)), combinations_(std::move(combinations)) {
    setObjectName(QStringLiteral("Tf_regularzbzhset"));
    setWindowTitle(QStringLiteral("常用指标组合设置"));
    auto* layout = new QHBoxLayout(this);
    lb_regular = new QListWidget;
    lb_regular->setObjectName(QStringLiteral("lb_regular"));
    layout->addWidget(lb_regular, 1);
    auto* column = new QVBoxLayout;
    column->addWidget(b_add = button(QStringLiteral("添加"), "b_add"));
    column->addWidget(b_delete = button(QStringLiteral("删除"), "b_delete"));
    column->addWidget(b_modify = button(QStringLiteral("修改"), "b_modify"));
    column->addStretch();
    column->addWidget(b_ok = button(QStringLiteral("确定"), "b_ok"));
    column->addWidget(b_cancel = button(QStringLiteral("取消"), "b_cancel"));
    layout->addLayout(column);
    resize(560, 360);
    // Selects the first row when the list has any.
    show_list(0);
    connect(b_add, &QPushButton::clicked, this, &Tf_regularzbzhset::b_addClick);
    connect(b_delete, &QPushButton::clicked, this, &Tf_regularzbzhset::b_deleteClick);
    connect(b_modify, &QPushButton::clicked, this, &Tf_regularzbzhset::b_modifyClick);
    connect(b_ok, &QPushButton::clicked, this, &Tf_regularzbzhset::b_okClick);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double click does what Modify does.
    connect(lb_regular, &QListWidget::itemDoubleClicked, this, &Tf_regularzbzhset::b_modifyClick);
}

// Rebuilds the whole list and clamps the selection. Deleting row 4 of 5 leaves 4 rows, and row 3
// is selected.
void Tf_regularzbzhset::show_list(int current) {
    lb_regular->clear();
    for (const CommonCombination& c : combinations_)
        lb_regular->addItem(q(common_combination_line(c)));
    if (lb_regular->count() > 0)
        lb_regular->setCurrentRow(std::clamp(current, 0, lb_regular->count() - 1));
}

bool Tf_regularzbzhset::edit(CommonCombination& combination) {
    Tf_regularzbzh dialog(ctx_, combination, this);
    // When set, the hook is called with the dialog before it runs.
    if (editor_hook) editor_hook(dialog);
    if (dialog.exec() != QDialog::Accepted) return false;
    combination = dialog.combination();
    return true;
}

void Tf_regularzbzhset::b_addClick() {
    CommonCombination c;
    // A new combination starts empty; cancelling adds nothing.
    if (!edit(c)) return;
    combinations_.push_back(std::move(c));
    show_list(static_cast<int>(combinations_.size()) - 1);
}

void Tf_regularzbzhset::b_deleteClick() {
    const int row = lb_regular->currentRow();
    // Delete without a selected row only shows a message.
    if (row < 0) return ctx_.prompter.message(QStringLiteral("请先在列表中选择一个指标组合"));
    combinations_.erase(combinations_.begin() + row);
    show_list(row);
}

void Tf_regularzbzhset::b_modifyClick() {
    const int row = lb_regular->currentRow();
    if (row < 0) return ctx_.prompter.message(QStringLiteral("请先在列表中选择一个指标组合"));
    // A copy is edited, so a cancelled edit leaves the list as it was.
    CommonCombination c = combinations_[static_cast<std::size_t>(row)];
    if (!edit(c)) return;
    combinations_[static_cast<std::size_t>(row)] = std::move(c);
    show_list(row);
}

void Tf_regularzbzhset::b_okClick() {
    // The whole list replaces the file. A non-empty error is shown and the dialog stays open
    // without accepting.
    if (const std::string error = save_common_combinations(file_, combinations_); !error.empty())
        return ctx_.prompter.message(q(error));
    accept();
}

Tf_xtqz::Tf_xtqz(AppContext& ctx, const std::vector<std::string>& names, QString expression,
                 QString caption, QWidget* parent)
    : QDialog(parent), ctx_(ctx), expression_(std::move(expression)), caption_(std::move(caption)) {
    setObjectName(QStringLiteral("Tf_xtqz"));
    setWindowTitle(QStringLiteral("形态取值"));
    auto* layout = new QVBoxLayout(this);
    // Three columns, filled top to bottom.
    const int count = static_cast<int>(names.size());
    // The rows needed for three columns, rounded up. With 7 names that is 3 rows: names 0–2 fill
    // column 0, 3–5 column 1 and 6 column 2. No names give 0 rows.
    const int rows = (count + 2) / 3;
    clb_xtqz = new QTableWidget(rows, 3);
    clb_xtqz->setObjectName(QStringLiteral("clb_xtqz"));
    clb_xtqz->horizontalHeader()->hide();
    clb_xtqz->verticalHeader()->hide();
    clb_xtqz->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    clb_xtqz->verticalHeader()->setDefaultSectionSize(clb_xtqz->fontMetrics().height() + 8);
    clb_xtqz->setShowGrid(false);
    clb_xtqz->setSelectionMode(QAbstractItemView::NoSelection);
    clb_xtqz->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int i = 0; i < count; ++i) {
        auto* item = new QTableWidgetItem(q(names[static_cast<std::size_t>(i)]));
        // Each cell keeps its index into names, and chosen() returns these indices.
        item->setData(Qt::UserRole, i);
        // Cells can be checked but not selected or edited.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        clb_xtqz->setItem(i % rows, i / rows, item);
    }
    layout->addWidget(clb_xtqz, 1);
    auto* grid = new QGridLayout;
    grid->addWidget(cb_rc = new QCheckBox(QStringLiteral("容错")), 0, 0);
    cb_rc->setObjectName(QStringLiteral("cb_rc"));
    grid->addWidget(b_all = button(QStringLiteral("全选"), "b_all"), 0, 1);
    grid->addWidget(b_none = button(QStringLiteral("全不选"), "b_none"), 0, 2);
    grid->addWidget(b_invert = button(QStringLiteral("反选"), "b_invert"), 0, 3);
    grid->addWidget(b_helper = button(QStringLiteral("过滤助手"), "b_helper"), 1, 1);
    grid->addWidget(b_ok = button(QStringLiteral("确定"), "b_ok"), 1, 2);
    grid->addWidget(b_return = button(QStringLiteral("返回"), "b_return"), 1, 3);
    layout->addLayout(grid);
    b_ok->setDefault(true);
    resize(420, 380);
    connect(b_ok, &QPushButton::clicked, this, &Tf_xtqz::b_okClick);
    connect(b_return, &QPushButton::clicked, this, &QDialog::reject);
    connect(b_none, &QPushButton::clicked, this, &Tf_xtqz::b_noneClick);
    connect(b_all, &QPushButton::clicked, this, &Tf_xtqz::b_allClick);
    connect(b_invert, &QPushButton::clicked, this, &Tf_xtqz::b_invertClick);
    connect(b_helper, &QPushButton::clicked, this, &Tf_xtqz::b_helperClick);
}

// Walks column by column, top to bottom, the same order the cells were filled. So chosen() lists
// indices in ascending order, and empty cells in the last column are skipped.
std::vector<QTableWidgetItem*> Tf_xtqz::items() const {
    std::vector<QTableWidgetItem*> all;
    for (int c = 0; c < clb_xtqz->columnCount(); ++c)
        for (int r = 0; r < clb_xtqz->rowCount(); ++r)
            if (QTableWidgetItem* item = clb_xtqz->item(r, c)) all.push_back(item);
    return all;
}

ValueList Tf_xtqz::chosen() const {
    ValueList values;
    for (const QTableWidgetItem* item : items())
        if (item->checkState() == Qt::Checked) values.push_back(item->data(Qt::UserRole).toInt());
    return values;
}

bool Tf_xtqz::tolerant() const {
    return cb_rc->isChecked();
}

void Tf_xtqz::b_okClick() {
    // At least one pattern must be checked before the dialog can close with OK.
    if (chosen().empty()) return ctx_.prompter.message(QStringLiteral("请至少选择一种形态"));
    accept();
}

void Tf_xtqz::b_noneClick() {
    for (QTableWidgetItem* item : items())
        item->setCheckState(Qt::Unchecked);
}

void Tf_xtqz::b_allClick() {
    for (QTableWidgetItem* item : items())
        item->setCheckState(Qt::Checked);
}

void Tf_xtqz::b_invertClick() {
    for (QTableWidgetItem* item : items())
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void Tf_xtqz::b_helperClick() {
    // The pattern series in the indicator analysis, over this dialog.
    if (ctx_.analysis) ctx_.analysis->analyse(expression_, caption_, std::nullopt, this);
}

}  // namespace duzuvad::gui
