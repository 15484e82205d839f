/*
 * Indicator trend page: a tree of indicator expressions (built-in series lists plus saved custom
 * ones), two charts painted on one canvas, a horizontal scroll bar and a statistics box. zb_ plots
 * the chosen indicator's series, and tz_ plots a feature derived from it, picked by the radio
 * buttons and lists. repaint_page calls ensure_series, which recomputes the series only when the
 * expression or the history stamp changed and otherwise re-derives just the feature. It then lays
 * out, scales and paints both charts and writes the statistics. quiet_ and building_ stop signals
 * raised by the page's own updates from starting another repaint. Tf_zsdset edits the chart
 * settings, and Tf_largerset picks a page size for "扩至".
 */
#include "gui/views/indicator_trend_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <memory>

#include "engine/formula/custom_indicator_store.h"
#include "engine/indicators/series_lists.h"
#include "gui/views/trend_analysis_window.h"
#include "gui/widgets/image_canvas.h"

namespace duzuvad::gui {
namespace {

// Expressions sit in this role on child items only. A list heading has none, so expression()
// returns an empty string for it.
constexpr int kExpressionRole = Qt::UserRole;
// A series that takes longer than this shows its progress and can be stopped.
constexpr int kProgressAfterMs = 200;

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Adds a right-aligned OK/cancel row wired to accept and reject. OK is the default button, so
// Enter accepts.
QPushButton* dialog_buttons(QDialog* d, QVBoxLayout* layout) {
    auto* row = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("确定"));
    auto* cancel = new QPushButton(QStringLiteral("取消"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    return ok;
}

// The fixed choices for the y-axis cap in the chart settings dialog.
const std::vector<int>& y_limits() {
    static const std::vector<int> limits = {10,  20,  30,  40,  50,  60,  70,  80,
                                            90,  100, 120, 150, 200, 250, 300, 350,
                                            400, 500, 600, 700, 800, 900, 1000};
    return limits;
}

}  // namespace

// Fills every widget from s. The issue numbers populate both statistics-range lists in the order
// given.
Tf_zsdset::Tf_zsdset(const ZsdSettings& s, const std::vector<std::int32_t>& issues, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("Tf_zsdset"));
    setWindowTitle(QStringLiteral("图表属性设置"));
    auto* layout = new QVBoxLayout(this);

    auto* chart = new QGroupBox(QStringLiteral("图表属性"));
    auto* chart_row = new QHBoxLayout(chart);
    chart_row->addWidget(cb_web = new QCheckBox(QStringLiteral("网格")));
    chart_row->addWidget(cb_mousecatch = new QCheckBox(QStringLiteral("鼠标跟踪")));
    chart_row->addWidget(cb_signal = new QCheckBox(QStringLiteral("标识")));
    cb_web->setChecked(s.grid);
    cb_mousecatch->setChecked(s.mouse_tracking);
    cb_signal->setChecked(s.value_labels);
    layout->addWidget(chart);

    auto* range = new QGroupBox(QStringLiteral("统计范围"));
    auto* range_box = new QVBoxLayout(range);
    range_box->addWidget(rb_all = new QRadioButton(QStringLiteral("全部记录")));
    range_box->addWidget(rb_show = new QRadioButton(QStringLiteral("当前显示的记录")));
    auto* chosen = new QHBoxLayout;
    chosen->addWidget(rb_setfw = new QRadioButton(QStringLiteral("设定范围")));
    chosen->addWidget(cb_fxtj_from = new QComboBox);
    chosen->addWidget(new QLabel(QStringLiteral("至")));
    chosen->addWidget(cb_fxtj_to = new QComboBox);
    range_box->addLayout(chosen);
    for (std::int32_t issue : issues) {
        cb_fxtj_from->addItem(QString::number(issue));
        cb_fxtj_to->addItem(QString::number(issue));
    }
    const int n = static_cast<int>(issues.size());
    const bool chosen_mode = s.stat_mode == ZsdStatisticsMode::chosen;
    // The saved from and to issues are looked up only in chosen mode. Otherwise, or when they are
    // not in the list, the range defaults to the last 100 issues: for 250 issues, that is indexes
    // 150 to 249.
    const int from_at = chosen_mode ? cb_fxtj_from->findText(QString::number(s.from_issue)) : -1;
    const int to_at = chosen_mode ? cb_fxtj_to->findText(QString::number(s.to_issue)) : -1;
    cb_fxtj_from->setCurrentIndex(from_at >= 0 ? from_at : std::max(0, n - 100));
    cb_fxtj_to->setCurrentIndex(to_at >= 0 ? to_at : n - 1);
    (s.stat_mode == ZsdStatisticsMode::all       ? rb_all
     : s.stat_mode == ZsdStatisticsMode::in_view ? rb_show
                                                 : rb_setfw)
        ->setChecked(true);
    layout->addWidget(range);

    auto* mode = new QGroupBox(QStringLiteral("显示模式"));
    auto* mode_box = new QVBoxLayout(mode);
    mode_box->addWidget(rb_cgxs = new QRadioButton(QStringLiteral("常规显示")));
    mode_box->addWidget(rb_jcxs = new QRadioButton(QStringLiteral("紧凑显示")));
    auto* limited = new QHBoxLayout;
    limited->addWidget(rb_y_max = new QRadioButton(QStringLiteral("限制y轴最大值")));
    limited->addWidget(cb_y_max = new QComboBox);
    mode_box->addLayout(limited);
    for (int v : y_limits())
        cb_y_max->addItem(QString::number(v));
    const int limit_at = cb_y_max->findText(QString::number(s.y_limit));
    // A saved cap that is not one of the choices falls back to 100.
    cb_y_max->setCurrentIndex(limit_at >= 0 ? limit_at : cb_y_max->findText(QStringLiteral("100")));
    (s.y_mode == TrendYMode::regular   ? rb_cgxs
     : s.y_mode == TrendYMode::compact ? rb_jcxs
                                       : rb_y_max)
        ->setChecked(true);
    cb_y_max->setEnabled(rb_y_max->isChecked());
    // The cap list can be used only while the limited mode is checked.
    connect(rb_y_max, &QRadioButton::toggled, cb_y_max, &QWidget::setEnabled);
    layout->addWidget(mode);
    dialog_buttons(this, layout);
}

ZsdSettings Tf_zsdset::settings() const {
    ZsdSettings s;
    s.grid = cb_web->isChecked();
    s.mouse_tracking = cb_mousecatch->isChecked();
    s.value_labels = cb_signal->isChecked();
    s.stat_mode = rb_all->isChecked()    ? ZsdStatisticsMode::all
                  : rb_show->isChecked() ? ZsdStatisticsMode::in_view
                                         : ZsdStatisticsMode::chosen;
    // From and to are read back in every mode, not only in chosen mode.
    s.from_issue = cb_fxtj_from->currentText().toInt();
    s.to_issue = cb_fxtj_to->currentText().toInt();
    s.y_mode = rb_cgxs->isChecked()   ? TrendYMode::regular
               : rb_jcxs->isChecked() ? TrendYMode::compact
                                      : TrendYMode::limited;
    s.y_limit = cb_y_max->currentText().toInt();
    return s;
}

Tf_largerset::Tf_largerset(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Tf_largerset"));
    setWindowTitle(QStringLiteral("设置"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("一页最多显示的记录数：")));
    row->addWidget(cb_count = new QComboBox);
    for (int i = 1; i <= 500; ++i)
        cb_count->addItem(QString::number(i));
    cb_count->setCurrentIndex(59);  // "60"
    layout->addLayout(row);
    dialog_buttons(this, layout);
}

// Returns the chosen page size; the list runs from 1 to 500.
int Tf_largerset::value() const {
    return cb_count->currentText().toInt();
}

IndicatorTrendPage::IndicatorTrendPage(Tf_fxd& window) : TrendPage(window) {
    setObjectName(QStringLiteral("zbzs"));
    auto* split = new QSplitter(Qt::Horizontal);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(split);

    tv_zbzs = new QTreeWidget;
    tv_zbzs->setObjectName(QStringLiteral("tv_zbzs"));
    tv_zbzs->setHeaderHidden(true);
    split->addWidget(tv_zbzs);

    auto* right = new QWidget;
    auto* box = new QVBoxLayout(right);
    box->setContentsMargins(2, 2, 2, 2);
    auto* controls = new QHBoxLayout;
    controls->addWidget(rb_zbzs_tz = new QRadioButton(QStringLiteral("特征")));
    controls->addWidget(cb_zbzs_tz = new QComboBox);
    cb_zbzs_tz->addItems({QStringLiteral("奇偶"), QStringLiteral("质合"), QStringLiteral("012路"),
                          QStringLiteral("尾数"), QStringLiteral("振幅"), QStringLiteral("遗漏"),
                          QStringLiteral("遗漏振幅")});
    controls->addWidget(rb_zbzs_ys = new QRadioButton(QStringLiteral("除")));
    controls->addWidget(cb_zbzs_ys = new QComboBox);
    for (int d = 4; d <= 20; ++d)
        cb_zbzs_ys->addItem(QString::number(d));
    controls->addWidget(rb_zbzs_dx = new QRadioButton(QStringLiteral("大小")));
    controls->addWidget(cb_zbzs_zjz = new QComboBox);
    for (int m = 1; m <= 1000; ++m)
        cb_zbzs_zjz->addItem(QString::number(m));
    cb_zbzs_zjz->setCurrentIndex(16);  // "17"
    rb_zbzs_tz->setChecked(true);
    controls->addWidget(cb_zbzs_showzbtz = new QComboBox);
    cb_zbzs_showzbtz->addItems({QStringLiteral("显示指标及特征图"),
                                QStringLiteral("只显示指标走势图"),
                                QStringLiteral("只显示特征走势图")});
    controls->addWidget(b_zbzs_set = new QPushButton(QStringLiteral("设置")));
    pm_zbzs_set = new QMenu(this);
    n_zbzs_update = pm_zbzs_set->addAction(QStringLiteral("更新"));
    n_zbzs_analyse = pm_zbzs_set->addAction(QStringLiteral("指标剖析"));
    n_zbzs_property = pm_zbzs_set->addAction(QStringLiteral("图表属性"));
    controls->addWidget(b_zbzs_sx = new QPushButton(QStringLiteral("缩小")));
    controls->addWidget(b_zbzs_fd = new QPushButton(QStringLiteral("放大")));
    controls->addWidget(b_zbzs_kz = new QPushButton(QStringLiteral("扩至")));
    controls->addWidget(b_zbzs_px = new QPushButton(QStringLiteral("剖析")));
    controls->addStretch();
    box->addLayout(controls);

    i_zbzs = new ImageCanvas;
    i_zbzs->setObjectName(QStringLiteral("i_zbzs"));
    // Mouse tracking is on so that moves without a pressed button reach eventFilter for the cross
    // hair.
    i_zbzs->setMouseTracking(true);
    // The Ignored policy lets the layout alone decide the canvas size. The Resize branch of
    // eventFilter then matches the image to that size.
    i_zbzs->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    i_zbzs->installEventFilter(this);
    box->addWidget(i_zbzs, 1);
    sb_zbzs_h = new QScrollBar(Qt::Horizontal);
    sb_zbzs_h->setObjectName(QStringLiteral("sb_zbzs_h"));
    sb_zbzs_h->setPageStep(10);
    box->addWidget(sb_zbzs_h);
    m_zbzs_tj = new QPlainTextEdit;
    m_zbzs_tj->setObjectName(QStringLiteral("m_zbzs_tj"));
    m_zbzs_tj->setReadOnly(true);
    // Sized for five text lines; repaint_page writes three.
    m_zbzs_tj->setFixedHeight(5 * fontMetrics().height() + 12);
    box->addWidget(m_zbzs_tj);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    split->setSizes({180, 1000});

    zb_.line_colour = rgb(0, 0, 255);
    tz_.line_colour = rgb(255, 0, 0);
    tz_.point_colour = rgb(255, 0, 0);

    connect(tv_zbzs, &QTreeWidget::currentItemChanged, this, [this] { repaint_page(); });
    for (QRadioButton* rb : {rb_zbzs_tz, rb_zbzs_ys, rb_zbzs_dx})
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on) repaint_page();
        });
    for (QComboBox* cb : {cb_zbzs_tz, cb_zbzs_ys, cb_zbzs_zjz, cb_zbzs_showzbtz})
        connect(cb, &QComboBox::currentIndexChanged, this, [this] { repaint_page(); });
    connect(b_zbzs_set, &QPushButton::clicked, this, [this] {
        pm_zbzs_set->popup(b_zbzs_set->mapToGlobal(QPoint(0, b_zbzs_set->height())));
    });
    connect(n_zbzs_update, &QAction::triggered, this, &IndicatorTrendPage::n_zbzs_updateClick);
    connect(n_zbzs_analyse, &QAction::triggered, this, &IndicatorTrendPage::b_zbzs_pxClick);
    connect(n_zbzs_property, &QAction::triggered, this, &IndicatorTrendPage::n_zbzs_propertyClick);
    connect(b_zbzs_sx, &QPushButton::clicked, this, &IndicatorTrendPage::b_zbzs_sxClick);
    connect(b_zbzs_fd, &QPushButton::clicked, this, &IndicatorTrendPage::b_zbzs_fdClick);
    connect(b_zbzs_kz, &QPushButton::clicked, this, &IndicatorTrendPage::b_zbzs_kzClick);
    connect(b_zbzs_px, &QPushButton::clicked, this, &IndicatorTrendPage::b_zbzs_pxClick);
    // repaint_page sets the range and value itself under quiet_, so that change does not come back
    // here as a user scroll.
    connect(sb_zbzs_h, &QScrollBar::valueChanged, this, [this](int v) {
        if (quiet_) return;
        view_.first_shown = v;
        repaint_page();
    });

    // The stamp is taken before the tree is built, because selecting an item can already lead to
    // ensure_series, which compares stamps.
    take_history_stamp();
    build_tree();
}

void IndicatorTrendPage::build_tree() {
    // The current expression is remembered so that it can be selected again in the rebuilt tree.
    const QString current = expression();
    // Clearing and refilling the tree fires currentItemChanged, and quiet_ makes each of those
    // repaints return at once.
    quiet_ = true;
    tv_zbzs->clear();
    // The page's order of the lists; the special area's list is named after the type's area.
    const char* const order[] = {"常规",     "和值系列", "振幅系列", "遗漏系列", "遗漏振幅",
                                 "振幅遗漏", "线和线差", "尾数系列", "副区系列"};
    // The fixed title order drives the outer loop, so lists appear in that order. A list whose
    // title is not in the array is not shown.
    for (const char* title : order) {
        for (const SeriesList& list : series_lists()) {
            if (list.title != title) continue;
            QString caption = q(std::string(list.title));
            if (list.title == "常规") caption = QStringLiteral("常规系列");
            if (list.title == "副区系列")
                caption = q(w_.ctx.ws.cur.spec_label) + QStringLiteral("系列");
            auto* top = new QTreeWidgetItem(tv_zbzs, {caption});
            for (const SeriesItem& item : list.items) {
                auto* child = new QTreeWidgetItem(top, {q(std::string(item.name))});
                child->setData(0, kExpressionRole, q(std::string(item.expression)));
            }
        }
    }
    auto* saved = new QTreeWidgetItem(tv_zbzs, {QStringLiteral("保存的自定义指标")});
    // Saved custom indicators are reread from the data folder on every rebuild, so "更新" picks up
    // new ones.
    const CustomIndicatorLines lines =
        load_custom_indicators(w_.ctx.ws.data_path(kCustomIndicatorFile));
    for (const std::string& line : lines.lines) {
        const CustomIndicator c = split_custom_indicator_line(line);
        auto* child = new QTreeWidgetItem(saved, {q(c.name)});
        child->setData(0, kExpressionRole, q(c.formula));
    }
    quiet_ = false;
    // Selecting runs after quiet_ is cleared, so it repaints if the item is found.
    if (!current.isEmpty()) select_expression(current);
}

QString IndicatorTrendPage::expression() const {
    const QTreeWidgetItem* item = tv_zbzs->currentItem();
    return item ? item->data(0, kExpressionRole).toString() : QString();
}

QString IndicatorTrendPage::indicator_name() const {
    const QTreeWidgetItem* item = tv_zbzs->currentItem();
    // Only a child item has a name, so a list heading gives an empty string.
    return item && item->parent() ? item->text(0) : QString();
}

// Searches two levels only and selects the first child whose expression matches.
bool IndicatorTrendPage::select_expression(const QString& expression) {
    for (int t = 0; t < tv_zbzs->topLevelItemCount(); ++t) {
        QTreeWidgetItem* top = tv_zbzs->topLevelItem(t);
        for (int c = 0; c < top->childCount(); ++c) {
            if (top->child(c)->data(0, kExpressionRole).toString() != expression) continue;
            tv_zbzs->setCurrentItem(top->child(c));
            return true;
        }
    }
    return false;
}

// The feature's name is built from whichever radio button is checked. For example, 除 with "7"
// gives "除7", and 大小 with "17" gives "大小17".
std::optional<TrendFeature> IndicatorTrendPage::feature() const {
    if (rb_zbzs_ys->isChecked())
        return trend_feature_of((QStringLiteral("除") + cb_zbzs_ys->currentText()).toStdString());
    if (rb_zbzs_dx->isChecked())
        return trend_feature_of(
            (QStringLiteral("大小") + cb_zbzs_zjz->currentText()).toStdString());
    return trend_feature_of(cb_zbzs_tz->currentText().toStdString());
}

bool IndicatorTrendPage::ensure_series() {
    const std::string expression = this->expression().toStdString();
    if (expression.empty()) return false;
    const DrawView history = w_.ctx.ws.s_dm.view();
    const std::optional<TrendFeature> f = feature();
    // With the same expression and history, an earlier failure returns false without recomputing
    // or repeating its message. The same feature needs no work, and a new feature falls through to
    // re-derive only tz_ from the stored points.
    if (expression == built_expression_ && history_stamp_ == built_history_) {
        if (!series_ok_) return false;
        if (f == built_feature_) return true;
    } else {
        built_expression_ = expression;
        built_history_ = history_stamp_;
        series_ok_ = false;
        QElapsedTimer clock;
        clock.start();
        std::unique_ptr<QProgressDialog> progress;
        // The callback creates the progress dialog only after kProgressAfterMs. It scales progress
        // to 0..1000: 300 done of 1200 shows 250. It returns false to stop once the user cancels.
        // processEvents lets other events run during the build, which is why repaint_page guards
        // with building_.
        const TrendProgress report = [&](std::int64_t done, std::int64_t total) {
            if (!progress && clock.elapsed() > kProgressAfterMs) {
                progress = std::make_unique<QProgressDialog>(QStringLiteral("正在计算指标……"),
                                                             QStringLiteral("停止"), 0, 1000, this);
                progress->setWindowTitle(QStringLiteral("指标走势"));
                progress->setWindowModality(Qt::WindowModal);
                progress->setMinimumDuration(0);
            }
            if (!progress) return true;
            // A total of zero is shown as no progress, so the division never runs.
            progress->setValue(total ? static_cast<int>(done * 1000 / total) : 0);
            QApplication::processEvents();
            return !progress->wasCanceled();
        };
        TrendSeries s =
            indicator_trend_series(w_.ctx.ws.indicator_context(), history, expression, report);
        ++builds_;
        if (s.stopped) {
            built_expression_.clear();  // asked again next time
            return false;
        }
        // Both messages are shown. series_ok_ stays false while built_expression_ is kept, so the
        // same expression is not tried again until the history stamp changes.
        if (!s.message.empty()) {
            w_.ctx.prompter.message(q(s.message));
            w_.ctx.prompter.message(QString::fromUtf8(kTrendUnsupportedMessage));
            return false;
        }
        zb_.points = std::move(s.points);
        // last is the highest point index. repaint_page shows positions 1 to last.
        zb_.last = static_cast<int>(zb_.points.size()) - 1;
        series_ok_ = true;
    }
    built_feature_ = f;
    // Without a feature, a default TrendFeature is used both for the derived series and for its
    // labels.
    tz_.points = trend_feature_series(zb_.points, f.value_or(TrendFeature{}));
    tz_.last = zb_.last;
    const std::vector<std::string> labels = trend_feature_labels(f.value_or(TrendFeature{}));
    tz_.labelled = !labels.empty();
    tz_.label_count = static_cast<int>(labels.size());
    // Labels are stored from index 1, so label i of the list goes to slot i + 1.
    for (std::size_t i = 0; i < labels.size(); ++i)
        tz_.labels[i + 1] = q(labels[i]);
    return true;
}

void IndicatorTrendPage::repaint_page() {
    // A long series lets events through its progress dialog; they must not start another one.
    if (quiet_ || building_ || w_.quiet()) return;
    building_ = true;
    const bool ready = ensure_series();
    building_ = false;
    if (!ready) return;
    const QString name = indicator_name();
    zb_.title = name;
    tz_.title = name + QStringLiteral("的") +
                q(trend_feature_title(built_feature_.value_or(TrendFeature{})));
    // Both charts take the same display settings. Only zb_ gets the statistics mode.
    for (t_s_zsd* c : {&zb_, &tz_}) {
        c->grid_on = settings_.grid;
        c->mouse_tracking = settings_.mouse_tracking;
        c->value_labels_on = settings_.value_labels;
        c->y_range_mode = static_cast<std::uint8_t>(settings_.y_mode);
        c->y_max_limit = settings_.y_limit;
    }
    zb_.stat_mode = settings_.stat_mode;

    const int last = zb_.last;
    // With fewer than two points, nothing is painted and the old picture stays on the canvas.
    if (last < 1) return;
    trend_settle_view(view_, last);
    view_.first_shown = std::clamp(view_.first_shown, 1, last);
    // The scroll bar's range and value are set under quiet_, so its valueChanged does not start
    // another repaint.
    quiet_ = true;
    sb_zbzs_h->setRange(1, last);
    sb_zbzs_h->setValue(view_.first_shown);
    quiet_ = false;

    QImage& image = i_zbzs->image();
    const int h = image.height();
    const int wd = sb_zbzs_h->width();
    const int t = fontMetrics().height();
    // The display list's index picks the layout. 0 shows both charts, with the canvas split at
    // half its height. 1 shows only the indicator chart and 2 only the feature chart, each over
    // the whole area.
    const int show = cb_zbzs_showzbtz->currentIndex();
    const PixelRect whole{10, 10, wd - 20, h - 20};
    zb_.enabled = show != 2;
    tz_.enabled = show != 1;
    zb_.outer = show == 0 ? PixelRect{10, 10, wd - 20, h / 2 - 20} : whole;
    tz_.outer = show == 0 ? PixelRect{10, h / 2 + 10, wd - 20, h - 20} : whole;
    const int main_count = w_.ctx.ws.indicator_context().main_count();
    for (t_s_zsd* c : {&zb_, &tz_}) {
        // The plot's top margin is one text line plus 10 when the x labels sit at position 1, and
        // otherwise two lines plus 15.
        const int a = c->x_label_position == 1 ? t + 10 : 2 * t + 15;
        c->plot = PixelRect{30, a, c->outer.width() - 10, c->outer.height() - t - 10};
        c->first_shown = view_.first_shown;
        c->points_shown = view_.points_shown;
        // Each chart scales to its own series. The feature chart also passes its label count, and
        // 0 when it has no labels.
        const ZsdMinMax r = trend_y_range(c->series(), settings_.y_mode, view_, settings_.y_limit,
                                          main_count, c->labelled ? c->label_count : 0);
        c->y_max = r.max;
        c->y_min = r.min;
        c->SetScales();
    }
    i_zbzs->clear();
    {
        QPainter p(&image);
        zb_.Paint(p);
        tz_.Paint(p);
    }
    // The cross hair is reset because the picture it was drawn on has just been replaced.
    w_.cross_hair.reset();
    i_zbzs->update();

    // In chosen mode, the two issues are mapped to series positions. The other modes pass 1..last
    // and let zsd_statistics_range pick from the mode and the view.
    const ZsdRange chosen =
        settings_.stat_mode == ZsdStatisticsMode::chosen
            ? trend_chosen_range(zb_.series(), settings_.from_issue, settings_.to_issue)
            : ZsdRange{1, last};
    const ZsdRange range = zsd_statistics_range(settings_.stat_mode, last, view_.first_shown,
                                                view_.points_shown, chosen.from, chosen.to);
    const std::string title = name.toStdString();
    // Writes three lines: the indicator's statistics, the feature's statistics, then the range
    // line of the indicator series.
    m_zbzs_tj->setPlainText(q(trend_statistics_line(zb_.series(), title, range)) +
                            QStringLiteral("\n") +
                            q(trend_statistics_line(tz_.series(), tz_.title.toStdString(), range)) +
                            QStringLiteral("\n") + q(trend_range_line(zb_.series(), range)));
}

// Hashes every field of every record and pairs the hash with the record count. Any change to the
// history changes the stamp, and ensure_series then recomputes the series.
void IndicatorTrendPage::take_history_stamp() {
    const t_s_dm& store = w_.ctx.ws.s_dm;
    std::uint64_t h = 1469598103934665603ULL;  // FNV-1a over every field of every draw
    for (int n = 1; n <= store.record_count(); ++n)
        for (std::int32_t field : store.record(n)) {
            h ^= static_cast<std::uint32_t>(field);
            h *= 1099511628211ULL;
        }
    history_stamp_ = {static_cast<std::uint64_t>(store.record_count()), h};
}

// The stamp is retaken first, so a changed history forces a new series on this repaint.
void IndicatorTrendPage::refresh() {
    take_history_stamp();
    repaint_page();
}

void IndicatorTrendPage::reset() {}

// The value is clamped to the scroll bar's range. A real change then repaints through the
// valueChanged handler.
void IndicatorTrendPage::set_first_shown(int first) {
    sb_zbzs_h->setValue(std::clamp(first, sb_zbzs_h->minimum(), sb_zbzs_h->maximum()));
}

void IndicatorTrendPage::scroll_step(bool down) {
    set_first_shown(sb_zbzs_h->value() + (down ? 1 : -1));
}

void IndicatorTrendPage::b_zbzs_fdClick() {
    // Zooming repaints only when trend_zoom_in reports that the view changed. The same holds for
    // the two methods below.
    if (trend_zoom_in(view_, zb_.last)) repaint_page();
}

void IndicatorTrendPage::b_zbzs_sxClick() {
    if (trend_zoom_out(view_)) repaint_page();
}

void IndicatorTrendPage::extend_to(int a) {
    if (trend_extend_to(view_, a, zb_.last)) repaint_page();
}

void IndicatorTrendPage::b_zbzs_kzClick() {
    Tf_largerset dialog(this);
    if (dialog.exec() == QDialog::Accepted) extend_to(dialog.value());
}

void IndicatorTrendPage::b_zbzs_pxClick() {
    const QString e = expression();
    if (e.isEmpty()) {
        w_.ctx.prompter.message(QStringLiteral("请先选择一个指标。"));
        return;
    }
    // With no analysis service in the context, the click does nothing after the empty check.
    if (w_.ctx.analysis) w_.ctx.analysis->analyse(e, indicator_name(), std::nullopt, this);
}

void IndicatorTrendPage::n_zbzs_updateClick() {
    // The tree is rebuilt first, so saved indicators are reread before the refresh repaints.
    build_tree();
    refresh();
}

ZsdSettings IndicatorTrendPage::settings() const {
    return settings_;
}

void IndicatorTrendPage::apply_settings(const ZsdSettings& s) {
    settings_ = s;
    repaint_page();
}

void IndicatorTrendPage::n_zbzs_propertyClick() {
    std::vector<std::int32_t> issues;
    const t_s_dm& store = w_.ctx.ws.s_dm;
    // The settings dialog lists issues from field 0 of each record, from first to last.
    for (int n = 1; n <= store.record_count(); ++n)
        issues.push_back(store.record(n)[0]);
    Tf_zsdset dialog(settings_, issues, this);
    if (dialog.exec() == QDialog::Accepted) apply_settings(dialog.settings());
}

// Mouse moves drive the cross hair only while tracking is on and a series is built. The wheel
// moves the view one position per event, forward when scrolled down, and is consumed. A resize
// matches the image to the canvas and repaints.
bool IndicatorTrendPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == i_zbzs) {
        if (event->type() == QEvent::MouseMove && settings_.mouse_tracking && series_ok_) {
            w_.cross_hair.move(i_zbzs->image(),
                               static_cast<QMouseEvent*>(event)->position().toPoint());
            i_zbzs->update();
        } else if (event->type() == QEvent::Wheel) {
            const int dy = static_cast<QWheelEvent*>(event)->angleDelta().y();
            if (dy != 0) set_first_shown(sb_zbzs_h->value() + (dy < 0 ? 1 : -1));
            return true;
        } else if (event->type() == QEvent::Resize) {
            i_zbzs->set_image_size(i_zbzs->size());
            repaint_page();
        }
    }
    return TrendPage::eventFilter(watched, event);
}

// Passes the resize straight to the base class. The canvas's own resize is handled in eventFilter.
void IndicatorTrendPage::resizeEvent(QResizeEvent* event) {
    TrendPage::resizeEvent(event);
}

}  // namespace duzuvad::gui
