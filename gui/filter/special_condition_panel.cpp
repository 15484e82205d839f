/*
 * Builds the regular-conditions sub-page of a special filter page from the engine's blue or back
 * slot table and keeps its controls in step with the SpecialConditions model. Each Row pairs a
 * slot number with its widgets. Click handlers write straight into the model, except for slot 0,
 * whose state lives in the panel's own skew_ and is not written to the model here. Value rows open
 * one of two value dialogs, seeded with the row's value at the newest draw and with a helper
 * expression. show_conditions pushes the model into the widgets, while typed mean bounds and the
 * total tolerance reach the model only when take_controls is called.
 */
#include "gui/filter/special_condition_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/data/draw_record.h"
#include "engine/filter/combination.h"
#include "engine/indicators/indicator_values.h"
#include "gui/filter/filter_helper.h"
#include "gui/filter/list_condition_page.h"
#include "gui/filter/memo_click.h"
#include "gui/filter/value_choice_dialog.h"
#include "gui/filter/value_list_dialog.h"

namespace duzuvad::gui {
namespace {

enum RowKind { choice_row, value_row, mean_row };

// Each value is followed by two spaces, so {1, 3} becomes "1  3  "; an empty list gives an empty
// text.
QString values_text(const ValueList& values) {
    QString text;
    for (int v : values)
        text += QString::number(v) + QStringLiteral("  ");
    return text;
}

// An unset bound shows as an empty edit rather than as 0.
QString bound_text(const std::optional<double>& bound) {
    return bound ? QString::number(*bound) : QString();
}

// Mean bounds are typed reals; the validator keeps out anything that would not read as one.
std::optional<double> typed_bound(const QLineEdit* edit) {
    // Text that does not parse, such as an empty edit or a lone ".", gives no bound, so clearing
    // an edit unsets that side; "7.5" gives 7.5.
    bool ok = false;
    const double v = edit->text().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

}  // namespace

SpecialConditionPanel::SpecialConditionPanel(AppContext& ctx, SpecialConditions& conditions,
                                             QWidget* parent)
    : QWidget(parent), ctx_(ctx), conditions_(conditions) {
    // The page decides both which slot table the rows come from and which object name the custom
    // indicator page gets.
    const bool blue = conditions_.page() == SpecialPage::blue;
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    pc_conditions = new QTabWidget;
    pc_conditions->addTab(build_rows(), QStringLiteral("常规条件"));
    page_selfzb = new ListConditionPage(
        conditions_.custom, conditions_.custom_enabled,
        blue ? QStringLiteral("lhgl_selfzb") : QStringLiteral("fqgl_selfzb"), ctx_);
    pc_conditions->addTab(page_selfzb, QStringLiteral("自定义指标"));
    l->addWidget(pc_conditions);
    // Runs last because it fills every row and the custom page, which must already exist.
    show_conditions();
}

QWidget* SpecialConditionPanel::build_rows() {
    const bool blue = conditions_.page() == SpecialPage::blue;
    auto* inner = new QWidget;
    auto* grid = new QGridLayout(inner);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    if (blue) {
        for (const BlueSlot& s : blue_slots()) {
            // Total tolerance gets its own row after the slot rows, so its slot gets no Row here;
            // custom-group slots are skipped as well.
            if (s.kind == BlueKind::total_tolerance || s.kind == BlueKind::custom_group) continue;
            Row row;
            row.slot = s.slot;
            row.label = QString::fromUtf8(s.label.data(), static_cast<int>(s.label.size()));
            row.from = s.from;
            row.to = s.to;
            row.check_list = s.slot == 8;  // "遗漏值" 0..150 uses the check list
            // Any kind other than choice or mean becomes a value row with a "..." dialog.
            const int kind = s.kind == BlueKind::choice ? choice_row
                             : s.kind == BlueKind::mean ? mean_row
                                                        : value_row;
            add_row(row, QString::fromUtf8(s.stem.data(), static_cast<int>(s.stem.size())), kind);
            // rows_.back() is the row add_row has just appended; combo indexes 0 and 1 stand for
            // the slot's first and second choice.
            if (kind == choice_row)
                rows_.back().choice->addItems(
                    {QString::fromUtf8(s.first_choice.data(),
                                       static_cast<int>(s.first_choice.size())),
                     QString::fromUtf8(s.second_choice.data(),
                                       static_cast<int>(s.second_choice.size()))});
        }
    } else {
        // Every back slot becomes a value row, and each keeps its indicator code for current_value
        // and helper_expression.
        for (const BackSlot& s : back_slots()) {
            Row row;
            row.slot = s.slot;
            row.label = QString::fromUtf8(s.label.data(), static_cast<int>(s.label.size()));
            row.code = std::string(s.code);
            row.from = s.from;
            row.to = s.to;
            add_row(row, QString::fromUtf8(s.stem.data(), static_cast<int>(s.stem.size())),
                    value_row);
        }
    }
    // Connections are made only after every row exists; handlers capture the index and look
    // rows_[i] up at click time, so they do not hold references into the vector.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        const int r = static_cast<int>(i);
        // Column 0 holds the enable box, columns 1 to 3 the row's editor, column 4 the tolerance
        // box.
        grid->addWidget(row.enable, r, 0);
        if (row.choice) {
            grid->addWidget(row.choice, r, 1, 1, 3);
        } else if (row.values) {
            grid->addWidget(row.values, r, 1, 1, 2);
            grid->addWidget(row.choose, r, 3);
        } else {
            // Mean rows read as low <= label <= high.
            auto* bounds = new QHBoxLayout;
            bounds->addWidget(row.low);
            bounds->addWidget(new QLabel(QStringLiteral("<=") + row.label + QStringLiteral("<=")));
            bounds->addWidget(row.high);
            grid->addLayout(bounds, r, 1, 1, 3);
        }
        grid->addWidget(row.tolerant, r, 4);
        connect(row.enable, &QCheckBox::clicked, this, [this, i] { enable_clicked(rows_[i]); });
        if (row.choose)
            connect(row.choose, &QPushButton::clicked, this,
                    [this, i] { choose_clicked(rows_[i]); });
        if (row.choice)
            connect(row.choice, &QComboBox::currentIndexChanged, this,
                    [this, i](int index) { conditions_.set_choice(rows_[i].slot, index); });
        // For slot 0 a click stores tolerance only while the skew row is enabled; otherwise it
        // stores false.
        connect(row.tolerant, &QCheckBox::clicked, this, [this, i](bool on) {
            const int slot = rows_[i].slot;
            if (slot == 0)
                skew_.tolerant = on && skew_.enabled;
            else
                conditions_.set_tolerant(slot, on);
        });
    }
    // Column 1 takes any extra width, so value edits and choice boxes grow.
    grid->setColumnStretch(1, 1);
    int next = static_cast<int>(rows_.size());

    // Total tolerance: the Part offers the items 1..15 and starts the texts at "0" and "3".
    const QString stem = blue ? QStringLiteral("bluercnum") : QStringLiteral("fqgl_rcnum");
    cb_total = new QCheckBox(QStringLiteral("总容错"));
    cb_total->setObjectName(QStringLiteral("cb_") + stem);
    combo_total_from = new QComboBox;
    combo_total_to = new QComboBox;
    combo_total_from->setObjectName(QStringLiteral("combo_") + stem + QStringLiteral("_from"));
    combo_total_to->setObjectName(QStringLiteral("combo_") + stem + QStringLiteral("_to"));
    // Both combos are editable and accept any integer from 0 to kMaxTotalTolerance, not only the
    // listed 1..15.
    for (QComboBox* c : {combo_total_from, combo_total_to}) {
        c->setEditable(true);
        c->setValidator(new QIntValidator(0, kMaxTotalTolerance, c));
        for (int n = 1; n <= 15; ++n)
            c->addItem(QString::number(n));
    }
    auto* total = new QHBoxLayout;
    total->addWidget(combo_total_from);
    total->addWidget(new QLabel(QStringLiteral("至")));
    total->addWidget(combo_total_to);
    total->addStretch();
    grid->addWidget(cb_total, next, 0);
    // next++ moves on to the following free grid row.
    grid->addLayout(total, next++, 1, 1, 4);

    if (!blue) {
        // Adds one caption, read-only memo and "..." button row; both the button and a click on
        // the memo open the number dialog, with bankers choosing which number set it edits.
        const auto numbers = [&](const char* caption, const char* stem_name, QLineEdit*& memo,
                                 QPushButton*& button, bool bankers) {
            const QString name = QString::fromUtf8(stem_name);
            memo = new QLineEdit;
            memo->setReadOnly(true);
            memo->setObjectName(QStringLiteral("m_") + name);
            button = new QPushButton(QStringLiteral("..."));
            button->setObjectName(QStringLiteral("b_") + name);
            button->setFixedWidth(26);
            grid->addWidget(new QLabel(QString::fromUtf8(caption)), next, 0);
            grid->addWidget(memo, next, 1, 1, 2);
            grid->addWidget(button, next++, 3);
            connect(button, &QPushButton::clicked, this,
                    [this, bankers] { choose_numbers(bankers); });
            open_on_click(memo, [this, bankers] { choose_numbers(bankers); });
        };
        // Built only on the back page, so m_fqkxhm stays null on the blue page, which show_numbers
        // relies on.
        numbers("副区可选号码", "fqkxhm", m_fqkxhm, b_fqkxhm, false);
        numbers("副区胆码", "fqdm", m_fqdm, b_fqdm, true);
    }
    // Stretch on the row below the last one keeps the rows packed at the top.
    grid->setRowStretch(next, 1);
    auto* scroll = new QScrollArea;
    scroll->setWidget(inner);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    return scroll;
}

// Takes the row by value, gives it widgets for its kind and appends it. Object names derive from
// stem, so stem "x" gives cb_x, e_x or combo_x, and cb_xrc. Widgets have no parent until
// build_rows places them in the grid.
void SpecialConditionPanel::add_row(Row row, const QString& stem, int kind) {
    row.enable = new QCheckBox(row.label);
    row.enable->setObjectName(QStringLiteral("cb_") + stem);
    if (kind == choice_row) {
        row.choice = new QComboBox;
        row.choice->setObjectName(QStringLiteral("combo_") + stem);
    } else if (kind == value_row) {
        row.values = new QLineEdit;
        row.values->setReadOnly(true);
        row.values->setObjectName(QStringLiteral("e_") + stem);
        row.choose = new QPushButton(QStringLiteral("..."));
        row.choose->setObjectName(QStringLiteral("b_") + stem);
        row.choose->setFixedWidth(26);
    } else {
        // Accepts up to three integer digits and two decimals, such as "123.45", or an empty edit;
        // the one validator is owned by the panel and shared by both bound edits.
        const auto* real = new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("\\d{0,3}(\\.\\d{0,2})?")), this);
        row.low = new QLineEdit;
        row.high = new QLineEdit;
        row.low->setObjectName(QStringLiteral("e_") + stem + QStringLiteral("from"));
        row.high->setObjectName(QStringLiteral("e_") + stem + QStringLiteral("to"));
        for (QLineEdit* e : {row.low, row.high}) {
            e->setValidator(real);
            e->setFixedWidth(48);
        }
    }
    row.tolerant = new QCheckBox(QStringLiteral("容错"));
    row.tolerant->setObjectName(QStringLiteral("cb_") + stem + QStringLiteral("rc"));
    // Only the copy in rows_ is used afterwards.
    rows_.push_back(row);
}

// Slot 0 reads the panel's skew_; every other slot reads the model.
const SpecialCondition& SpecialConditionPanel::state(const Row& row) const {
    return row.slot == 0 ? skew_ : conditions_.condition(row.slot);
}

// Checking enables the row's choice; unchecking also forgets its values and tolerance.
void SpecialConditionPanel::enable_clicked(Row& row) {
    const bool on = row.enable->isChecked();
    if (row.slot == 0) {
        skew_.enabled = on;
        if (!on) skew_ = SpecialCondition{};
    } else {
        conditions_.set_enabled(row.slot, on);
        // The combo's index is written on enabling because currentIndexChanged fires only on a
        // change, so an untouched combo would otherwise never reach the model.
        if (on && row.choice) conditions_.set_choice(row.slot, row.choice->currentIndex());
    }
    // Repaints so the choose button, bounds and tolerance box follow the new enabled state.
    show_row(row);
}

// Returns the row's indicator value at the newest draw, which seeds the dialogs' criteria; with no
// draw yet it gives 0.
int SpecialConditionPanel::current_value(const Row& row) const {
    const t_s_dm& s = ctx_.ws.s_dm;
    const int count = s.last_drawn();
    if (count < 1) return 0;
    const DrawView view{s.view().slots, count, count};
    const IndicatorContext ic = ctx_.ws.indicator_context();
    if (conditions_.page() == SpecialPage::back) return value(ic, row.code, view);
    // On the blue page the base value is read straight from the newest record, at the index one
    // past the clamped cur_zhgs.
    const int last = s.record(
        count)[static_cast<std::size_t>(std::clamp(ctx_.ws.cur.cur_zhgs, 0, kMaxPick) + 1)];
    // Slots 4 to 6 reduce it modulo 3, 4 and 5, so 17 in slot 5 gives 1; slot 7 and any other slot
    // read named indicators instead.
    switch (row.slot) {
        case 4:
            return last % 3;
        case 5:
            return last % 4;
        case 6:
            return last % 5;
        case 7:
            return value(ic, "f_num1zf", view);
        default:
            return value(ic, "f_num1yl", view);
    }
}

// On the blue page its cases must stay in step with current_value's switch, or the helper would
// show a different indicator from the one the dialog is seeded with.
std::string SpecialConditionPanel::helper_expression(const Row& row) const {
    if (conditions_.page() == SpecialPage::back) return row.code;
    // The blue page's values, as current_value reads them.
    switch (row.slot) {
        case 4:
            return "f_num1%3";
        case 5:
            return "f_num1%4";
        case 6:
            return "f_num1%5";
        case 7:
            return "f_num1zf";
        default:
            return "f_num1yl";
    }
}

void SpecialConditionPanel::choose_clicked(Row& row) {
    const CurrentType& cur = ctx_.ws.cur;
    // The offered range depends on the current cur_zhgs and spec range, so it can differ between
    // openings.
    const int from = row.from.at(cur.cur_zhgs, cur.cur_spec_to, cur.cur_spec_from);
    const int to = row.to.at(cur.cur_zhgs, cur.cur_spec_to, cur.cur_spec_from);
    const ValueList chosen = state(row).values;
    std::optional<ValueList> picked;
    // The cell dialog has only kCells cells (0..180), so ranges reaching kCells, or rows flagged
    // check_list, use the scrolling list dialog.
    if (row.check_list || to >= Tf_getchoiceextend::kCells) {
        Tf_getchoiceextend_plus dialog(ctx_.prompter, this);
        dialog.prepare(from, to, chosen, current_value(row));
        dialog.filter_helper =
            value_helper(ctx_.analysis, &dialog, QString::fromStdString(helper_expression(row)),
                         row.label, from, to);
        if (dialog.exec() == QDialog::Accepted) picked = dialog.selected();
    } else {
        Tf_getchoiceextend dialog(ctx_.prompter, this);
        dialog.prepare(from, to, true, chosen, current_value(row));
        dialog.filter_helper =
            value_helper(ctx_.analysis, &dialog, QString::fromStdString(helper_expression(row)),
                         row.label, from, to);
        if (dialog.exec() == QDialog::Accepted) picked = dialog.selected();
    }
    // Cancel leaves the condition untouched.
    if (!picked) return;
    // Slot 0 values are normalized here because they do not pass through the model.
    if (row.slot == 0)
        skew_.values = normalized_values(*picked);
    else
        conditions_.set_values(row.slot, *picked);
    show_row(row);
}

// Writes one row's stored state into its widgets.
void SpecialConditionPanel::show_row(Row& row) {
    const SpecialCondition& c = state(row);
    row.enable->setChecked(c.enabled);
    if (row.choice) row.choice->setCurrentIndex(c.choice);
    if (row.values) {
        row.values->setText(values_text(c.values));
        // The "..." button is usable only while the row is enabled.
        row.choose->setEnabled(c.enabled);
    }
    if (row.low) {
        // Typed bounds stay as typed until they are taken; a loaded file brings its own.
        if (!c.enabled) {
            row.low->clear();
            row.high->clear();
        } else if (c.low || c.high) {
            row.low->setText(bound_text(c.low));
            row.high->setText(bound_text(c.high));
        }
        row.low->setEnabled(c.enabled);
        row.high->setEnabled(c.enabled);
    }
    // The tolerance box shows the stored flag but is greyed out while the row is disabled.
    row.tolerant->setChecked(c.tolerant);
    row.tolerant->setEnabled(c.enabled);
}

void SpecialConditionPanel::show_conditions() {
    for (Row& row : rows_)
        show_row(row);
    cb_total->setChecked(conditions_.total.enabled);
    // The combos are editable, so stored numbers outside the 1..15 list still show.
    combo_total_from->setCurrentText(QString::number(conditions_.total.from));
    combo_total_to->setCurrentText(QString::number(conditions_.total.to));
    // Does nothing on the blue page, where the number memos do not exist.
    show_numbers();
    page_selfzb->show_entries();
}

// Only enabled mean rows write bounds, so text left in a disabled row is ignored.
void SpecialConditionPanel::take_controls() {
    for (Row& row : rows_)
        if (row.low && conditions_.condition(row.slot).enabled)
            conditions_.set_bounds(row.slot, typed_bound(row.low), typed_bound(row.high));
    conditions_.total.enabled = cb_total->isChecked();
    // Text that is not an integer, including an empty edit, becomes 0 through toInt.
    conditions_.total.from = combo_total_from->currentText().toInt();
    conditions_.total.to = combo_total_to->currentText().toInt();
}

// Resets the skew condition and refreshes only the slot 0 row.
void SpecialConditionPanel::clear_skew() {
    skew_ = SpecialCondition{};
    for (Row& row : rows_)
        if (row.slot == 0) show_row(row);
}

// Edits the back page's selectable or banker numbers within cur_spec_from..cur_spec_to.
void SpecialConditionPanel::choose_numbers(bool bankers) {
    const CurrentType& cur = ctx_.ws.cur;
    const int from = cur.cur_spec_from, top = cur.cur_spec_to;
    const std::vector<int> chosen =
        bankers ? conditions_.banker_numbers(from, top) : conditions_.selectable_numbers(from, top);
    Tf_getchoiceextend dialog(ctx_.prompter, this);
    dialog.prepare(from, top, ChoiceLayout::numbers, ValueList(chosen.begin(), chosen.end()));
    if (dialog.exec() != QDialog::Accepted) return;
    // A pick is kept only if it lies both in the spec range and in 1..kMaxNumber; with range
    // 1..12, 0 and 13 are dropped.
    NumberFlags next{};
    for (int n : dialog.selected())
        if (n >= from && n <= top && n >= 1 && n <= kMaxNumber)
            next[static_cast<std::size_t>(n)] = true;
    if (bankers) {
        const EditOutcome r = conditions_.set_bankers(next);
        // set_bankers may report a problem; any non-empty message is shown to the user.
        if (!r.message.empty()) ctx_.prompter.message(QString::fromStdString(r.message));
    } else {
        conditions_.set_selectable(next);
    }
    // Refreshes both memos, since setting one set may affect what the other shows.
    show_numbers();
}

void SpecialConditionPanel::show_numbers() {
    if (!m_fqkxhm) return;
    const CurrentType& cur = ctx_.ws.cur;
    m_fqkxhm->setText(QString::fromStdString(
        numbers_memo(conditions_.selectable_numbers(cur.cur_spec_from, cur.cur_spec_to))));
    m_fqdm->setText(QString::fromStdString(
        numbers_memo(conditions_.banker_numbers(cur.cur_spec_from, cur.cur_spec_to))));
}

}  // namespace duzuvad::gui
