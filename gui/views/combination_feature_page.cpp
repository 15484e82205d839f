/*
 * Builds the combination feature page: kZhfxCodeEdits code edits, the list of combination
 * features, a common-combination box with its "设置" button, and buttons to redraw, analyse or pass
 * on to the filter. code(), title() and swing_title() read the edits and the chosen feature each
 * time they are called, and update_chart() redraws from them. The common combinations come from
 * kZhfxCombinationsFile through combinations_, which fills cb_zbzhfx_style and hands back a
 * combination's codes when one is picked.
 */
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/formula/formula_messages.h"
#include "gui/views/combination_chart_pages.h"
#include "gui/views/trend_analysis_window.h"

namespace duzuvad::gui {
namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

// combinations_ only gets its file here; it fills the box at the end of the constructor, once
// cb_zbzhfx_style exists.
CombinationFeaturePage::CombinationFeaturePage(Tf_fxd& window)
    : CombinationChartPage(window, QStringLiteral("zbzhfx")),
      combinations_(window.ctx, kZhfxCombinationsFile) {
    setObjectName(QStringLiteral("zbzhfx"));
    auto* edits = new QGridLayout;
    for (int k = 0; k < kZhfxCodeEdits; ++k) {
        auto* edit = new QLineEdit;
        // Names and labels count from 1, so k = 0 gives e_zbzhfx_1 and "指标1："; only the first
        // three edits start with default codes, the rest start empty.
        edit->setObjectName(QStringLiteral("e_zbzhfx_%1").arg(k + 1));
        if (k < 3) edit->setText(QString::fromLatin1(kDefaultComboCodes[k]));
        use_assistant(edit);
        edits->addWidget(new QLabel(QStringLiteral("指标%1：").arg(k + 1)), k, 0);
        edits->addWidget(edit, k, 1);
        e_zbzhfx[static_cast<std::size_t>(k)] = edit;
    }
    panel_->addLayout(edits);

    panel_->addWidget(new QLabel(QStringLiteral("组合特征：")));
    lb_zbzhfx = new QListWidget;
    lb_zbzhfx->setObjectName(QStringLiteral("lb_zbzhfx"));
    for (const std::string& name : zhfx_feature_names())
        lb_zbzhfx->addItem(q(name));
    lb_zbzhfx->setCurrentRow(0);
    panel_->addWidget(lb_zbzhfx, 1);

    auto* common = new QHBoxLayout;
    common->addWidget(new QLabel(QStringLiteral("常用指标组合")));
    cb_zbzhfx_style = new QComboBox;
    cb_zbzhfx_style->setObjectName(QStringLiteral("cb_zbzhfx_style"));
    common->addWidget(cb_zbzhfx_style, 1);
    common->addWidget(b_zbzhfx_set = new QPushButton(QStringLiteral("设置")));
    panel_->addLayout(common);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(b_zbzhfx_refresh = new QPushButton(QStringLiteral("更新")));
    buttons->addWidget(b_zbzhfx_analyse = new QPushButton(QStringLiteral("指标剖析")));
    buttons->addWidget(b_zbzhfx_filter = new QPushButton(QStringLiteral("过滤设置")));
    panel_->addLayout(buttons);
    panel_->parentWidget()->setFixedWidth(260);

    combinations_.load(cb_zbzhfx_style);
    connect(lb_zbzhfx, &QListWidget::currentRowChanged, this, [this] { update_chart(); });
    // activated fires only on a user's pick, so filling the box during load does not overwrite the
    // edits, while picking the same entry again reapplies its codes.
    connect(cb_zbzhfx_style, &QComboBox::activated, this,
            &CombinationFeaturePage::cb_zbzhfx_styleChange);
    connect(b_zbzhfx_set, &QPushButton::clicked, this, &CombinationFeaturePage::b_zbzhfx_setClick);
    connect(b_zbzhfx_refresh, &QPushButton::clicked, this, &CombinationFeaturePage::update_chart);
    connect(b_zbzhfx_analyse, &QPushButton::clicked, this, &CombinationFeaturePage::analyse);
    connect(b_zbzhfx_filter, &QPushButton::clicked, this, &CombinationFeaturePage::to_filter);
}

// currentRow() is -1 when no row is current; that is read as feature 0, the row the constructor
// selects.
int CombinationFeaturePage::feature() const {
    return std::max(0, lb_zbzhfx->currentRow());
}

ComposedCode CombinationFeaturePage::code() const {
    std::vector<std::string> edits;
    for (const QLineEdit* e : e_zbzhfx)
        edits.push_back(e->text().toStdString());
    // An empty optional from zhfx_code means the edits do not form a code; the page then gets no
    // code and the message "指标输入有误:" with formula_messages::kEmpty appended.
    if (std::optional<std::string> c = zhfx_code(edits, feature())) return {std::move(*c), {}};
    return {{}, std::string("指标输入有误:") + formula_messages::kEmpty};
}

QString CombinationFeaturePage::title() const {
    return q(zhfx_chart_title(feature()));
}

QString CombinationFeaturePage::swing_title() const {
    return q(zhfx_chart_title(feature(), true));
}

void CombinationFeaturePage::cb_zbzhfx_styleChange(int index) {
    // A null from combinations_.at(index) leaves the edits and the chart as they are.
    const CommonCombination* c = combinations_.at(index);
    if (!c) return;
    for (std::size_t k = 0; k < e_zbzhfx.size(); ++k)
        e_zbzhfx[k]->setText(k < c->codes.size() ? q(c->codes[k]) : QString());
    update_chart();
}

void CombinationFeaturePage::b_zbzhfx_setClick() {
    combinations_.edit(this);
}

}  // namespace duzuvad::gui
