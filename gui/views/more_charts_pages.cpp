// The controls of the six pages of "更多图表".
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/maintenance/draw_grid_style.h"
#include "gui/views/fixed_columns_view.h"
#include "gui/views/more_charts_models.h"
#include "gui/views/more_charts_window.h"

namespace duzuvad::gui {
namespace {

// Makes an unparented button with a UTF-8 caption and a Latin-1 object name; turning off
// autoDefault keeps it from becoming the default button that a dialog presses on Enter.
QPushButton* button(const char* text, const char* name) {
    auto* b = new QPushButton(QString::fromUtf8(text));
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// The current item is set only for non-empty text, and otherwise the combo keeps its first item.
// Because callers connect only after this returns, the initial choice reaches no handler.
QComboBox* list_of(const QStringList& items, const char* name, const QString& current = {}) {
    auto* c = new QComboBox;
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(items);
    if (!current.isEmpty()) c->setCurrentText(current);
    return c;
}

// Covers an inclusive range: numbers(0, 49, true) yields the 50 entries "00" to "49", and from >
// to yields an empty list.
QStringList numbers(int from, int to, bool two_digits) {
    QStringList out;
    for (int n = from; n <= to; ++n)
        out << (two_digits ? QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'))
                           : QString::number(n));
    return out;
}

// Puts the options row on top and the body below it with stretch 1, so the body takes all the
// extra height.
QWidget* page_with(QLayout* options, QWidget* body) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(options);
    layout->addWidget(body, 1);
    return page;
}

// Zero margins let the wrapped layout line up with the page's own 4-pixel margins.
QWidget* boxed(QLayout* layout) {
    auto* w = new QWidget;
    layout->setContentsMargins(0, 0, 0, 0);
    w->setLayout(layout);
    return w;
}

}  // namespace

// The radio buttons enter rb_zhxt in the order of names, and build_zhxt reads the checked button's
// place in that order. Keeping that order matched to kFeatures is required, with the last button,
// "除", taking its divisor from cb_zhxt_cnys.
QWidget* Tf_moredb::make_zhxt_page() {
    auto* options = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    const char* const names[] = {"大小",     "大中小",   "奇偶",     "质合",
                                 "除三余数", "除四余数", "除五余数", "除"};
    for (const char* n : names) {
        auto* rb = new QRadioButton(QString::fromUtf8(n));
        group->addButton(rb);
        rb_zhxt.push_back(rb);
        options->addWidget(rb);
        // Only the newly checked button rebuilds; the button the group unchecks also emits
        // toggled(false), which is ignored, so each switch builds once.
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on) build_zhxt();
        });
    }
    // Checking this button emits toggled and so calls build_zhxt before sg_zhxt is created below;
    // build_zhxt's first step is its page_shown check.
    rb_zhxt.front()->setChecked(true);
    cb_zhxt_cnys = list_of(numbers(6, 10, false), "cb_zhxt_cnys");
    options->addWidget(cb_zhxt_cnys);
    cb_zhxt_whfx = new QCheckBox(QStringLiteral("尾号分析"));
    cb_zhxt_whfx->setObjectName(QStringLiteral("cb_zhxt_whfx"));
    cb_zhxt_hide = new QCheckBox(QStringLiteral("隐掉间隔数"));
    cb_zhxt_hide->setObjectName(QStringLiteral("cb_zhxt_hide"));
    b_zhxt_refresh = button("刷新", "b_zhxt_refresh");
    options->addSpacing(12);
    options->addWidget(cb_zhxt_whfx);
    options->addWidget(cb_zhxt_hide);
    options->addWidget(b_zhxt_refresh);
    options->addStretch(1);
    // The divisor list matters only while the last button, "除", is checked; with a fixed feature
    // checked, a change here does not rebuild.
    connect(cb_zhxt_cnys, &QComboBox::currentIndexChanged, this, [this] {
        if (rb_zhxt.back()->isChecked()) build_zhxt();
    });
    // Either tick rebuilds both when it is set and when it is cleared.
    for (QCheckBox* cb : {cb_zhxt_whfx, cb_zhxt_hide})
        connect(cb, &QCheckBox::toggled, this, &Tf_moredb::build_zhxt);
    connect(b_zhxt_refresh, &QPushButton::clicked, this, &Tf_moredb::build_zhxt);
    sg_zhxt = make_draw_grid(zhxt_model_);
    sg_zhxt->setObjectName(QStringLiteral("sg_zhxt"));
    return page_with(options, sg_zhxt);
}

QWidget* Tf_moredb::make_glfx_page() {
    auto* conditions = new QGroupBox(QStringLiteral("本期系列的关联条件"));
    auto* grid = new QGridLayout(conditions);
    // Index 0 is "all", so index k ≥ 1 stands for number k − 1; chosen_number reads the item text
    // and turns index 0 into -1.
    QStringList values{QStringLiteral("all")};
    values << numbers(0, 49, true);
    auto* positions = new QHBoxLayout;
    for (std::size_t k = 0; k < cb_glfx.size(); ++k) {
        const std::string name = "cb_glfx_" + std::to_string(k + 1);
        // The size of the fixed cb_glfx array sets how many position lists exist; they are named
        // cb_glfx_1, cb_glfx_2 and so on.
        cb_glfx[k] = list_of(values, name.c_str());
        // The label starts empty and is found later by its name l_glfx_<k+1>, when
        // fill_issue_lists writes the position name for the current type.
        auto* label = new QLabel;
        label->setObjectName(QStringLiteral("l_glfx_%1").arg(k + 1));
        positions->addWidget(label);
        positions->addWidget(cb_glfx[k]);
        // A change of position rebuilds straight away with the recorded indicators, while edits in
        // the indicator rows take effect only through "确定".
        connect(cb_glfx[k], &QComboBox::currentIndexChanged, this, &Tf_moredb::build_glfx);
    }
    QStringList tails{QStringLiteral("all")};
    tails << numbers(0, 9, false);
    cb_glfx_qhw = list_of(tails, "cb_glfx_qhw");
    cb_glfx_bdw = new QCheckBox(QStringLiteral("主号不对位"));
    cb_glfx_bdw->setObjectName(QStringLiteral("cb_glfx_bdw"));
    positions->addWidget(new QLabel(QStringLiteral("期号尾")));
    positions->addWidget(cb_glfx_qhw);
    positions->addWidget(cb_glfx_bdw);
    positions->addStretch(1);
    connect(cb_glfx_qhw, &QComboBox::currentIndexChanged, this, &Tf_moredb::build_glfx);
    connect(cb_glfx_bdw, &QCheckBox::toggled, this, &Tf_moredb::build_glfx);
    // The position row spans all six grid columns above the three indicator rows (rows 1 to 3).
    grid->addLayout(positions, 0, 0, 1, 6);
    const char* const ticks[] = {"指标一", "指标二", "指标三"};
    // Each row n holds the tick, the formula edit with its "选择" picker, and the values edit with
    // its "取值" picker. i is captured by value so that each lambda serves its own row.
    for (std::size_t i = 0; i < 3; ++i) {
        const int n = static_cast<int>(i) + 1;
        cb_glfx_zb[i] = new QCheckBox(QString::fromUtf8(ticks[i]));
        cb_glfx_zb[i]->setObjectName(QStringLiteral("cb_glfx_zb%1").arg(n));
        e_glfx_zb[i] = new QLineEdit;
        e_glfx_zb[i]->setObjectName(QStringLiteral("e_glfx_zb%1").arg(n));
        b_glfx_zb[i] = new QPushButton(QStringLiteral("选择"));
        b_glfx_zb[i]->setObjectName(QStringLiteral("b_glfx_zb%1").arg(n));
        e_glfx_qz[i] = new QLineEdit;
        e_glfx_qz[i]->setObjectName(QStringLiteral("e_glfx_qz%1").arg(n));
        b_glfx_qz[i] = new QPushButton(QStringLiteral("取值"));
        b_glfx_qz[i]->setObjectName(QStringLiteral("b_glfx_qz%1").arg(n));
        const int row = n;
        grid->addWidget(cb_glfx_zb[i], row, 0);
        grid->addWidget(e_glfx_zb[i], row, 1);
        grid->addWidget(b_glfx_zb[i], row, 2);
        grid->addWidget(e_glfx_qz[i], row, 3);
        grid->addWidget(b_glfx_qz[i], row, 4);
        connect(cb_glfx_zb[i], &QCheckBox::toggled, this,
                [this, i] { glfx_tick_changed(static_cast<int>(i)); });
        connect(b_glfx_zb[i], &QPushButton::clicked, this,
                [this, i] { b_glfx_zbClick(static_cast<int>(i)); });
        connect(b_glfx_qz[i], &QPushButton::clicked, this,
                [this, i] { b_glfx_qzClick(static_cast<int>(i)); });
    }
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 3);
    b_glfx_ok = button("确定", "b_glfx_ok");
    grid->addWidget(b_glfx_ok, 3, 5);
    connect(b_glfx_ok, &QPushButton::clicked, this, &Tf_moredb::b_glfx_okClick);
    // Every tick starts clear, so this chain leaves all edits and picker buttons disabled and only
    // the first tick enabled.
    for (int i = 0; i < 3; ++i)
        glfx_tick_changed(i);

    // The right-hand box works on the next-draw half of the table: it exports that half, picks one
    // of its columns and analyses the pick, with l_glfx_xq showing the picked heading.
    auto* next = new QGroupBox(QStringLiteral("下期系列的操作"));
    auto* next_layout = new QVBoxLayout(next);
    b_glfx_export = button("导出下期系列开奖数据", "b_glfx_export");
    b_glfx_xqsel = button("选择", "b_glfx_xqsel");
    b_glfx_xqpx = button("剖析", "b_glfx_xqpx");
    l_glfx_xq = new QLabel;
    l_glfx_xq->setObjectName(QStringLiteral("l_glfx_xq"));
    next_layout->addWidget(b_glfx_export);
    auto* pick = new QHBoxLayout;
    pick->addWidget(b_glfx_xqsel);
    pick->addWidget(b_glfx_xqpx);
    next_layout->addLayout(pick);
    next_layout->addWidget(l_glfx_xq);
    next_layout->addStretch(1);
    connect(b_glfx_export, &QPushButton::clicked, this, &Tf_moredb::b_glfx_exportClick);
    connect(b_glfx_xqsel, &QPushButton::clicked, this, &Tf_moredb::b_glfx_xqselClick);
    connect(b_glfx_xqpx, &QPushButton::clicked, this, &Tf_moredb::b_glfx_xqpxClick);

    auto* top = new QHBoxLayout;
    top->addWidget(conditions, 1);
    top->addWidget(next);
    l_glfx = new QLabel;
    l_glfx->setObjectName(QStringLiteral("l_glfx"));
    auto* hint = new QLabel(QStringLiteral("双击图表的某一列，进入详细分析"));
    hint->setStyleSheet(QStringLiteral("color: blue"));
    auto* status = new QHBoxLayout;
    status->addWidget(l_glfx);
    status->addStretch(1);
    status->addWidget(hint);
    auto* options = new QVBoxLayout;
    options->addLayout(top);
    options->addLayout(status);
    sg_glfx = make_draw_grid(glfx_model_);
    sg_glfx->setObjectName(QStringLiteral("sg_glfx"));
    // Only the column is passed on; the row that was clicked plays no part.
    connect(sg_glfx, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { sg_glfxDblClick(index.column()); });
    return page_with(options, sg_glfx);
}

// Enables row index's edits and buttons to follow its tick and passes the state down. Clearing
// tick i clears tick i+1, whose toggled signal runs this again, so clearing the first tick clears
// and disables every later one. b_glfx_okClick stops at the first clear tick and relies on this.
void Tf_moredb::glfx_tick_changed(int index) {
    const auto i = static_cast<std::size_t>(index);
    const bool on = cb_glfx_zb[i]->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{e_glfx_zb[i], b_glfx_zb[i], e_glfx_qz[i], b_glfx_qz[i]})
        w->setEnabled(on);
    if (i + 1 < cb_glfx_zb.size()) {
        // The ticked indicators are always the first ones.
        if (!on) cb_glfx_zb[i + 1]->setChecked(false);
        cb_glfx_zb[i + 1]->setEnabled(on);
    }
}

QWidget* Tf_moredb::make_xsxk_page() {
    auto* options = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    rb_xsxk_near = new QRadioButton(QStringLiteral("近"));
    rb_xsxk_near->setObjectName(QStringLiteral("rb_xsxk_near"));
    rb_xsxk_near->setChecked(true);
    rb_xsxk_range = new QRadioButton(QStringLiteral("自定义"));
    rb_xsxk_range->setObjectName(QStringLiteral("rb_xsxk_range"));
    group->addButton(rb_xsxk_near);
    group->addButton(rb_xsxk_range);
    // A fixed set of span lengths plus "所有", with 200 as the default; build_xsxk passes "所有" on as
    // 0.
    combo_xsxk_nearqs = list_of({}, "combo_xsxk_nearqs");
    for (const char* n : {"5", "10", "15", "20", "25", "30", "40", "50", "60", "70", "80", "90",
                          "100", "150", "200", "250", "300"})
        combo_xsxk_nearqs->addItem(QString::fromLatin1(n));
    combo_xsxk_nearqs->addItem(QStringLiteral("所有"));
    combo_xsxk_nearqs->setCurrentText(QStringLiteral("200"));
    // The issue lists start empty; fill_issue_lists fills them with signals blocked.
    cb_xsxk_from = list_of({}, "cb_xsxk_from");
    cb_xsxk_to = list_of({}, "cb_xsxk_to");
    // The thresholds run from 0 to 1000 and default to 8 for 相生 and 1 for 相克, the same as
    // PairCountModel's xs_ and xk_ defaults.
    cb_xsxk_xs = list_of(numbers(0, 1000, false), "cb_xsxk_xs", QStringLiteral("8"));
    cb_xsxk_xk = list_of(numbers(0, 1000, false), "cb_xsxk_xk", QStringLiteral("1"));
    b_xsxk_refresh = button("刷新", "b_xsxk_refresh");
    b_xsxk_filter = button("过滤条件", "b_xsxk_filter");
    options->addWidget(rb_xsxk_near);
    options->addWidget(combo_xsxk_nearqs);
    options->addWidget(new QLabel(QStringLiteral("期")));
    options->addSpacing(8);
    options->addWidget(rb_xsxk_range);
    options->addWidget(cb_xsxk_from);
    options->addWidget(new QLabel(QStringLiteral("至")));
    options->addWidget(cb_xsxk_to);
    options->addSpacing(8);
    options->addWidget(new QLabel(QStringLiteral("相生：次数大于")));
    options->addWidget(cb_xsxk_xs);
    options->addWidget(new QLabel(QStringLiteral("相克：次数小于")));
    options->addWidget(cb_xsxk_xk);
    options->addWidget(b_xsxk_refresh);
    options->addWidget(b_xsxk_filter);
    options->addStretch(1);
    // Each option rebuilds the matrix straight away; the defaults above were set before these
    // connects, so setting them triggered nothing.
    for (QComboBox* c : {combo_xsxk_nearqs, cb_xsxk_from, cb_xsxk_to, cb_xsxk_xs, cb_xsxk_xk})
        connect(c, &QComboBox::currentIndexChanged, this, &Tf_moredb::build_xsxk);
    // In this exclusive group of two buttons, rb_xsxk_near toggles on every switch, so one
    // connection rebuilds for a change in either direction.
    connect(rb_xsxk_near, &QRadioButton::toggled, this, &Tf_moredb::build_xsxk);
    connect(b_xsxk_refresh, &QPushButton::clicked, this, &Tf_moredb::build_xsxk);
    // The filter button only emits filter_conditions_requested; this page does no filtering of its
    // own.
    connect(b_xsxk_filter, &QPushButton::clicked, this, &Tf_moredb::filter_conditions_requested);

    sg_xsxk = make_draw_grid(xsxk_model_);
    sg_xsxk->setObjectName(QStringLiteral("sg_xsxk"));
    lb_xsxk_xs = new QListWidget;
    lb_xsxk_xs->setObjectName(QStringLiteral("lb_xsxk_xs"));
    lb_xsxk_xk = new QListWidget;
    lb_xsxk_xk->setObjectName(QStringLiteral("lb_xsxk_xk"));
    l_xsxk_xs = new QLabel(QStringLiteral("相生[0]"));
    l_xsxk_xs->setObjectName(QStringLiteral("l_xsxk_xs"));
    l_xsxk_xk = new QLabel(QStringLiteral("相克[0]"));
    l_xsxk_xk->setObjectName(QStringLiteral("l_xsxk_xk"));
    auto* lists = new QVBoxLayout;
    lists->addWidget(l_xsxk_xs);
    lists->addWidget(lb_xsxk_xs, 1);
    lists->addWidget(l_xsxk_xk);
    lists->addWidget(lb_xsxk_xk, 1);
    auto* side = boxed(lists);
    // The side lists of 相生 and 相克 pairs keep a fixed width of 170 pixels, and the matrix takes the
    // rest; their labels start at a count of zero.
    side->setFixedWidth(170);
    auto* body = new QHBoxLayout;
    body->addWidget(sg_xsxk, 1);
    body->addWidget(side);
    return page_with(options, boxed(body));
}

// ids pairs with names one for one, and rb_txfb keeps the buttons in the order of names.
QWidget* Tf_moredb::make_whfb_options() {
    auto* options = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    const char* const names[] = {"尾号",     "奇偶",     "质合",     "除三余数", "除四余数",
                                 "除五余数", "除六余数", "除七余数", "除八余数", "除九余数"};
    const char* const ids[] = {"rb_txfb_wh",   "rb_txfb_jo",   "rb_txfb_zh",   "rb_txfb_c3ys",
                               "rb_txfb_c4ys", "rb_txfb_c5ys", "rb_txfb_c6ys", "rb_txfb_c7ys",
                               "rb_txfb_c8ys", "rb_txfb_c9ys"};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        auto* rb = new QRadioButton(QString::fromUtf8(names[i]));
        rb->setObjectName(QString::fromLatin1(ids[i]));
        group->addButton(rb);
        rb_txfb.push_back(rb);
        options->addWidget(rb);
        // Only the newly checked button redraws, so switching buttons calls draw_chart(whfb) once.
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on) draw_chart(whfb);
        });
    }
    // Checking the first button runs the connection above, so draw_chart(whfb) is called during
    // construction.
    rb_txfb.front()->setChecked(true);
    b_whfb_refresh = button("刷新", "b_whfb_refresh");
    options->addWidget(b_whfb_refresh);
    options->addStretch(1);
    connect(b_whfb_refresh, &QPushButton::clicked, this, [this] { draw_chart(whfb); });
    return boxed(options);
}

QWidget* Tf_moredb::make_extend_options() {
    auto* options = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    rb_extend_gs = new QRadioButton(QStringLiteral("个数图"));
    rb_extend_gs->setObjectName(QStringLiteral("rb_extend_gs"));
    rb_extend_fq = new QRadioButton(QStringLiteral("分区出号个数"));
    rb_extend_fq->setObjectName(QStringLiteral("rb_extend_fq"));
    rb_extend_hz = new QRadioButton(QStringLiteral("和值分布"));
    rb_extend_hz->setObjectName(QStringLiteral("rb_extend_hz"));
    rb_extend_gs->setChecked(true);
    // Offers zone counts from 2 to 11 with 3 as the default; changing it redraws the extend chart
    // even when "分区出号个数" is not checked.
    cb_extend_fq = list_of(numbers(2, 11, false), "cb_extend_fq", QStringLiteral("3"));
    b_extend_refresh = button("刷新", "b_extend_refresh");
    for (QRadioButton* rb : {rb_extend_gs, rb_extend_fq, rb_extend_hz}) {
        group->addButton(rb);
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on) draw_chart(extend);
        });
    }
    options->addWidget(rb_extend_gs);
    options->addWidget(rb_extend_fq);
    options->addWidget(cb_extend_fq);
    options->addWidget(new QLabel(QStringLiteral("分区")));
    options->addWidget(rb_extend_hz);
    options->addWidget(b_extend_refresh);
    options->addStretch(1);
    connect(cb_extend_fq, &QComboBox::currentIndexChanged, this, [this] { draw_chart(extend); });
    connect(b_extend_refresh, &QPushButton::clicked, this, [this] { draw_chart(extend); });
    return boxed(options);
}

QWidget* Tf_moredb::make_tyzsd_options() {
    auto* options = new QHBoxLayout;
    cb_tyzsd_style = list_of({}, "cb_tyzsd_style");
    cb_tyzsd_style->setMinimumWidth(110);
    e_tyzsd_qm = new QLineEdit;
    e_tyzsd_qm->setObjectName(QStringLiteral("e_tyzsd_qm"));
    // The name field is read-only, so the user cannot type into it.
    e_tyzsd_qm->setReadOnly(true);
    cb_tyzsd_jz_c = list_of(numbers(1, 10, false), "cb_tyzsd_jz_c");
    cb_tyzsd_jz_r = list_of(numbers(1, 10, false), "cb_tyzsd_jz_r");
    cb_tyzsd_wh = new QCheckBox(QStringLiteral("尾号分析"));
    cb_tyzsd_wh->setObjectName(QStringLiteral("cb_tyzsd_wh"));
    b_tyzsd_modify = button("修改", "b_tyzsd_modify");
    b_tyzsd_saveas = button("另存为", "b_tyzsd_saveas");
    b_tyzsd_load = button("载入", "b_tyzsd_load");
    options->addWidget(new QLabel(QStringLiteral("样式：")));
    options->addWidget(cb_tyzsd_style);
    options->addWidget(new QLabel(QStringLiteral("名称：")));
    options->addWidget(e_tyzsd_qm);
    options->addWidget(new QLabel(QStringLiteral("列数：")));
    options->addWidget(cb_tyzsd_jz_c);
    options->addWidget(new QLabel(QStringLiteral("行数：")));
    options->addWidget(cb_tyzsd_jz_r);
    options->addWidget(cb_tyzsd_wh);
    options->addWidget(b_tyzsd_modify);
    options->addWidget(b_tyzsd_saveas);
    options->addWidget(b_tyzsd_load);
    options->addStretch(1);
    // activated fires only when the user chooses an item, not when code changes the current item,
    // so filling the list does not call tyzsd_style_chosen.
    connect(cb_tyzsd_style, &QComboBox::activated, this, &Tf_moredb::tyzsd_style_chosen);
    // Only the tail tick redraws straight away; the column and row lists have no connection here.
    connect(cb_tyzsd_wh, &QCheckBox::toggled, this, [this] { draw_chart(tyzsd); });
    connect(b_tyzsd_modify, &QPushButton::clicked, this, &Tf_moredb::b_tyzsd_modifyClick);
    connect(b_tyzsd_saveas, &QPushButton::clicked, this, &Tf_moredb::b_tyzsd_saveasClick);
    connect(b_tyzsd_load, &QPushButton::clicked, this, &Tf_moredb::b_tyzsd_loadClick);
    return boxed(options);
}

}  // namespace duzuvad::gui
