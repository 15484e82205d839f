/*
 * Provides the shared group dialog: a wrapping grid of checkable members, a read-only counts field
 * filled through a cell dialog, a tolerance box and a button row, with subclasses for a number
 * group and a tail-digit group. Subclasses supply refusal, helper_series and empty_group_message,
 * which the base calls on OK and from the helper button. The helper works only after
 * use_filter_helper has set ctx_, and then hands the subclass's series to the context's analysis
 * opener over the given widget. Items are indexed from first_, so member m is item m - first_.
 */
#include "gui/filter/group_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/analysis/helper_series.h"
#include "engine/filter/choice_criteria.h"
#include "gui/filter/value_choice_dialog.h"
#include "gui/services/app_context.h"

namespace duzuvad::gui {

GroupDialog::GroupDialog(Prompter& prompter, int first, int last, int columns, int max_count,
                         QWidget* parent)
    : QDialog(parent), prompter_(prompter), first_(first), max_count_(max_count) {
    layout_ = new QVBoxLayout(this);
    clb_group = new QListWidget;
    // The object name depends only on whether members start at 0.
    clb_group->setObjectName(first == 0 ? QStringLiteral("cb1") : QStringLiteral("clb_selfcond"));
    clb_group->setViewMode(QListView::IconMode);
    clb_group->setFlow(QListView::LeftToRight);
    clb_group->setWrapping(true);
    clb_group->setMovement(QListView::Static);
    clb_group->setGridSize(QSize(56, 24));
    clb_group->setFixedWidth(columns * 56 + 30);
    // Labels are one digit when members start at 0, otherwise two digits zero-padded, e.g. 5 shows
    // as "05".
    for (int v = first; v <= last; ++v)
        (new QListWidgetItem(QStringLiteral("%1").arg(v, first == 0 ? 1 : 2, 10, QLatin1Char('0')),
                             clb_group))
            ->setCheckState(Qt::Unchecked);
    layout_->addWidget(clb_group, 1);

    auto* counts = new QHBoxLayout;
    counts->addWidget(new QLabel(QStringLiteral("出现个数选择")));
    e_choosegs = new QLineEdit;
    e_choosegs->setReadOnly(true);
    e_choosegs->setObjectName(QStringLiteral("e_choosegs"));
    b_choosegs = new QPushButton(QStringLiteral("..."));
    b_choosegs->setObjectName(QStringLiteral("b_choosegs"));
    b_choosegs->setFixedWidth(26);
    cb_rc = new QCheckBox(QStringLiteral("容错"));
    cb_rc->setObjectName(QStringLiteral("cb_rc"));
    counts->addWidget(e_choosegs, 1);
    counts->addWidget(b_choosegs);
    counts->addWidget(cb_rc);
    layout_->addLayout(counts);
    connect(b_choosegs, &QPushButton::clicked, this, [this] {
        Tf_getchoiceextend cells(prompter_, this);
        cells.prepare(0, max_count_, false, counts_);
        // The counts are of the group: its helper shows the group's count per draw.
        if (ctx_ != nullptr) cells.filter_helper = [this, &cells] { show_helper(&cells); };
        if (cells.exec() == QDialog::Accepted) set_counts(cells.selected());
    });

    buttons_ = new QHBoxLayout;
    layout_->addLayout(buttons_);
    add_button("全选", [this] {
        for (int i = 0; i < clb_group->count(); ++i)
            clb_group->item(i)->setCheckState(Qt::Checked);
    });
    add_button("全不选", [this] {
        for (int i = 0; i < clb_group->count(); ++i)
            clb_group->item(i)->setCheckState(Qt::Unchecked);
    });
    add_button("复位", [this] { set_group({}, {}, false); });
    add_button("过滤助手", [this] { show_helper(this); });
    b_ok = new QPushButton(QStringLiteral("确定"));
    buttons_->addWidget(b_ok);
    // OK accepts only when refusal is empty; otherwise the refusal is shown and the dialog stays
    // open.
    connect(b_ok, &QPushButton::clicked, this, [this] {
        const std::string why = refusal();
        if (why.empty())
            accept();
        else
            prompter_.message(QString::fromStdString(why));
    });
}

void GroupDialog::add_button(const char* caption, const std::function<void()>& action) {
    auto* b = new QPushButton(QString::fromUtf8(caption));
    buttons_->addWidget(b);
    connect(b, &QPushButton::clicked, this, action);
}

void GroupDialog::use_filter_helper(AppContext& ctx) {
    ctx_ = &ctx;
}

void GroupDialog::show_helper(QWidget* over) {
    // The checks run in order: opener present, something checked, history not empty; the first
    // failure shows its message and stops.
    if (ctx_ == nullptr || ctx_->analysis == nullptr) {
        prompter_.message(QStringLiteral("过滤助手暂未提供"));
        return;
    }
    if (group().empty()) {
        prompter_.message(empty_group_message());
        return;
    }
    const t_s_dm& s_dm = ctx_->ws.s_dm;
    if (s_dm.record_count() == 0) {
        prompter_.message(QStringLiteral("历史数据为空，不能剖析"));
        return;
    }
    ctx_->analysis->show_series(helper_series(s_dm.view(), ctx_->ws.cur.cur_zhgs), over);
}

void GroupDialog::check(int member, bool on) {
    // item() gives null for an index outside the list, so a member outside first..last is ignored.
    if (QListWidgetItem* item = clb_group->item(member - first_))
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void GroupDialog::set_counts(const ValueList& counts) {
    // Counts are stored normalized and listed with two spaces after each.
    counts_ = normalized_values(counts);
    QString text;
    for (int c : counts_)
        text += QString::number(c) + QStringLiteral("  ");
    e_choosegs->setText(text);
}

void GroupDialog::set_group(const std::vector<int>& members, const ValueList& counts,
                            bool tolerant) {
    // Every item is cleared first, so afterwards only the given members are checked.
    for (int i = 0; i < clb_group->count(); ++i)
        clb_group->item(i)->setCheckState(Qt::Unchecked);
    for (int m : members)
        check(m, true);
    set_counts(counts);
    cb_rc->setChecked(tolerant);
}

std::vector<int> GroupDialog::group() const {
    std::vector<int> out;
    for (int i = 0; i < clb_group->count(); ++i)
        if (clb_group->item(i)->checkState() == Qt::Checked) out.push_back(first_ + i);
    return out;
}

bool GroupDialog::tolerant() const {
    return cb_rc->isChecked();
}

Tf_selfcond::Tf_selfcond(Prompter& prompter, int top, int count, QWidget* parent)
    : GroupDialog(prompter, 1, top, 6, count, parent) {
    setWindowTitle(QStringLiteral("自设条件"));
    cb_quickchoose = new QComboBox;
    cb_quickchoose->addItem(QStringLiteral("快速选号"));
    for (const std::string& item : quick_choice_items())
        cb_quickchoose->addItem(QString::fromStdString(item));
    layout_->insertWidget(0, cb_quickchoose);
    connect(cb_quickchoose, &QComboBox::activated, this, [this, top](int index) {
        // Index 0 is the heading item, so picking it does nothing; item i maps to quick choice i -
        // 1 and replaces the whole selection.
        if (index <= 0) return;
        for (int i = 0; i < clb_group->count(); ++i)
            check(first_ + i, false);
        for (int n : quick_choice_numbers(index - 1, top))
            check(n, true);
    });
}

std::string Tf_selfcond::refusal() const {
    return check_self_set_dialog(group(), counts());
}

AnalysisSeries Tf_selfcond::helper_series(const DrawView& history, int main_count) const {
    const std::vector<int> numbers = group();
    AnalysisSeries s = group_count_series(history, main_count, numbers);
    s.caption = group_count_caption(numbers);
    return s;
}

QString Tf_selfcond::empty_group_message() const {
    return QStringLiteral("请先选择号码组");
}

Tf_wsset::Tf_wsset(Prompter& prompter, int count, QWidget* parent)
    : GroupDialog(prompter, 0, 9, 5, count, parent) {
    setWindowTitle(QStringLiteral("尾数设置"));
    cb_rc->setObjectName(QStringLiteral("cb_selfcond_ws_rc"));
    cb_onlyone = new QCheckBox(QStringLiteral("相同尾数仅计算一次"));
    cb_onlyone->setChecked(true);
    // The layout holds the member list, counts row and button row at 0, 1 and 2, so inserting at 2
    // places this box just above the buttons.
    layout_->insertWidget(2, cb_onlyone);
}

std::string Tf_wsset::refusal() const {
    return check_tail_dialog(group(), counts());
}

AnalysisSeries Tf_wsset::helper_series(const DrawView& history, int main_count) const {
    const std::vector<int> digits = group();
    AnalysisSeries s = tail_count_series(history, main_count, digits, cb_onlyone->isChecked());
    s.caption = tail_count_caption(digits);
    return s;
}

QString Tf_wsset::empty_group_message() const {
    return QStringLiteral("请先选择尾号组");
}

}  // namespace duzuvad::gui
