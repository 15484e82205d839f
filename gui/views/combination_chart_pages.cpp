/*
 * Builds the concrete indicator chart pages and the list of common combinations they share.
 * ExtendPage makes one row per option of its page, a radio button plus one list per parameter. It
 * composes its code from the checked row's texts, and any change of option or parameter calls
 * update_chart. CommonCombinationList holds one file's combinations in memory and mirrors them
 * into a combo box, re-reading the file before editing. make_combination_chart_page picks the page
 * class from the window's tab sheet.
 */
#include "gui/views/combination_chart_pages.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "engine/workspace.h"
#include "gui/views/combination_dialogs.h"
#include "gui/views/trend_analysis_window.h"

namespace duzuvad::gui {
namespace {

QString q(const char* s) {
    return QString::fromUtf8(s);
}

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Gives the stem of a radio button's object name: lwr gives rb_c_lwr. A value not listed gives an
// empty stem.
const char* option_stem(ComboOption option) {
    switch (option) {
        case ComboOption::lwr:
            return "lwr";
        case ComboOption::same:
            return "same";
        case ComboOption::ylz:
            return "ylz";
        case ComboOption::gqch:
            return "gqch";
        case ComboOption::fq:
            return "fq";
        case ComboOption::ys:
            return "ys";
        case ComboOption::cz:
            return "cz";
        case ComboOption::hz:
            return "hz";
        case ComboOption::xw_cz:
            return "xw_cz";
        case ComboOption::xw_hz:
            return "xw_hz";
        case ComboOption::twyc:
            return "twyc";
    }
    return "";
}

QComboBox* param_list(const ComboParam& p) {
    auto* list = new QComboBox;
    list->setObjectName(q(p.control));
    for (const std::string& item : combo_param_items(p.kind))
        list->addItem(q(item));
    // Style and twyc_kind lists are a fixed choice starting at their first item. Every other kind
    // is an editable, narrow list.
    const bool named = p.kind == ComboParamKind::style || p.kind == ComboParamKind::twyc_kind;
    if (named) {
        list->setCurrentIndex(0);
        return list;
    }
    list->setEditable(true);
    // Wide enough for "1000" plus 36 pixels for the arrow and frame.
    list->setFixedWidth(list->fontMetrics().horizontalAdvance(QStringLiteral("1000")) + 36);
    const int at = list->findText(q(p.default_text));
    // A default that is in the list is selected; any other default is typed into the edit. For
    // example, a default missing from the items still shows as the list's text.
    if (at >= 0)
        list->setCurrentIndex(at);
    else
        list->setEditText(q(p.default_text));
    return list;
}

}  // namespace

ExtendPage::ExtendPage(Tf_fxd& window, int page)
    : CombinationChartPage(window,
                           page == 1 ? QStringLiteral("extend") : QStringLiteral("extend2")) {
    setObjectName(page == 1 ? QStringLiteral("extend") : QStringLiteral("extend2"));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    auto* group = new QButtonGroup(this);
    for (const ComboOptionDef& option : combo_options()) {
        if (option.page != page) continue;
        // Only options of this page get a row. The row's index in rows_ is also its grid row.
        Row row{option.option, new QRadioButton(q(option.caption)), {}};
        row.radio->setObjectName(QStringLiteral("rb_c_") + q(option_stem(option.option)));
        group->addButton(row.radio);
        const int r = static_cast<int>(rows_.size());
        grid->addWidget(row.radio, r, 0);
        auto* params = new QHBoxLayout;
        params->setSpacing(3);
        for (const ComboParam& p : option.params) {
            // Empty label and suffix texts add no QLabel.
            if (*p.label) params->addWidget(new QLabel(q(p.label)));
            QComboBox* list = param_list(p);
            params->addWidget(list);
            row.params.push_back(list);
            if (*p.suffix) params->addWidget(new QLabel(q(p.suffix)));
        }
        params->addStretch();
        grid->addLayout(params, r, 1);
        rows_.push_back(std::move(row));
    }
    panel_->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(b_analyse = new QPushButton(QStringLiteral("指标剖析")));
    buttons->addWidget(b_tofilter = new QPushButton(QStringLiteral("转至过滤设置")));
    buttons->addStretch();
    panel_->addLayout(buttons);
    panel_->addStretch();
    // The first option is checked before any signal is connected, so building the page starts no
    // chart.
    if (!rows_.empty()) rows_.front().radio->setChecked(true);

    for (const Row& row : rows_) {
        connect(row.radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on) update_chart();
        });
        for (QComboBox* list : row.params) {
            connect(list, &QComboBox::currentIndexChanged, this, [this] { update_chart(); });
            // A typed value counts once it is complete.
            if (list->isEditable())
                connect(list->lineEdit(), &QLineEdit::editingFinished, this,
                        [this] { update_chart(); });
        }
    }
    connect(b_analyse, &QPushButton::clicked, this, &ExtendPage::analyse);
    connect(b_tofilter, &QPushButton::clicked, this, &ExtendPage::to_filter);
}

ComboOption ExtendPage::option() const {
    for (const Row& row : rows_)
        if (row.radio->isChecked()) return row.option;
    // With no radio checked, the first row's option is used.
    return rows_.front().option;
}

QRadioButton* ExtendPage::option_button(ComboOption option) const {
    for (const Row& row : rows_)
        if (row.option == option) return row.radio;
    return nullptr;
}

QComboBox* ExtendPage::param(const QString& control) const {
    for (const Row& row : rows_)
        for (QComboBox* list : row.params)
            if (list->objectName() == control) return list;
    return nullptr;
}

ComposedCode ExtendPage::code() const {
    const ComboOption chosen = option();
    for (const Row& row : rows_) {
        if (row.option != chosen) continue;
        std::vector<std::string> texts;
        for (const QComboBox* list : row.params)
            texts.push_back(list->currentText().toStdString());
        // Parameter texts go to compose_code in the order the row's lists were created.
        return compose_code(chosen, texts);
    }
    // Returns an empty ComposedCode when no row has the chosen option.
    return {};
}

QString ExtendPage::title() const {
    // The chart title is the composed code's text itself.
    return q(code().code);
}

void CommonCombinationList::load(QComboBox* list) {
    list_ = list;
    CommonCombinationsRead read = load_common_combinations(ctx_.ws.data_path(file_));
    // The list shows whatever the read returned before any error is reported.
    combinations_ = std::move(read.combinations);
    show();
    if (!read.ok()) ctx_.prompter.message(q(read.message));
}

void CommonCombinationList::show() {
    // The blocker keeps clearing and refilling from firing currentIndexChanged on the page.
    const QSignalBlocker quiet(list_);
    list_->clear();
    for (const CommonCombination& c : combinations_)
        list_->addItem(q(c.name));
    // Nothing chosen: every choice, the first one too, fills the edits.
    list_->setCurrentIndex(-1);
}

void CommonCombinationList::edit(QWidget* over) {
    // What the dialog writes replaces the file: it must start from what the file holds.
    CommonCombinationsRead read = load_common_combinations(ctx_.ws.data_path(file_));
    // A failed read shows its message, keeps the list as it was and opens no dialog.
    if (!read.ok()) return ctx_.prompter.message(q(read.message));
    combinations_ = std::move(read.combinations);
    show();
    Tf_regularzbzhset dialog(ctx_, ctx_.ws.data_path(file_), combinations_, over);
    if (dialog.exec() != QDialog::Accepted) return;
    // The dialog has already written the file in its OK handler; the page takes its list as it
    // stands. Cancelling keeps the re-read list.
    combinations_ = dialog.combinations();
    show();
}

const CommonCombination* CommonCombinationList::at(int index) const {
    // Returns null for -1, the "nothing chosen" index show sets, and for any index past the end.
    if (index < 0 || index >= static_cast<int>(combinations_.size())) return nullptr;
    return &combinations_[static_cast<std::size_t>(index)];
}

TrendPage* make_combination_chart_page(Tf_fxd& window, QWidget* sheet) {
    if (sheet == window.ts_extend) return new ExtendPage(window, 1);
    if (sheet == window.ts_extend2) return new ExtendPage(window, 2);
    if (sheet == window.ts_zbzhfx) return new CombinationFeaturePage(window);
    if (sheet == window.ts_zbzhxt) return new PatternTrendPage(window);
    // Returns null for a sheet that is none of the four chart sheets.
    return nullptr;
}

}  // namespace duzuvad::gui
