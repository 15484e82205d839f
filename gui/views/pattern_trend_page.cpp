/*
 * Builds the side panel of a chart page for indicator-combination patterns. Two or three indicator
 * codes and a pattern type are combined into one chart code by `pattern_code`. The code edits
 * share `pattern_codes` with the window the same way the pattern table does. Choosing the count or
 * the type refreshes the memo text and redraws through `formulas_changed` and `update_chart`. A
 * common combination fills the edits. The filter button either opens the custom filter, for
 * numeric types, or shows the pattern dialog and exports the ticked values.
 */
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "engine/formula/formula_messages.h"
#include "engine/indicators/composite_indicator.h"
#include "engine/workspace.h"
#include "gui/views/combination_chart_pages.h"
#include "gui/views/combination_dialogs.h"
#include "gui/views/trend_analysis_window.h"

namespace duzuvad::gui {
namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Named pattern types use button ids 0 to `kPatternTypes` - 1. The "more" button takes the next
// id, and `type()` adds the list index to it.
constexpr int kMoreTypes = kPatternTypes;  // the button id of "更多组合指标"

}  // namespace

PatternTrendPage::PatternTrendPage(Tf_fxd& window)
    : CombinationChartPage(window, QStringLiteral("zbzhxt")),
      combinations_(window.ctx, kPatternCombinationsFile) {
    setObjectName(QStringLiteral("zbzhxt"));
    auto* count = new QHBoxLayout;
    count->addWidget(rb_zbzhxt_2zb = new QRadioButton(QStringLiteral("两个指标组合")));
    count->addWidget(rb_zbzhxt_3zb = new QRadioButton(QStringLiteral("三个指标组合")));
    rb_zbzhxt_2zb->setChecked(true);
    panel_->addLayout(count);

    auto* edits = new QGridLayout;
    for (int k = 0; k < 3; ++k) {
        auto* edit = new QLineEdit(w_.pattern_codes[static_cast<std::size_t>(k)]);
        edit->setObjectName(QStringLiteral("e_zbzhxt_zb%1").arg(k + 1));
        use_assistant(edit);
        edits->addWidget(new QLabel(QStringLiteral("指标%1：").arg(k + 1)), k, 0);
        edits->addWidget(edit, k, 1);
        e_zbzhxt_zb[static_cast<std::size_t>(k)] = edit;
    }
    panel_->addLayout(edits);

    auto* kinds = new QGroupBox(QStringLiteral("组合形态"));
    auto* grid = new QGridLayout(kinds);
    grid->setVerticalSpacing(2);
    types_ = new QButtonGroup(this);
    const std::vector<std::string>& names = pattern_type_names();
    for (int t = 0; t < static_cast<int>(names.size()); ++t) {
        auto* rb = new QRadioButton(q(names[static_cast<std::size_t>(t)]));
        rb->setObjectName(QStringLiteral("rb_zbzhxt_type%1").arg(t));
        types_->addButton(rb, t);
        // Type buttons fill two columns row by row; for example, t = 5 sits at row 2, column 1.
        grid->addWidget(rb, t / 2, t % 2);
        rb_zbzhxt_types.push_back(rb);
    }
    rb_morezhzb = new QRadioButton(QStringLiteral("更多组合指标"));
    types_->addButton(rb_morezhzb, kMoreTypes);
    cb_morezhzb = new QComboBox;
    cb_morezhzb->setObjectName(QStringLiteral("cb_morezhzb"));
    for (const std::string& name : more_pattern_type_names())
        cb_morezhzb->addItem(q(name));
    // The first row below the type buttons: 5 names fill rows 0–2, so the "more" row is 3; 4 names
    // fill rows 0–1, so it is 2.
    const int more_row = (static_cast<int>(names.size()) + 1) / 2;
    grid->addWidget(rb_morezhzb, more_row, 0);
    grid->addWidget(cb_morezhzb, more_row, 1);
    // The first named type is the default; this assumes `pattern_type_names()` is not empty.
    rb_zbzhxt_types.front()->setChecked(true);
    panel_->addWidget(kinds);

    auto* common = new QHBoxLayout;
    common->addWidget(new QLabel(QStringLiteral("常用指标组合")));
    cb_zbzhxt_style = new QComboBox;
    cb_zbzhxt_style->setObjectName(QStringLiteral("cb_zbzhxt_style"));
    common->addWidget(cb_zbzhxt_style, 1);
    common->addWidget(b_zbzhxt_set = new QPushButton(QStringLiteral("设置")));
    panel_->addLayout(common);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(b_zbzhxt_refresh = new QPushButton(QStringLiteral("更新")));
    buttons->addWidget(b_zbzhxt_analyse = new QPushButton(QStringLiteral("指标剖析")));
    buttons->addWidget(b_zbzhxt_filter = new QPushButton(QStringLiteral("过滤设置")));
    panel_->addLayout(buttons);
    m_zbzhxt = new QPlainTextEdit;
    m_zbzhxt->setObjectName(QStringLiteral("m_zbzhxt"));
    m_zbzhxt->setReadOnly(true);
    panel_->addWidget(m_zbzhxt, 1);
    panel_->parentWidget()->setFixedWidth(300);

    // The list and the memo are set before any signal is connected, so building the panel draws no
    // chart.
    combinations_.load(cb_zbzhxt_style);
    formulas_changed();

    for (std::size_t k = 0; k < e_zbzhxt_zb.size(); ++k)
        connect(e_zbzhxt_zb[k], &QLineEdit::textChanged, this, [this, k](const QString& text) {
            w_.set_pattern_code(static_cast<int>(k), text, this);
        });
    // The other page's edits: taken without reporting back.
    connect(&w_, &Tf_fxd::pattern_code_changed, this, [this](int k, QWidget* source) {
        // Own changes and out-of-range indices are ignored; the blocker stops the edit from
        // reporting the taken text back.
        if (source == this || k < 0 || k >= static_cast<int>(e_zbzhxt_zb.size())) return;
        QLineEdit* edit = e_zbzhxt_zb[static_cast<std::size_t>(k)];
        const QSignalBlocker quiet(edit);
        edit->setText(w_.pattern_codes[static_cast<std::size_t>(k)]);
    });
    // Only the three-indicator button is connected; in the exclusive pair it toggles on every
    // switch, so each change of count runs this once.
    connect(rb_zbzhxt_3zb, &QRadioButton::toggled, this, [this] {
        formulas_changed();
        update_chart();
    });
    // `idToggled` fires for the button losing the check as well as the one gaining it; acting only
    // on `on` gives one `type_changed` per switch.
    connect(types_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) type_changed();
    });
    connect(cb_morezhzb, &QComboBox::currentIndexChanged, this, [this] {
        // Moving through the extra list changes the type only while "more" is the chosen type.
        if (rb_morezhzb->isChecked()) type_changed();
    });
    connect(cb_zbzhxt_style, &QComboBox::activated, this, &PatternTrendPage::cb_zbzhxt_styleChange);
    connect(b_zbzhxt_set, &QPushButton::clicked, this, &PatternTrendPage::b_zbzhxt_setClick);
    connect(b_zbzhxt_refresh, &QPushButton::clicked, this, &PatternTrendPage::update_chart);
    connect(b_zbzhxt_analyse, &QPushButton::clicked, this, &PatternTrendPage::analyse);
    connect(b_zbzhxt_filter, &QPushButton::clicked, this, &PatternTrendPage::b_zbzhxt_filterClick);
}

int PatternTrendPage::formula_count() const {
    return rb_zbzhxt_3zb->isChecked() ? 3 : 2;
}

int PatternTrendPage::type() const {
    const int id = types_->checkedId();
    // No choice in the extra list counts as its first entry, and no checked button (-1) counts as
    // type 0.
    if (id == kMoreTypes) return kPatternTypes + std::max(0, cb_morezhzb->currentIndex());
    return std::max(0, id);
}

void PatternTrendPage::formulas_changed() {
    const bool three = formula_count() == 3;
    e_zbzhxt_zb[2]->setEnabled(three);
    // The numeric types need three indicators; two fall back to the first pattern type.
    if (!three && rb_morezhzb->isChecked()) {
        // Blocking the group keeps the fallback from running `type_changed`, which would redraw
        // before the caller's own `update_chart`.
        const QSignalBlocker quiet(types_);
        rb_zbzhxt_types.front()->setChecked(true);
    }
    rb_morezhzb->setEnabled(three);
    cb_morezhzb->setEnabled(three);
    QString memo;
    // The memo is built after the fallback, so it describes the type that is actually checked.
    for (const std::string& line : pattern_memo_lines(formula_count(), type()))
        memo += q(line) + QLatin1Char('\n');
    m_zbzhxt->setPlainText(memo);
}

void PatternTrendPage::type_changed() {
    formulas_changed();
    update_chart();
}

ComposedCode PatternTrendPage::code() const {
    std::vector<std::string> codes;
    for (int k = 0; k < formula_count(); ++k) {
        codes.push_back(e_zbzhxt_zb[static_cast<std::size_t>(k)]->text().trimmed().toStdString());
        // The first blank code after trimming ends the loop: the result carries no code, only the
        // message. For example, a blank second edit in two-indicator mode gives the error.
        if (codes.back().empty())
            return {{}, std::string("指标输入有误:") + formula_messages::kEmpty};
    }
    // A complete set of codes gives the composed code and an empty message.
    return {pattern_code(codes, type()), {}};
}

QString PatternTrendPage::title() const {
    // A code with an input error gives an empty title.
    return q(code().code);
}

void PatternTrendPage::cb_zbzhxt_styleChange(int index) {
    const CommonCombination* c = combinations_.at(index);
    // An index that names no stored combination changes nothing.
    if (!c) return;
    for (std::size_t k = 0; k < e_zbzhxt_zb.size(); ++k)
        e_zbzhxt_zb[k]->setText(k < c->codes.size() ? q(c->codes[k]) : QString());
    update_chart();
}

void PatternTrendPage::b_zbzhxt_setClick() {
    combinations_.edit(this);
}

void PatternTrendPage::b_zbzhxt_filterClick() {
    const std::optional<QString> expression = checked_expression();
    // Without an expression from the base page, nothing is opened.
    if (!expression) return;
    const std::vector<std::string> names = pattern_names(formula_count(), type());
    // A numeric type has no patterns to tick: its values are chosen in the filter itself.
    if (names.empty()) {
        // `open_custom` and `export_custom` are optional callbacks on the window, each tested
        // before use.
        if (w_.open_custom) w_.open_custom(*expression, w_.ctx.ws.filter_matrix());
        return;
    }
    Tf_xtqz dialog(w_.ctx, names, *expression, title(), this);
    // A cancelled dialog, or a window with no export callback, ends here without exporting.
    if (dialog.exec() != QDialog::Accepted || !w_.export_custom) return;
    const ValueList values = dialog.chosen();
    std::string typed;
    for (std::int32_t v : values)
        typed += std::to_string(v) + "  ";
    w_.export_custom(expression->toStdString(), values, dialog.tolerant(), typed,
                     w_.ctx.ws.filter_matrix(), kPatternExportedMessage);
}

}  // namespace duzuvad::gui
