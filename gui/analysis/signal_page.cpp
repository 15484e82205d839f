/*
 * Builds the signal page as a vertical splitter: the K-line type choice, the y-limit box, the line
 * chart and its scroll bar on top, and the signal type choice, display choice, filter button, X/O
 * grid and legend below. Data flows one way. redraw() derives derived_ from the window's series
 * with kline(), the current cur_zhgs and an optional y limit. redraw_chart() then paints
 * kSignalChartDraws draws starting at the scroll bar's value, and redraw_signals() rebuilds the
 * grid model from derived_.values and threshold_. Moving the scroll bar only repaints the chart,
 * changing the signal settings only rebuilds the grid, and changing the K-line type derives
 * everything again and resets the threshold. A timer from the chart's pop-up menu steps the scroll
 * bar one draw per tick.
 */
#include "gui/analysis/signal_page.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>

#include "engine/data/draw_record.h"
#include "engine/data/number_text.h"
#include "gui/analysis/filter_export_dialog.h"
#include "gui/analysis/indicator_analysis_window.h"
#include "gui/widgets/chart_axes_view.h"
#include "gui/widgets/menu_choices.h"
#include "gui/widgets/paint_style.h"

namespace duzuvad::gui {

// The X/O chart: row 0 the issue that opened a column, rows 1-5 its marks; one spare column.
class SignalGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The reset brackets the swap, so attached views drop every old index before the new columns,
    // kind and word setting take effect together.
    void set_columns(std::vector<SignalColumn> columns, SignalKind kind, bool words) {
        beginResetModel();
        columns_ = std::move(columns);
        kind_ = kind;
        words_ = words;
        endResetModel();
    }

    // Always six rows: row 0 holds the opening issue and rows 1-5 the marks.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 6; }
    int columnCount(const QModelIndex& parent = {}) const override {
        // One column more than columns_ holds; data() leaves it blank, and redraw_signals selects
        // it as the last column.
        return parent.isValid() ? 0 : static_cast<int>(columns_.size()) + 1;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
        if (role != Qt::DisplayRole || index.column() >= static_cast<int>(columns_.size()))
            return {};
        const SignalColumn& c = columns_[static_cast<std::size_t>(index.column())];
        if (index.row() == 0) {
            // An issue of 0 leaves the header cell blank, and kPredictIssue shows "预测区" instead of
            // a number.
            if (c.issue == 0) return {};
            return c.issue == kPredictIssue ? QStringLiteral("预测区") : QString::number(c.issue);
        }
        const auto k = static_cast<std::size_t>(index.row() - 1);
        // Only the first c.rows mark rows are filled, all with the text of c.mark; with c.rows 3,
        // rows 1-3 show the mark and rows 4-5 stay empty.
        if (k >= static_cast<std::size_t>(c.rows)) return {};
        return QString::fromStdString(signal_text(kind_, c.mark, words_));
    }

private:
    std::vector<SignalColumn> columns_;
    SignalKind kind_ = SignalKind::rise;
    bool words_ = false;
};

namespace {

// Timer intervals in milliseconds, indexed by the position of the chosen speed entry; a smaller
// interval makes the chart scroll faster.
constexpr int kSpeedIntervals[] = {1000, 800, 500, 300};  // "慢速", "中速", "快速", "特快"
// The choices offered for the y-axis limit; the box is editable, so other whole numbers can be
// typed and go through read_box.
const int kYLimits[] = {10,  20,  30,  40,  50,  60,  70,  80,  90,  100, 120, 150,
                        200, 250, 300, 350, 400, 500, 600, 700, 800, 900, 1000};

// The group box takes over `content` as its layout.
QGroupBox* group_of(const QString& title, QLayout* content) {
    auto* box = new QGroupBox(title);
    box->setLayout(content);
    return box;
}

}  // namespace

// build_menu must run before series_changed, because series_changed calls stop_scrolling, which
// uses timer and n_stopscroll. model_ must exist before build_signal_controls hands it to the
// table.
SignalPage::SignalPage(Tf_zbpxz& window) : w_(window) {
    model_ = new SignalGridModel(this);
    auto* splitter = new QSplitter(Qt::Vertical);
    auto* top = new QWidget;
    auto* top_layout = new QVBoxLayout(top);
    top_layout->setContentsMargins(2, 2, 2, 2);
    top_layout->addWidget(build_chart_controls());
    i_ftc = new ChartAxesView;
    i_ftc->setObjectName(QStringLiteral("i_ftc"));
    // Ignored size policies let the splitter size the chart freely rather than from the image it
    // holds; the minimum keeps it at least 400 by 220.
    i_ftc->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    i_ftc->setMinimumSize(400, 220);
    // Through eventFilter, resizes repaint the chart and right clicks open pm_ftc.
    i_ftc->installEventFilter(this);
    top_layout->addWidget(i_ftc, 1);
    sb_ftc = new QScrollBar(Qt::Horizontal);
    sb_ftc->setObjectName(QStringLiteral("sb_ftc"));
    top_layout->addWidget(sb_ftc);
    splitter->addWidget(top);
    splitter->addWidget(build_signal_controls());
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    build_menu();
    // Scrolling only repaints the chart from derived_; nothing is derived again.
    connect(sb_ftc, &QScrollBar::valueChanged, this, [this] { redraw_chart(); });
    series_changed();
}

QWidget* SignalPage::build_chart_controls() {
    rb_ftc_cgt = new QRadioButton(QStringLiteral("常规图"));
    rb_ftc_zft = new QRadioButton(QStringLiteral("振幅图"));
    rb_ftc_ylt = new QRadioButton(QStringLiteral("遗漏图"));
    rb_ftc_ylzft = new QRadioButton(QStringLiteral("遗漏振幅图"));
    rb_ftc_wst = new QRadioButton(QStringLiteral("尾数图"));
    rb_ftc_ys = new QRadioButton(QStringLiteral("除"));
    cb_ftc_ysd = new QComboBox;
    cb_ftc_ysd->setObjectName(QStringLiteral("cb_ftc_ysd"));
    // The divisors for "除" N "余数" run from 2 to 20, so toInt on the non-editable box never yields
    // zero.
    for (int n = 2; n <= 20; ++n)
        cb_ftc_ysd->addItem(QString::number(n));
    auto* kinds = new QButtonGroup(this);
    auto* row = new QHBoxLayout;
    for (QRadioButton* b :
         {rb_ftc_cgt, rb_ftc_zft, rb_ftc_ylt, rb_ftc_ylzft, rb_ftc_wst, rb_ftc_ys}) {
        kinds->addButton(b);
        row->addWidget(b);
    }
    row->addWidget(cb_ftc_ysd);
    row->addWidget(new QLabel(QStringLiteral("余数")));
    // Checked before the group is connected, so no kline_changed runs while later widgets such as
    // cb_ftc_ymax don't exist yet.
    rb_ftc_cgt->setChecked(true);
    // buttonToggled fires for the button losing the check and for the one gaining it; reacting
    // only when `on` is true gives one redraw per switch.
    connect(kinds, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool on) {
        if (on) kline_changed();
    });
    // The divisor only matters in remainder mode, so other modes ignore changes to it.
    connect(cb_ftc_ysd, &QComboBox::currentIndexChanged, this, [this] {
        if (rb_ftc_ys->isChecked()) kline_changed();
    });

    cb_ftc_ymax = new QCheckBox(QStringLiteral("限制y轴最大值"));
    cb_ftc_ymax->setObjectName(QStringLiteral("cb_ftc_ymax"));
    cb_ftc_ymaxz = new QComboBox;
    cb_ftc_ymaxz->setObjectName(QStringLiteral("cb_ftc_ymaxz"));
    cb_ftc_ymaxz->setEditable(true);
    for (int v : kYLimits)
        cb_ftc_ymaxz->addItem(QString::number(v));
    // "100" matches the initial y_limit_.
    cb_ftc_ymaxz->setCurrentText(QStringLiteral("100"));
    // Turning the limit on needs only redraw, which passes y_limit_ to derive_series. Turning it
    // off first gives the window back the range computed from the data.
    connect(cb_ftc_ymax, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) {
            // Without the limit the range is the data's again.
            const auto [low, high] = data_range(w_.series().values, w_.context().ws.cur.cur_zhgs);
            w_.set_range(low, high);
        }
        redraw();
    });
    // A refused text leaves y_limit_ unchanged. An accepted one is stored, and the chart is
    // redrawn only while the limit is switched on.
    auto limit_read = [this] {
        if (read_box(cb_ftc_ymaxz, y_limit_) && cb_ftc_ymax->isChecked()) redraw();
    };
    // Typed text arrives through editingFinished and picked entries through activated, so both
    // paths go through the same check.
    connect(cb_ftc_ymaxz->lineEdit(), &QLineEdit::editingFinished, this, limit_read);
    connect(cb_ftc_ymaxz, &QComboBox::activated, this, limit_read);

    auto* limits = new QHBoxLayout;
    limits->addWidget(cb_ftc_ymax);
    limits->addWidget(cb_ftc_ymaxz);
    auto* controls = new QWidget;
    auto* line = new QHBoxLayout(controls);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(group_of(QStringLiteral("K线图类型"), row));
    line->addLayout(limits);
    line->addStretch();
    return controls;
}

QWidget* SignalPage::build_signal_controls() {
    rb_ftc_sjt = new QRadioButton(QStringLiteral("升降图"));
    rb_ftc_jot = new QRadioButton(QStringLiteral("奇偶图"));
    rb_ftc_zht = new QRadioButton(QStringLiteral("质合图"));
    rb_ftc_dxt = new QRadioButton(QStringLiteral("大小图"));
    cb_ftc_dxd = new QComboBox;
    cb_ftc_dxd->setObjectName(QStringLiteral("cb_ftc_dxd"));
    cb_ftc_dxd->setEditable(true);
    // Threshold choices run from 1 to 1000; the box is editable, so typed values go through
    // read_box.
    for (int n = 1; n <= 1000; ++n)
        cb_ftc_dxd->addItem(QString::number(n));
    auto* kinds = new QButtonGroup(this);
    auto* row = new QHBoxLayout;
    for (QRadioButton* b : {rb_ftc_sjt, rb_ftc_jot, rb_ftc_zht, rb_ftc_dxt}) {
        kinds->addButton(b);
        row->addWidget(b);
    }
    row->addWidget(new QLabel(QStringLiteral("（大数>＝")));
    row->addWidget(cb_ftc_dxd);
    row->addWidget(new QLabel(QStringLiteral("）")));
    // As with rb_ftc_cgt, checked before the connection so no grid rebuild runs during
    // construction.
    rb_ftc_sjt->setChecked(true);
    connect(kinds, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool on) {
        if (on) redraw_signals();
    });
    auto threshold_read = [this] {
        // A new threshold only affects the X/O grid, so the chart is left as it is.
        if (read_box(cb_ftc_dxd, threshold_)) redraw_signals();
    };
    connect(cb_ftc_dxd->lineEdit(), &QLineEdit::editingFinished, this, threshold_read);
    connect(cb_ftc_dxd, &QComboBox::activated, this, threshold_read);

    rb_ftc_fhbs = new QRadioButton(QStringLiteral("符号表示"));
    rb_ftc_wzbs = new QRadioButton(QStringLiteral("文字表示"));
    auto* shows = new QButtonGroup(this);
    shows->addButton(rb_ftc_fhbs);
    shows->addButton(rb_ftc_wzbs);
    rb_ftc_fhbs->setChecked(true);
    // In a two-button exclusive group, every switch toggles rb_ftc_wzbs one way or the other, so
    // this one connection catches both directions.
    connect(rb_ftc_wzbs, &QRadioButton::toggled, this, [this] { redraw_signals(); });
    auto* show_row = new QHBoxLayout;
    show_row->addWidget(rb_ftc_fhbs);
    show_row->addWidget(rb_ftc_wzbs);

    b_ftc_filter = new QPushButton(QStringLiteral("过滤设置"));
    b_ftc_filter->setObjectName(QStringLiteral("b_ftc_filter"));
    connect(b_ftc_filter, &QPushButton::clicked, this, &SignalPage::b_ftc_filterClick);

    sg_ftc_signal = new QTableView;
    sg_ftc_signal->setObjectName(QStringLiteral("sg_ftc_signal"));
    sg_ftc_signal->setModel(model_);
    sg_ftc_signal->horizontalHeader()->hide();
    sg_ftc_signal->verticalHeader()->hide();
    sg_ftc_signal->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole-column single selection lets redraw_signals highlight one column, the last one.
    sg_ftc_signal->setSelectionBehavior(QAbstractItemView::SelectColumns);
    sg_ftc_signal->setSelectionMode(QAbstractItemView::SingleSelection);
    // Columns are as wide as a seven-digit issue number with a space on each side, so row 0 fits
    // without eliding.
    sg_ftc_signal->horizontalHeader()->setDefaultSectionSize(
        QFontMetrics(sg_ftc_signal->font()).horizontalAdvance(QStringLiteral(" 2008001 ")));
    sg_ftc_signal->verticalHeader()->setDefaultSectionSize(
        QFontMetrics(sg_ftc_signal->font()).height() + 4);

    m_ftc_legend = new QPlainTextEdit;
    m_ftc_legend->setObjectName(QStringLiteral("m_ftc_legend"));
    m_ftc_legend->setReadOnly(true);
    QStringList legend;
    // Each string from signal_legend becomes one line of the read-only legend.
    for (const std::string& line : signal_legend())
        legend << QString::fromStdString(line);
    m_ftc_legend->setPlainText(legend.join(QLatin1Char('\n')));
    m_ftc_legend->setMaximumWidth(260);

    auto* controls = new QHBoxLayout;
    controls->addWidget(group_of(QStringLiteral("信号图类型"), row));
    controls->addWidget(group_of(QStringLiteral("显示方式"), show_row));
    controls->addWidget(b_ftc_filter);
    controls->addStretch();
    auto* grid_row = new QHBoxLayout;
    grid_row->addWidget(sg_ftc_signal, 1);
    grid_row->addWidget(m_ftc_legend);
    auto* bottom = new QWidget;
    auto* l = new QVBoxLayout(bottom);
    l->setContentsMargins(2, 2, 2, 2);
    l->addLayout(controls);
    l->addLayout(grid_row, 1);
    return bottom;
}

void SignalPage::build_menu() {
    pm_ftc = new QMenu(this);
    // The two entries also show the scrolling state: starting checks n_startscroll, and
    // stop_scrolling checks n_stopscroll.
    const auto run =
        add_choices(pm_ftc, {QStringLiteral("开始滚动"), QStringLiteral("停止滚动")}, 1);
    n_startscroll = run[0];
    n_stopscroll = run[1];
    pm_ftc->addSeparator();
    const auto direction =
        add_choices(pm_ftc, {QStringLiteral("向右滚动"), QStringLiteral("向左滚动")}, 0);
    n_scrollright = direction[0];
    n_scrollleft = direction[1];
    pm_ftc->addSeparator();
    timer = new QTimer(this);
    // Starts at the first speed, matching the entry selected in n_speeds.
    timer->setInterval(kSpeedIntervals[0]);
    // Choosing speed i sets the interval to kSpeedIntervals[i]; for example, the third entry gives
    // 500 ms per tick.
    n_speeds = add_choices(pm_ftc, speed_names(), 0,
                           [this](int i) { timer->setInterval(kSpeedIntervals[i]); });
    connect(n_startscroll, &QAction::triggered, this, [this] {
        n_startscroll->setChecked(true);
        timer->start();
    });
    connect(n_stopscroll, &QAction::triggered, this, &SignalPage::stop_scrolling);
    // The direction is read on each tick, so it can change while scrolling runs.
    connect(n_scrollright, &QAction::triggered, this, [this] { scroll_right_ = true; });
    connect(n_scrollleft, &QAction::triggered, this, [this] { scroll_right_ = false; });
    connect(timer, &QTimer::timeout, this, &SignalPage::scroll_tick);
}

bool SignalPage::scrolling() const {
    return timer->isActive();
}

// Also checks the "停止滚动" entry, so the menu stays correct when scrolling is stopped by scroll_tick
// or series_changed rather than from the menu.
void SignalPage::stop_scrolling() {
    timer->stop();
    n_stopscroll->setChecked(true);
}

// Stops as soon as the window reports this page as not active. Otherwise it moves one draw.
// QScrollBar clamps the value to its range and only emits valueChanged on a real change, so at
// either end the ticks do nothing until the direction is reversed.
void SignalPage::scroll_tick() {
    if (!w_.is_active(this)) {
        stop_scrolling();
        return;
    }
    sb_ftc->setValue(sb_ftc->value() + (scroll_right_ ? 1 : -1));
}

// The first checked button wins, and "常规图" is the fallback. The divisor is read from the box in
// every mode, even when the kind is not remainder.
KLine SignalPage::kline() const {
    KLine k;
    k.kind = rb_ftc_zft->isChecked()     ? KLineKind::amplitude
             : rb_ftc_ylt->isChecked()   ? KLineKind::omission
             : rb_ftc_ylzft->isChecked() ? KLineKind::omission_amplitude
             : rb_ftc_wst->isChecked()   ? KLineKind::tail
             : rb_ftc_ys->isChecked()    ? KLineKind::remainder
                                         : KLineKind::regular;
    k.divisor = cb_ftc_ysd->currentText().toInt();
    return k;
}

// "升降图" is the fallback when none of the other three is checked.
SignalKind SignalPage::signal_kind() const {
    return rb_ftc_jot->isChecked()   ? SignalKind::parity
           : rb_ftc_zht->isChecked() ? SignalKind::prime
           : rb_ftc_dxt->isChecked() ? SignalKind::size
                                     : SignalKind::rise;
}

// For example, with "12a" in the box and kept = 30, parse_whole_number gives no value. The message
// is shown, the box reads "30" again, and false tells the caller not to redraw.
bool SignalPage::read_box(QComboBox* box, std::int32_t& kept) {
    const QString text = box->currentText();
    const std::optional<int> v = parse_whole_number(text.toStdString());
    if (!v) {
        w_.context().prompter.message(
            QString::fromStdString(not_a_number_message(text.toStdString())));
        box->setCurrentText(QString::number(kept));
        return false;
    }
    kept = *v;
    return true;
}

// Replaces the user's threshold with the one derive_series computed for derived_, so it must run
// after redraw.
void SignalPage::set_default_threshold() {
    threshold_ = derived_.threshold;
    cb_ftc_dxd->setCurrentText(QString::number(threshold_));
}

// Order matters. The scroll bar is set under its own blocker so it causes no repaint of the old
// derived_. redraw then derives the new series, the threshold is taken from that result, and the
// grid is rebuilt a second time with that threshold. The scroll value shows the last draws: count
// 100 gives 55, so draws 55-99 are shown, and count 30 gives 0. The range runs to count, so
// scrolling can continue until fewer draws remain than fit.
void SignalPage::series_changed() {
    stop_scrolling();
    const QSignalBlocker block_kinds(rb_ftc_cgt);
    rb_ftc_cgt->setChecked(true);
    rb_ftc_sjt->setChecked(true);
    const int count = w_.series().count();
    {
        const QSignalBlocker block(sb_ftc);
        sb_ftc->setRange(0, count);
        sb_ftc->setValue(std::max(count - kSignalChartDraws, 0));
    }
    redraw();
    set_default_threshold();
    redraw_signals();
}

// Same order as series_changed: the new derivation comes first, and the grid is rebuilt again
// because redraw used the previous threshold.
void SignalPage::kline_changed() {
    redraw();
    set_default_threshold();
    redraw_signals();
}

// A fresh showing repaints nothing here; otherwise everything is derived and painted again.
void SignalPage::page_shown(bool fresh) {
    if (!fresh) redraw();
}

// The limit goes to derive_series only while "限制y轴最大值" is checked.
void SignalPage::redraw() {
    const std::optional<std::int32_t> limit =
        cb_ftc_ymax->isChecked() ? std::optional<std::int32_t>(y_limit_) : std::nullopt;
    derived_ = derive_series(w_.series(), kline(), w_.context().ws.cur.cur_zhgs, limit);
    redraw_chart();
    redraw_signals();
}

void SignalPage::redraw_chart() {
    // The image is resized only when the view's size has changed, then painted starting at the
    // scroll bar's draw.
    if (i_ftc->image().size() != i_ftc->size()) i_ftc->set_image_size(i_ftc->size());
    paint_signal_chart(*i_ftc, derived_, w_.series().issues, sb_ftc->value());
}

// After the rebuild, the spare last column is selected and scrolled into view, so the newest end
// of the X/O chart is visible.
void SignalPage::redraw_signals() {
    model_->set_columns(
        signal_columns(derived_.values, w_.series().issues, signal_kind(), threshold_),
        signal_kind(), rb_ftc_wzbs->isChecked());
    const int last = model_->columnCount() - 1;
    sg_ftc_signal->selectColumn(last);
    sg_ftc_signal->scrollTo(model_->index(0, last));
}

// A resize repaints only when the image no longer matches the view. A context menu is consumed
// here after opening pm_ftc. Every other event goes on to QWidget.
bool SignalPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == i_ftc) {
        if (event->type() == QEvent::Resize && i_ftc->image().size() != i_ftc->size()) {
            redraw_chart();
        } else if (event->type() == QEvent::ContextMenu) {
            pm_ftc->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Each refusal ends the export with a message: export_refusal's text, or a missing
// export_to_filter. The series is then derived again so low, high and the last value are current;
// with no values it ends silently. The submit callback returns false after reporting when
// export_entry gives no entry, otherwise whatever export_to_filter returns. It captures ctx by
// reference, which holds only while exec() runs inside this call.
void SignalPage::b_ftc_filterClick() {
    AppContext& ctx = w_.context();
    const AnalysisSeries& series = w_.series();
    const std::string wrapped =
        series.expression.empty() ? std::string() : wrapped_expression(series.expression, kline());
    const std::string refusal =
        export_refusal(ctx.ws.indicator_context(), ctx.ws.s_dm.view(), wrapped);
    if (!refusal.empty()) {
        ctx.prompter.message(QString::fromStdString(refusal));
        return;
    }
    if (!w_.export_to_filter) {
        ctx.prompter.message(QStringLiteral("超强组号窗口不可用，不能导出到过滤"));
        return;
    }
    redraw();
    if (derived_.values.empty()) return;
    const std::int32_t last = derived_.values.back();
    Tf_filter_zbpxz dialog(ctx.prompter, this);
    dialog.prepare(derived_.low, derived_.high, QString::fromStdString(ctx.ws.cur.zh_label),
                   QString::fromStdString(ctx.ws.cur.spec_label),
                   special_export_list(ctx.ws.cur.cur_fhgs));
    dialog.submit = [this, &ctx, wrapped, last](ExportList list, const ExportChoice& choice) {
        const ExportOutcome outcome = export_entry(wrapped, choice, last);
        if (!outcome.entry) {
            ctx.prompter.message(QString::fromStdString(outcome.message));
            return false;
        }
        return w_.export_to_filter(list, *outcome.entry);
    };
    dialog.exec();
}

}  // namespace duzuvad::gui
