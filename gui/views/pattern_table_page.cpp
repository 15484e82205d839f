/*
 * Shows a table of indicator-combination patterns over a chosen range of issues. The three code
 * edits start from the window's shared `pattern_codes`. Each edit reports its changes through
 * `set_pattern_code`, and changes made on another page come back through `pattern_code_changed`.
 * `build()` turns the range lists and the two or three trimmed codes into a `PatternTable` through
 * `build_pattern_table`, converts it into strings for `model_`, then sizes the columns and selects
 * the last row. A common combination picked from the list fills the edits and builds at once. A
 * left click on an enabled edit opens the formula assistant.
 */
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "engine/trends/indicator_combos.h"
#include "gui/formula/formula_assistant.h"
#include "gui/views/combination_page_parts.h"
#include "gui/views/combination_table_pages.h"

namespace duzuvad::gui {
namespace {

// Converts an engine string for display; `QString::fromStdString` reads the bytes as UTF-8, which
// the Chinese names and messages below depend on.
QString q(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

PatternTablePage::PatternTablePage(Tf_fxd& window)
    : TrendPage(window), progress_after_ms(kProgressAfterMs) {
    setObjectName(QStringLiteral("zhxtdb"));
    model_ = new CombinationTableModel(CombinationTableModel::Look::patterns, this);

    rb_zhxtdb_2zb = new QRadioButton(QStringLiteral("两个指标组合"));
    rb_zhxtdb_2zb->setObjectName(QStringLiteral("rb_zhxtdb_2zb"));
    rb_zhxtdb_3zb = new QRadioButton(QStringLiteral("三个指标组合"));
    rb_zhxtdb_3zb->setObjectName(QStringLiteral("rb_zhxtdb_3zb"));
    rb_zhxtdb_2zb->setChecked(true);
    const char* const edit_names[] = {"e_zhxtdb_zb1", "e_zhxtdb_zb2", "e_zhxtdb_zb3"};
    for (int k = 0; k < 3; ++k) {
        // Each edit opens with the code the window already shares, so a code typed on the trend
        // page shows here too.
        auto* edit = new QLineEdit(w_.pattern_codes[static_cast<std::size_t>(k)]);
        edit->setObjectName(QString::fromLatin1(edit_names[k]));
        edit->setMinimumWidth(150);
        // Left-button releases on the edits are caught in `eventFilter`, which opens the formula
        // assistant instead of placing the cursor.
        edit->installEventFilter(this);
        e_zhxtdb_zb[static_cast<std::size_t>(k)] = edit;
    }
    // Two indicators are checked by default, so the third edit starts disabled; the `toggled`
    // handler of the three-indicator button enables it.
    e_zhxtdb_zb[2]->setEnabled(false);
    b_zhxtdb_refresh = make_page_button("更新", "b_zhxtdb_refresh");
    cb_zhxtdb_style = make_page_list("cb_zhxtdb_style");
    cb_zhxtdb_style->setMinimumContentsLength(16);
    cb_zhxtdb_style->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Both range lists are built from the window's issue list; `reset()` later sets which issue
    // each one shows.
    cb_zhxtdb_startfrom = make_issue_range_list(w_, "cb_zhxtdb_startfrom");
    cb_zhxtdb_to = make_issue_range_list(w_, "cb_zhxtdb_to");
    sg_zhxtdb = make_draw_grid(model_);
    sg_zhxtdb->setObjectName(QStringLiteral("sg_zhxtdb"));
    sg_zhxtdb->setItemDelegate(new PatternCellDelegate(sg_zhxtdb));
    // Each `k` is captured by value so an edit reports its own index; passing `this` as the source
    // lets `other_page_changed` ignore the page's own echo.
    use_window_menu(w_, sg_zhxtdb);

    auto* codes = new QHBoxLayout;
    codes->addWidget(rb_zhxtdb_2zb);
    codes->addWidget(rb_zhxtdb_3zb);
    codes->addSpacing(12);
    const char* const captions[] = {"指标一：", "指标二：", "指标三："};
    for (int k = 0; k < 3; ++k) {
        codes->addWidget(new QLabel(QString::fromUtf8(captions[k])));
        codes->addWidget(e_zhxtdb_zb[static_cast<std::size_t>(k)], 1);
    }
    codes->addWidget(b_zhxtdb_refresh);
    auto* options = new QHBoxLayout;
    options->addWidget(new QLabel(QStringLiteral("常用指标组合")));
    options->addWidget(cb_zhxtdb_style);
    options->addSpacing(12);
    options->addWidget(cb_zhxtdb_startfrom);
    options->addWidget(new QLabel(QStringLiteral("<=分析区域<=")));
    options->addWidget(cb_zhxtdb_to);
    options->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(codes);
    layout->addLayout(options);
    layout->addWidget(sg_zhxtdb, 1);

    for (int k = 0; k < 3; ++k)
        connect(e_zhxtdb_zb[static_cast<std::size_t>(k)], &QLineEdit::textChanged, this,
                [this, k](const QString& text) { w_.set_pattern_code(k, text, this); });
    connect(&w_, &Tf_fxd::pattern_code_changed, this, &PatternTablePage::other_page_changed);
    // An exclusive radio pair toggles the three-indicator button both ways, so this runs on every
    // switch. A hidden page skips the build and catches up in `refresh()`.
    connect(rb_zhxtdb_3zb, &QRadioButton::toggled, this, [this](bool three) {
        e_zhxtdb_zb[2]->setEnabled(three);
        if (isVisible()) build();
    });
    connect(b_zhxtdb_refresh, &QPushButton::clicked, this,
            &PatternTablePage::b_zhxtdb_refreshClick);
    connect(cb_zhxtdb_style, &QComboBox::activated, this, &PatternTablePage::cb_zhxtdb_styleChange);
    // Both range lists go through `range_changed`, so changes made while the window is quiet, or
    // while the page is hidden, build nothing.
    for (QComboBox* box : {cb_zhxtdb_startfrom, cb_zhxtdb_to})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { range_changed(); });
    // The common list is filled and the range set here, but nothing is built until the page is
    // refreshed or a control asks for it.
    load_common();
    reset();
}

void PatternTablePage::reset() {
    reset_issue_range(w_, cb_zhxtdb_startfrom, cb_zhxtdb_to);
}

void PatternTablePage::refresh() {
    // A quiet window leaves both the range and the table as they were.
    if (w_.quiet()) return;
    reset();
    // "形态走势" may have changed the list since the page was last shown.
    load_common();
    build();
}

void PatternTablePage::scroll_step(bool down) {
    QScrollBar* bar = sg_zhxtdb->verticalScrollBar();
    // Moves one unit of the scroll bar; `setValue` keeps the result inside the bar's range, so
    // stepping past either end does nothing.
    bar->setValue(bar->value() + (down ? 1 : -1));
}

void PatternTablePage::range_changed() {
    if (!w_.quiet() && isVisible()) build();
}

void PatternTablePage::other_page_changed(int index, QWidget* source) {
    // The page's own changes and any index outside 0…2 are dropped.
    if (source == this || index < 0 || index > 2) return;
    QLineEdit* edit = e_zhxtdb_zb[static_cast<std::size_t>(index)];
    // The text came from the other page: taking it must not report it back.
    const QSignalBlocker block(edit);
    edit->setText(w_.pattern_codes[static_cast<std::size_t>(index)]);
}

bool PatternTablePage::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release is taken; the cast holds because every `MouseButtonRelease` event
    // is a `QMouseEvent`.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (QLineEdit* edit : e_zhxtdb_zb) {
            // A disabled edit, such as the third one in two-indicator mode, falls through to the
            // base filter.
            if (watched != edit || !edit->isEnabled()) continue;
            // A cancelled assistant leaves the text alone. An accepted formula goes through
            // `setText`, so `textChanged` also passes it on to the window.
            if (const std::optional<QString> formula = Tf_fzsr::ask(w_.ctx, this))
                edit->setText(*formula);
            // The release is consumed even when the assistant was cancelled.
            return true;
        }
    }
    return TrendPage::eventFilter(watched, event);
}

void PatternTablePage::load_common() {
    const CommonCombinationsRead read =
        load_common_combinations(w_.ctx.ws.data_path(kPatternCombinationsFile));
    // A failed read only shows its message; the list and `common_codes_` keep their old entries,
    // so they stay in step.
    if (!read.ok()) {
        // The list keeps what it showed.
        w_.ctx.prompter.message(q(read.message));
        return;
    }
    // Refilling the list emits no index signals while the blocker lives.
    const QSignalBlocker block(cb_zhxtdb_style);
    // The old choice is kept by index. For example, index 5 with a new list of 3 becomes -1 (no
    // choice), while -1 stays -1.
    const int chosen = cb_zhxtdb_style->currentIndex();
    cb_zhxtdb_style->clear();
    // `common_codes_` is rebuilt in step with the list, so list index i always names
    // `common_codes_[i]`.
    common_codes_.clear();
    for (const CommonCombination& c : read.combinations) {
        cb_zhxtdb_style->addItem(q(c.name));
        common_codes_.push_back(c.codes);
    }
    cb_zhxtdb_style->setCurrentIndex(chosen < cb_zhxtdb_style->count() ? chosen : -1);
}

void PatternTablePage::cb_zhxtdb_styleChange(int index) {
    // Guards against no choice (-1) and against an index the code list does not have.
    if (index < 0 || index >= static_cast<int>(common_codes_.size())) return;
    const std::vector<std::string>& codes = common_codes_[static_cast<std::size_t>(index)];
    for (std::size_t k = 0; k < 3; ++k)
        e_zhxtdb_zb[k]->setText(k < codes.size() ? q(codes[k]) : QString());
    build();
}

void PatternTablePage::b_zhxtdb_refreshClick() {
    build();
}

void PatternTablePage::build() {
    const Workspace& ws = w_.ctx.ws;
    const DrawView history = ws.s_dm.view();
    const IssueListModel& issues = *w_.issue_list;
    // `combo_issue_rows` maps the two chosen issues to history rows. Without a result, the pair
    // (1, 0) below asks for an empty range.
    const std::optional<std::pair<int, int>> rows =
        combo_issue_rows(history, issues.issue_at(cb_zhxtdb_startfrom->currentIndex()),
                         issues.issue_at(cb_zhxtdb_to->currentIndex()));
    // The radio choice alone decides how many codes are used; text left in the third edit is
    // ignored in two-indicator mode.
    const int indicators = rb_zhxtdb_3zb->isChecked() ? 3 : 2;
    std::vector<std::string> codes;
    for (int k = 0; k < indicators; ++k)
        codes.push_back(e_zhxtdb_zb[static_cast<std::size_t>(k)]->text().trimmed().toStdString());

    BuildProgress progress(this, QStringLiteral("形态图表"), progress_after_ms, progress_observer);
    // An issue no longer stored gives the headings and no rows.
    const PatternTable table =
        build_pattern_table(ws.indicator_context(), history, codes, rows ? rows->first : 1,
                            rows ? rows->second : 0, std::ref(progress));
    // A stopped build leaves what the last finished one showed.
    if (table.stopped) return;

    QStringList headings;
    for (const std::string& h : table.headings)
        headings << q(h);
    std::vector<QStringList> cells;
    // One string list per table row, each holding every column of that row.
    cells.reserve(static_cast<std::size_t>(table.rows()));
    for (int r = 0; r < table.rows(); ++r) {
        QStringList line;
        for (int c = 0; c < table.columns(); ++c)
            line << q(table.cell(r, c));
        cells.push_back(std::move(line));
    }
    model_->set_table(std::move(headings), std::move(cells), table.fixed_columns);
    // Columns are sized after `set_table`, so the view already has the new column count.
    size_columns(table);
    select_last_row(sg_zhxtdb, table.fixed_columns);
}

void PatternTablePage::size_columns(const PatternTable& table) {
    const QFontMetrics fm = sg_zhxtdb->fontMetrics();
    for (int c = 0; c < table.columns(); ++c) {
        // `width_texts` holds one entry per column. An empty entry means an issue column, which
        // gets `issue_column_width`; any other entry sets the width to that text's pixel width.
        const std::string& text = table.width_texts[static_cast<std::size_t>(c)];
        sg_zhxtdb->setColumnWidth(
            c, text.empty() ? issue_column_width(fm) : fm.horizontalAdvance(q(text)));
    }
    // The fixed-column count is capped at the column count, so a table with fewer columns than its
    // fixed part never asks the view for more.
    sg_zhxtdb->set_fixed_columns(std::min(table.fixed_columns, table.columns()));
}

}  // namespace duzuvad::gui
