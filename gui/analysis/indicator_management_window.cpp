/*
 * Holds the indicator management window and the analysis runner it shares with other callers.
 * Tf_zbpx takes an expression from one of three sources: a catalogue list filled from the series
 * list of the same title, a saved custom indicator, or a typed formula. It adds an optional value
 * range and a caption. b_okClick turns these into an AnalysisRequest for run_analysis. That call
 * evaluates the request under a progress dialog the user can stop, writes the result into field 10
 * of the draw records and returns it; the window then hands it to the context's analysis window,
 * if there is one. The saved list is written back to its file after each add, change or delete.
 */
#include "gui/analysis/indicator_management_window.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/data/number_text.h"
#include "engine/formula/custom_indicator_store.h"
#include "engine/indicators/series_lists.h"
#include "gui/analysis/custom_indicator_dialog.h"
#include "gui/formula/formula_assistant.h"

namespace duzuvad::gui {
namespace {

// The catalogue pages in the window's order, each over the series list of that title.
struct CatalogueTab {
    // Object name given to the tab's list widget.
    const char* name;
    // The tab caption the user sees.
    const char* title;
    std::string_view list;  // the series list's own title
};
// Array order is both the tab order and the index into catalogue. A tab whose list title matches
// nothing in series_lists stays empty.
constexpr CatalogueTab kTabs[Tf_zbpx::kCatalogueLists] = {
    {"lb_cgxl", "常规系列", "常规"},     {"lb_hzxl", "和值系列", "和值系列"},
    {"lb_zfxl", "振幅系列", "振幅系列"}, {"lb_ylxl", "遗漏系列", "遗漏系列"},
    {"lb_ylzf", "遗漏振幅", "遗漏振幅"}, {"lb_zfyl", "振幅遗漏", "振幅遗漏"},
    {"lb_xhxc", "线和线差", "线和线差"}, {"lb_wsxl", "尾数系列", "尾数系列"},
    {"lb_lhxl", "副区系列", "副区系列"},
};

// Linear search by title; the first match wins, and null comes back when none matches.
const SeriesList* series_list(std::string_view title) {
    for (const SeriesList& list : series_lists())
        if (list.title == title) return &list;
    return nullptr;
}

QListWidget* new_list(const char* name) {
    auto* list = new QListWidget;
    list->setObjectName(QString::fromLatin1(name));
    // Fixed pitch keeps the names in one column.
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// Once the run has taken this long the user sees it and may stop it.
constexpr int kProgressAfterMs = 200;

}  // namespace

std::optional<AnalysisSeries> run_analysis(AppContext& ctx, const AnalysisRequest& request,
                                           QWidget* parent,
                                           const std::function<void(QProgressDialog&)>& observer) {
    // The dialog's range is 0 to 1000, so progress is shown in thousandths whatever the total is.
    QProgressDialog progress(QStringLiteral("正在剖析指标，请稍候"), QStringLiteral("停止"), 0,
                             1000, parent);
    progress.setWindowTitle(QStringLiteral("指标剖析"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kProgressAfterMs);
    // Auto-close and auto-reset are off, so reaching 1000 neither hides nor rewinds the dialog
    // before start_analysis returns; it is hidden explicitly afterwards.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);
    t_s_dm& s_dm = ctx.ws.s_dm;
    const AnalysisOutcome outcome =
        start_analysis(ctx.ws.indicator_context(), s_dm.view(), request,
                       [&progress, &observer](std::int64_t done, std::int64_t total) {
                           // done * 1000 is computed in 64 bits before dividing, so large totals
                           // don't overflow. For example, 37 of 148 gives 37000 / 148 = 250. A
                           // zero or negative total shows 0.
                           progress.setValue(total > 0 ? static_cast<int>(done * 1000 / total) : 0);
                           if (observer) observer(progress);
                           // Processing events lets the dialog appear, repaint and take the stop
                           // click. The callback returns false once the user has cancelled.
                           QApplication::processEvents();
                           return !progress.wasCanceled();
                       });
    progress.hide();
    // Without a series, no record is written; a message is shown only when the outcome carries
    // one.
    if (!outcome.series) {
        if (!outcome.message.empty()) ctx.prompter.message(QString::fromStdString(outcome.message));
        return std::nullopt;
    }
    // Windows that chart the analysed series read it from field 10, written only now that the
    // whole column is known; the cursor stays where it was.
    const AnalysisSeries& series = *outcome.series;
    // Records are numbered from 1 while values start at 0, and only the overlap of both counts is
    // written. With 500 records and 480 values, records 1 to 480 get values 0 to 479.
    const int n = std::min(s_dm.record_count(), series.count());
    for (int i = 1; i <= n; ++i)
        s_dm.record_for_write(i)[10] = series.values[static_cast<std::size_t>(i - 1)];
    return outcome.series;
}

// build_lists runs first because the layout below places pc_lists, and the connections below use
// b_add, b_mod and b_delete, all created there.
Tf_zbpx::Tf_zbpx(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setWindowTitle(QStringLiteral("指标管理"));
    build_lists();

    rb_yyzb = new QRadioButton(QStringLiteral("选择系统已有指标"));
    rb_yyzb->setObjectName(QStringLiteral("rb_yyzb"));
    rb_yyzb->setChecked(true);
    rb_selfzb = new QRadioButton(QStringLiteral("自定义指标(公式)"));
    rb_selfzb->setObjectName(QStringLiteral("rb_selfzb"));
    e_yyzb = new QLineEdit(QStringLiteral("z_num1"));
    e_yyzb->setObjectName(QStringLiteral("e_yyzb"));
    e_selfzb = new QLineEdit;
    e_selfzb->setObjectName(QStringLiteral("e_selfzb"));
    b_fzsr = new QPushButton(QStringLiteral(" 辅助输入"));
    b_fzsr->setObjectName(QStringLiteral("b_fzsr"));
    me_zbqzfrom = new QLineEdit;
    me_zbqzfrom->setObjectName(QStringLiteral("me_zbqzfrom"));
    me_zbqzto = new QLineEdit;
    me_zbqzto->setObjectName(QStringLiteral("me_zbqzto"));
    // Both range edits share the same length limit and width.
    for (QLineEdit* e : {me_zbqzfrom, me_zbqzto}) {
        e->setMaxLength(11);
        e->setFixedWidth(70);
    }
    e_zbmm = new QLineEdit(QStringLiteral("红号一"));
    e_zbmm->setObjectName(QStringLiteral("e_zbmm"));
    b_ok = new QPushButton(QStringLiteral("开始剖析"));
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_cancel = new QPushButton(QStringLiteral("取消"));
    b_cancel->setObjectName(QStringLiteral("b_cancel"));

    // The lists take the width, so that every tab shows; the choice sits below them.
    auto* choice = new QGroupBox(QStringLiteral("指标选择"));
    auto* grid = new QGridLayout(choice);
    grid->addWidget(rb_yyzb, 0, 0);
    grid->addWidget(e_yyzb, 0, 1);
    grid->addWidget(rb_selfzb, 0, 2);
    grid->addWidget(e_selfzb, 0, 3);
    grid->addWidget(b_fzsr, 0, 4);
    auto* range = new QHBoxLayout;
    range->addWidget(me_zbqzfrom);
    range->addWidget(new QLabel(QStringLiteral("<=指标取值范围<=")));
    range->addWidget(me_zbqzto);
    range->addStretch(1);
    grid->addLayout(range, 1, 0, 1, 2);
    auto* naming = new QHBoxLayout;
    naming->addWidget(new QLabel(QStringLiteral("指标命名：")));
    naming->addWidget(e_zbmm, 1);
    grid->addLayout(naming, 1, 2, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pc_lists, 1);
    layout->addWidget(choice);
    layout->addLayout(buttons);

    // Both radio buttons run the same slot, which reads whichever one is checked.
    connect(rb_yyzb, &QRadioButton::clicked, this, &Tf_zbpx::rb_yyzbClick);
    connect(rb_selfzb, &QRadioButton::clicked, this, &Tf_zbpx::rb_yyzbClick);
    connect(b_fzsr, &QPushButton::clicked, this, &Tf_zbpx::b_fzsrClick);
    connect(b_add, &QPushButton::clicked, this, &Tf_zbpx::b_addClick);
    connect(b_mod, &QPushButton::clicked, this, &Tf_zbpx::b_modClick);
    connect(b_delete, &QPushButton::clicked, this, &Tf_zbpx::b_deleteClick);
    connect(b_ok, &QPushButton::clicked, this, &Tf_zbpx::b_okClick);
    connect(b_cancel, &QPushButton::clicked, this, &QWidget::close);
    // Run once so the enabled states match the initially checked built-in choice.
    rb_yyzbClick();

    // FormCreate: the saved custom indicators.
    const CustomIndicatorLines saved =
        load_custom_indicators(ctx_.ws.data_path(kCustomIndicatorFile));
    // A load error is reported, but whatever lines were returned are still listed.
    if (!saved.error.empty()) ctx_.prompter.message(QString::fromStdString(saved.error));
    for (const std::string& line : saved.lines)
        lb_save->addItem(QString::fromStdString(line));
}

void Tf_zbpx::build_lists() {
    pc_lists = new QTabWidget;
    pc_lists->setObjectName(QStringLiteral("pc_lists"));
    for (int i = 0; i < kCatalogueLists; ++i) {
        QListWidget* list = new_list(kTabs[i].name);
        if (const SeriesList* series = series_list(kTabs[i].list))
            for (const SeriesItem& item : series->items)
                list->addItem(Tf_fzsr::entry_text(item.expression, item.name));
        catalogue[static_cast<std::size_t>(i)] = list;
        pc_lists->addTab(list, QString::fromUtf8(kTabs[i].title));
    }
    lb_save = new_list("lb_save");
    b_add = new QPushButton(QStringLiteral("添加"));
    b_add->setObjectName(QStringLiteral("b_add"));
    b_mod = new QPushButton(QStringLiteral("修改"));
    b_mod->setObjectName(QStringLiteral("b_mod"));
    b_delete = new QPushButton(QStringLiteral("删除"));
    b_delete->setObjectName(QStringLiteral("b_delete"));
    auto* saved = new QWidget;
    auto* layout = new QVBoxLayout(saved);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lb_save, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(b_add);
    buttons->addWidget(b_mod);
    buttons->addWidget(b_delete);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    pc_lists->addTab(saved, QStringLiteral("已保存的自定义指标"));

    // Every list, catalogue or saved, routes clicks to one handler with that list bound in.
    std::vector<QListWidget*> all(catalogue.begin(), catalogue.end());
    all.push_back(lb_save);
    for (QListWidget* list : all) {
        // A single click already fills the choice; a double click runs the same handler again with
        // the same result.
        connect(list, &QListWidget::itemClicked, this, [this, list] { lb_cgxlDblClick(list); });
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this, list] { lb_cgxlDblClick(list); });
    }
}

// Any list entry, saved ones included, is treated as a built-in choice: its text is split into
// formula and name. The range is cleared so that an earlier range does not carry over.
void Tf_zbpx::lb_cgxlDblClick(QListWidget* list) {
    rb_yyzb->setChecked(true);
    rb_yyzbClick();
    const QListWidgetItem* item = list->currentItem();
    // A list can have a current item that is not selected, so both conditions are checked.
    if (item == nullptr || !item->isSelected()) {
        ctx_.prompter.message(QStringLiteral("请在列表框中单击你要输入的内容"));
        return;
    }
    const CustomIndicator parts = split_custom_indicator_line(item->text().toStdString());
    e_yyzb->setText(QString::fromStdString(parts.formula));
    e_zbmm->setText(QString::fromStdString(parts.name).trimmed());
    me_zbqzfrom->clear();
    me_zbqzto->clear();
}

// Switching to the custom formula resets the caption to the default custom name and clears the
// range. Switching back to built-in leaves every edit as it is.
void Tf_zbpx::rb_yyzbClick() {
    const bool built_in = rb_yyzb->isChecked();
    e_yyzb->setEnabled(built_in);
    e_selfzb->setEnabled(!built_in);
    b_fzsr->setEnabled(!built_in);
    if (built_in) return;
    e_zbmm->setText(QStringLiteral("自定义指标"));
    me_zbqzfrom->clear();
    me_zbqzto->clear();
}

// When the assistant returns nothing, the typed formula stays untouched.
void Tf_zbpx::b_fzsrClick() {
    if (const std::optional<QString> formula = Tf_fzsr::ask(ctx_, this))
        e_selfzb->setText(*formula);
}

// Rewrites the whole store from the list, in list order, so the file matches the list after each
// change.
void Tf_zbpx::save_list() {
    std::vector<std::string> lines;
    for (int i = 0; i < lb_save->count(); ++i)
        lines.push_back(lb_save->item(i)->text().toStdString());
    const std::string error =
        save_custom_indicators(ctx_.ws.data_path(kCustomIndicatorFile), lines);
    if (!error.empty()) ctx_.prompter.message(QString::fromStdString(error));
}

// Nothing changes if the dialog returns no indicator. The new line is trimmed the same way
// modified ones are, then the list is saved.
void Tf_zbpx::b_addClick() {
    const std::optional<CustomIndicator> added =
        Tf_addselfzb::ask(ctx_, QStringLiteral("添加自定义指标"), {}, this);
    if (!added) return;
    lb_save->addItem(
        QString::fromStdString(custom_indicator_line(added->formula, added->name)).trimmed());
    save_list();
}

// Edits the selected entry in place, seeding the dialog with the formula and name split from its
// current text.
void Tf_zbpx::b_modClick() {
    QListWidgetItem* item = lb_save->currentItem();
    if (item == nullptr || !item->isSelected()) {
        ctx_.prompter.message(QStringLiteral("请先选择你要修改的指标"));
        return;
    }
    const std::optional<CustomIndicator> changed =
        Tf_addselfzb::ask(ctx_, QStringLiteral("修改自定义指标"),
                          split_custom_indicator_line(item->text().toStdString()), this);
    if (!changed) return;
    item->setText(
        QString::fromStdString(custom_indicator_line(changed->formula, changed->name)).trimmed());
    save_list();
}

void Tf_zbpx::b_deleteClick() {
    QListWidgetItem* item = lb_save->currentItem();
    if (item == nullptr || !item->isSelected()) {
        ctx_.prompter.message(QStringLiteral("请先选择你要删除的指标"));
        return;
    }
    // takeItem removes the row and returns the item, which the list no longer owns, so it is
    // deleted here.
    delete lb_save->takeItem(lb_save->row(item));
    save_list();
}

// Blank edits stay unset, and a non-number is refused with the focus on that edit. A range comes
// back only when both bounds are given and from <= to. For example, 3 and 9 give {3, 9}; 3 alone
// gives none, so the data decides; 9 and 3 is refused.
bool Tf_zbpx::typed_range(std::optional<AnalysisOpener::Range>& range) {
    std::optional<int> bounds[2];
    QLineEdit* const edits[2] = {me_zbqzfrom, me_zbqzto};
    for (int i = 0; i < 2; ++i) {
        const std::string text = edits[i]->text().toStdString();
        // Text that is only whitespace counts as no bound.
        if (edits[i]->text().trimmed().isEmpty()) continue;
        bounds[i] = parse_whole_number(text);
        if (!bounds[i]) {
            ctx_.prompter.message(QString::fromStdString(not_a_number_message(text)));
            edits[i]->setFocus();
            return false;
        }
    }
    // The range is reset only after both edits have parsed, so a refusal returns before it is
    // touched.
    range.reset();
    if (!bounds[0] || !bounds[1]) return true;
    if (*bounds[0] > *bounds[1]) {
        ctx_.prompter.message(QStringLiteral("取值最小值不能大于最大值"));
        me_zbqzfrom->setFocus();
        return false;
    }
    range = AnalysisOpener::Range{*bounds[0], *bounds[1]};
    return true;
}

void Tf_zbpx::b_okClick() {
    std::optional<AnalysisOpener::Range> range;
    if (!typed_range(range)) return;
    AnalysisRequest request;
    // The expression comes from whichever edit the checked radio button enables.
    request.expression = (rb_yyzb->isChecked() ? e_yyzb : e_selfzb)->text().trimmed().toStdString();
    request.caption = e_zbmm->text().trimmed().toStdString();
    if (range) {
        request.from = range->first;
        request.to = range->second;
    }
    std::optional<AnalysisSeries> series = run_analysis(ctx_, request, this, progress_observer);
    // The series is shown only when the context has an analysis window; a stopped or failed run
    // shows nothing.
    if (series && ctx_.analysis) ctx_.analysis->show_series(std::move(*series));
}

// Goes through the edits and b_okClick, so the same range checks, trimming and caption handling
// apply as for a click by the user.
void Tf_zbpx::open_single_indicator(const QString& code, const QString& name,
                                    std::optional<AnalysisOpener::Range> range) {
    rb_yyzb->setChecked(true);
    rb_yyzbClick();
    e_yyzb->setText(code);
    e_zbmm->setText(name);
    me_zbqzfrom->setText(range ? QString::number(range->first) : QString());
    me_zbqzto->setText(range ? QString::number(range->second) : QString());
    b_okClick();
}

}  // namespace duzuvad::gui
