// The three table pages of "更多图表": building them from the engine and their buttons.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

#include "engine/trends/omission_table.h"
#include "gui/filter/value_list_dialog.h"
#include "gui/views/fixed_columns_view.h"
#include "gui/views/indicator_choice_dialog.h"
#include "gui/views/more_charts_models.h"
#include "gui/views/more_charts_window.h"

namespace duzuvad::gui {
namespace {

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// -1 for "all", else the list's number.
int chosen_number(const QComboBox* list) {
    // Index 0 is "all", and any other item is read as a number from its text, so "07" gives 7; an
    // empty list, at index -1, also gives -1.
    return list->currentIndex() <= 0 ? -1 : list->currentText().toInt();
}

// Selects the last row at first_column, clamped to the last column, and scrolls to it; an empty
// model leaves the view untouched.
void select_last_row(FixedColumnsView* view, int first_column) {
    QAbstractItemModel* model = view->model();
    if (model->rowCount() == 0 || model->columnCount() == 0) return;
    const QModelIndex cell =
        model->index(model->rowCount() - 1, std::min(first_column, model->columnCount() - 1));
    view->setCurrentIndex(cell);
    view->scrollTo(cell);
}

}  // namespace

// Refills both issue lists with one entry per history record, taken from field 0 of each record,
// then relabels the position lists for the current type. The signal blockers keep these changes
// from calling build_xsxk.
void Tf_moredb::fill_issue_lists() {
    const DrawView v = ctx_.ws.s_dm.view();
    QStringList issues;
    for (int i = 1; i <= v.count; ++i)
        issues << text(issue_text(v.record_at(i)[0]));
    for (QComboBox* c : {cb_xsxk_from, cb_xsxk_to}) {
        const QSignalBlocker quiet(c);
        c->clear();
        c->addItems(issues);
    }
    {
        const QSignalBlocker quiet(cb_xsxk_from);
        // The range starts 100 issues before the last: with 250 issues, from is index 150 and to
        // is index 249; with fewer than 100 issues, from is index 0.
        cb_xsxk_from->setCurrentIndex(std::max(0, static_cast<int>(issues.size()) - 100));
    }
    // This blocker lasts to the end of the function and silences only cb_xsxk_to.
    const QSignalBlocker quiet(cb_xsxk_to);
    cb_xsxk_to->setCurrentIndex(static_cast<int>(issues.size()) - 1);

    const CurrentType& type = ctx_.ws.cur;
    for (int k = 0; k < kGlfxPositions; ++k) {
        auto* label = ts_glfx->findChild<QLabel*>(QStringLiteral("l_glfx_%1").arg(k + 1));
        if (!label) continue;
        // Positions below cur_zhgs are main numbers, labelled zh_label plus k + 1. The rest are
        // special numbers, counted from 1 only when cur_fhgs > 1; with 6 main and 1 special, k = 6
        // gets spec_label alone.
        const bool main = k < type.cur_zhgs;
        const int special = k - type.cur_zhgs + 1;
        QString name = main ? text(type.zh_label) + QString::number(k + 1)
                            : text(type.spec_label) +
                                  (type.cur_fhgs > 1 ? QString::number(special) : QString());
        label->setText(name);
        // A position the type does not draw cannot be a condition: its list goes back to "all"
        // so a number chosen under another type filters nothing.
        const bool drawn = k < type.cur_zhgs + type.cur_fhgs;
        label->setEnabled(drawn);
        QComboBox* list = cb_glfx[static_cast<std::size_t>(k)];
        list->setEnabled(drawn);
        if (!drawn) {
            const QSignalBlocker quiet_list(list);
            // Blocked, so that resetting the list to "all" does not start build_glfx.
            list->setCurrentIndex(0);
        }
    }
}

void Tf_moredb::build_zhxt() {
    if (!page_shown(ts_zhxt)) return;
    // kFeatures follows the first seven radio buttons in order; the eighth, "除", falls outside it.
    static const ZhxtFeature kFeatures[] = {
        {ZhxtFeatureKind::big_small, 0}, {ZhxtFeatureKind::big_mid_small, 0},
        {ZhxtFeatureKind::odd_even, 0},  {ZhxtFeatureKind::prime_composite, 0},
        {ZhxtFeatureKind::remainder, 3}, {ZhxtFeatureKind::remainder, 4},
        {ZhxtFeatureKind::remainder, 5},
    };
    ZhxtOptions options;
    // chosen is the place of the checked button; with none checked it equals rb_zhxt.size(), which
    // also takes the free-divisor branch.
    const auto chosen = static_cast<std::size_t>(std::distance(
        rb_zhxt.begin(), std::find_if(rb_zhxt.begin(), rb_zhxt.end(),
                                      [](QRadioButton* rb) { return rb->isChecked(); })));
    if (chosen < std::size(kFeatures))
        options.feature = kFeatures[chosen];
    else
        options.feature = {ZhxtFeatureKind::remainder, cb_zhxt_cnys->currentText().toInt()};
    options.tails = cb_zhxt_whfx->isChecked();
    options.hide_gaps = cb_zhxt_hide->isChecked();
    const DrawView history = ctx_.ws.s_dm.view();
    zhxt_model_->set_table(
        duzuvad::build_zhxt(ctx_.ws.indicator_context(), history, last_draws(history, 0), options));

    const QFontMetrics fm = sg_zhxt->fontMetrics();
    const ZhxtTable& t = zhxt_model_->table();
    // Sizes each column to a sample text plus 16 pixels: a fixed issue-width sample for column 0,
    // the last row's draw and gap strings for columns 1 and 2, and the heading for feature
    // columns.
    for (int c = 0; c < static_cast<int>(t.headings.size()); ++c) {
        QString sample = text(t.headings[static_cast<std::size_t>(c)]);
        if (c == 0) sample = QStringLiteral("  2008001  ");
        if (c == 1 && !t.rows.empty()) sample = text(t.rows.back().draw);
        if (c == 2 && t.feature_first > 2 && !t.rows.empty()) sample = text(t.rows.back().gaps);
        sg_zhxt->setColumnWidth(c, fm.horizontalAdvance(sample) + 16);
    }
    // Freezes the issue column, then selects the last row at its first feature column.
    sg_zhxt->set_fixed_columns(1);
    select_last_row(sg_zhxt, t.feature_first);
}

// Reads the ticked rows in order and stops at the first clear tick. An empty formula, or a value
// that is not a number from 0 to 1000, is reported and nothing changes.
void Tf_moredb::b_glfx_okClick() {
    // The ticked indicators, as they stand now, take effect.
    std::vector<GlfxIndicator> indicators;
    for (std::size_t i = 0; i < cb_glfx_zb.size(); ++i) {
        if (!cb_glfx_zb[i]->isChecked()) break;
        GlfxIndicator indicator;
        indicator.formula = e_glfx_zb[i]->text().trimmed().toStdString();
        if (indicator.formula.empty()) {
            ctx_.prompter.message(QStringLiteral("指标输入有误:") + cb_glfx_zb[i]->text() +
                                  QStringLiteral("的公式为空"));
            return;
        }
        // Splits on single spaces and skips empty parts, so "3  7", as written by b_glfx_qzClick,
        // gives 3 and 7.
        for (const QString& part :
             e_glfx_qz[i]->text().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int v = part.toInt(&ok);
            if (!ok || v < 0 || v > 1000) {
                ctx_.prompter.message(QStringLiteral("指标输入有误:") + cb_glfx_zb[i]->text() +
                                      QStringLiteral("的取值\"") + part +
                                      QStringLiteral("\"不在0至1000之间"));
                return;
            }
            indicator.values.push_back(v);
        }
        indicators.push_back(std::move(indicator));
    }
    // A formula that cannot be evaluated leaves the table and the recorded indicators as they were.
    GlfxConditions trial = glfx_conditions();
    // trial joins the controls' current conditions with the new indicators, and state_->glfx takes
    // it only once the build returns no message.
    trial.indicators = std::move(indicators);
    const DrawView history = ctx_.ws.s_dm.view();
    GlfxTable table =
        duzuvad::build_glfx(ctx_.ws.indicator_context(), history, last_draws(history, 0), trial);
    if (!table.message.empty()) {
        ctx_.prompter.message(text(table.message));
        return;
    }
    state_->glfx = std::move(trial);
    show_glfx(std::move(table));
}

// Starts from the recorded conditions so the indicators carry over, then overwrites positions,
// issue tail and anywhere from the controls, where -1 means no condition.
GlfxConditions Tf_moredb::glfx_conditions() const {
    GlfxConditions c = state_->glfx;
    for (std::size_t k = 0; k < cb_glfx.size(); ++k)
        c.positions[k] = chosen_number(cb_glfx[k]);
    c.issue_tail = chosen_number(cb_glfx_qhw);
    c.anywhere = cb_glfx_bdw->isChecked();
    return c;
}

void Tf_moredb::build_glfx() {
    if (!page_shown(ts_glfx)) return;
    // The controls' conditions are stored before the build, so they stay recorded even when the
    // build reports a message.
    state_->glfx = glfx_conditions();
    const DrawView history = ctx_.ws.s_dm.view();
    GlfxTable table = duzuvad::build_glfx(ctx_.ws.indicator_context(), history,
                                          last_draws(history, 0), state_->glfx);
    if (!table.message.empty()) {
        // The recorded formulas read before; one that no longer does leaves the table as it was.
        ctx_.prompter.message(text(table.message));
        return;
    }
    show_glfx(std::move(table));
}

void Tf_moredb::show_glfx(GlfxTable table) {
    glfx_model_->set_table(std::move(table));
    const GlfxTable& t = glfx_model_->table();
    l_glfx->setText(text(glfx_label(t)));
    const QFontMetrics fm = sg_glfx->fontMetrics();
    // Issue columns get the width of a seven-digit issue sample and all other columns the width of
    // a three-character heading, each plus 8 pixels.
    const int issue_width = fm.horizontalAdvance(QStringLiteral("  2008001  ")) + 8;
    const int other_width = fm.horizontalAdvance(QStringLiteral(" 红号一 ")) + 8;
    for (int col = 0; col < static_cast<int>(t.headings.size()); ++col)
        sg_glfx->setColumnWidth(col, t.is_issue_column(col) ? issue_width : other_width);
    select_last_row(sg_glfx, 1);
    // A pick beyond the new table's columns goes back to -1 and clears the label; a pick still in
    // range shows its heading from the new table.
    if (state_->glfx_pick >= static_cast<int>(t.headings.size())) state_->glfx_pick = -1;
    l_glfx_xq->setText(state_->glfx_pick < 0
                           ? QString()
                           : text(t.headings[static_cast<std::size_t>(state_->glfx_pick)]));
}

// Only an accepted choice replaces the formula; cancelling leaves the edit as it was.
void Tf_moredb::b_glfx_zbClick(int index) {
    Tf_selfsh_set dialog(ctx_, this);
    if (const std::optional<QString> chosen = dialog.run())
        e_glfx_zb[static_cast<std::size_t>(index)]->setText(*chosen);
}

void Tf_moredb::b_glfx_qzClick(int index) {
    const auto i = static_cast<std::size_t>(index);
    Tf_getchoiceextend_plus dialog(ctx_.prompter, this);
    ValueList chosen;
    // Seeds the dialog with the edit's values, silently dropping any part that is not a number
    // from 0 to 1000.
    for (const QString& part : e_glfx_qz[i]->text().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int v = part.toInt(&ok);
        if (ok && v >= 0 && v <= 1000) chosen.push_back(v);
    }
    dialog.prepare(0, 1000, chosen);
    const QString formula = e_glfx_zb[i]->text().trimmed();
    // filter_helper holds the dialog by reference, which is valid only while exec runs in this
    // scope.
    if (!formula.isEmpty() && ctx_.analysis)
        dialog.filter_helper = [this, formula, &dialog] {
            ctx_.analysis->analyse(formula, formula, std::nullopt, &dialog);
        };
    if (dialog.exec() != QDialog::Accepted) return;
    QString shown;
    // Writes the selection back separated by two spaces, a form that b_glfx_okClick splits again.
    for (std::int32_t v : dialog.selected())
        shown += QString::number(v) + QStringLiteral("  ");
    e_glfx_qz[i]->setText(shown);
}

void Tf_moredb::sg_glfxDblClick(int column) {
    // The history stays as it is: the column goes to the analysis as a series of its own.
    std::optional<AnalysisSeries> series = glfx_column_series(glfx_model_->table(), column);
    if (!series || !ctx_.analysis) return;
    ctx_.analysis->show_series(std::move(*series), this);
}

void Tf_moredb::b_glfx_exportClick() {
    const GlfxTable& t = glfx_model_->table();
    Prompter::FileRequest request;
    request.title = QStringLiteral("导出到文本文件");
    request.filter = QStringLiteral("文本文件(*.txt)|*.txt");
    request.folder = QDir::currentPath();
    const QString chosen = ctx_.prompter.save_file(request);
    if (chosen.isEmpty()) return;
    const QString file = QString::fromStdString(txt_file_name(chosen.toStdString()));
    const bool special =
        ctx_.prompter.ask(QStringLiteral("提示"),
                          QStringLiteral("是否有蓝号，如果有蓝号请选yes,如果没有请选no."),
                          Prompter::Buttons::yes_no) == Prompter::Answer::yes;
    const std::string error = write_glfx_export(std::filesystem::path(file.toStdU16String()),
                                                glfx_export_lines(t, special));
    if (!error.empty()) ctx_.prompter.message(text(error));
}

void Tf_moredb::b_glfx_xqselClick() {
    // The right half's number and indicator columns, one to analyse with "剖析".
    const GlfxTable& t = glfx_model_->table();
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("glfx_next_column"));
    dialog.setWindowTitle(QStringLiteral("选择下期系列的指标"));
    auto* list = new QListWidget;
    list->setObjectName(QStringLiteral("lb_columns"));
    std::vector<int> columns;
    // Lists every column from half_columns + 1 onward (with half_columns 8, columns 9 and up), and
    // columns maps each list row back to its table column.
    for (int col = t.half_columns + 1; col < static_cast<int>(t.headings.size()); ++col) {
        columns.push_back(col);
        list->addItem(text(t.headings[static_cast<std::size_t>(col)]));
    }
    if (columns.empty()) {
        ctx_.prompter.message(QStringLiteral("下期系列没有可选的列"));
        return;
    }
    const auto at = std::find(columns.begin(), columns.end(), state_->glfx_pick);
    // Highlights the current pick, or the last column when there is no pick or the pick is not in
    // the list.
    list->setCurrentRow(at == columns.end() ? static_cast<int>(columns.size()) - 1
                                            : static_cast<int>(at - columns.begin()));
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    dialog.resize(240, 300);
    // The list is owned by the stack dialog, so it is read here before the dialog goes out of
    // scope.
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0) return;
    state_->glfx_pick = columns[static_cast<std::size_t>(list->currentRow())];
    l_glfx_xq->setText(text(t.headings[static_cast<std::size_t>(state_->glfx_pick)]));
}

void Tf_moredb::b_glfx_xqpxClick() {
    if (state_->glfx_pick < 0) {
        ctx_.prompter.message(QStringLiteral("请先选择下期系列的指标"));
        return;
    }
    // "剖析" takes the same path as a double-click, applied to the stored column.
    sg_glfxDblClick(state_->glfx_pick);
}

void Tf_moredb::build_xsxk() {
    if (!page_shown(ts_xsxk)) return;
    const DrawView history = ctx_.ws.s_dm.view();
    RecordSpan span;
    if (rb_xsxk_near->isChecked()) {
        const QString near = combo_xsxk_nearqs->currentText();
        // Text that reads as below 1 or is not a number becomes 1, and "所有" passes 0.
        span = last_draws(history, near == QStringLiteral("所有") ? 0 : std::max(near.toInt(), 1));
    } else {
        const std::optional<RecordSpan> chosen = span_of_issues(
            history, cb_xsxk_from->currentText().toInt(), cb_xsxk_to->currentText().toInt());
        // An issue range that span_of_issues cannot resolve falls back to RecordSpan{1, 0}.
        span = chosen.value_or(RecordSpan{1, 0});
    }
    const int xs = cb_xsxk_xs->currentText().toInt();
    const int xk = cb_xsxk_xk->currentText().toInt();
    // The thresholds are read before counting, and set_counts stores them for the cell colours.
    xsxk_model_->set_counts(count_pairs(ctx_.ws.cur, history, span), xs, xk);
    const PairCounts& counts = xsxk_model_->counts();
    const QFontMetrics fm = sg_xsxk->fontMetrics();
    const int width = fm.horizontalAdvance(QStringLiteral(" 000 ")) + 6;
    // There are numbers() + 1 columns, the heading column and one per number, all the width of
    // three digits.
    for (int c = 0; c <= counts.numbers(); ++c)
        sg_xsxk->setColumnWidth(c, width);
    sg_xsxk->set_fixed_columns(1);
    // The side lists use the same counts and thresholds as the colours, so a listed pair is one
    // painted red or green in the matrix.
    const std::vector<std::string> sheng = pair_lines(counts, xs, true);
    const std::vector<std::string> ke = pair_lines(counts, xk, false);
    lb_xsxk_xs->clear();
    lb_xsxk_xk->clear();
    for (const std::string& line : sheng)
        lb_xsxk_xs->addItem(text(line));
    for (const std::string& line : ke)
        lb_xsxk_xk->addItem(text(line));
    l_xsxk_xs->setText(text(pair_label(true, static_cast<int>(sheng.size()))));
    l_xsxk_xk->setText(text(pair_label(false, static_cast<int>(ke.size()))));
}

}  // namespace duzuvad::gui
