/*
 * Shows a page of past draws, each laid out as a matrix following the current order, with hit
 * cells marked by a red disc and rows or columns without a hit repainted with another ball,
 * followed by a selection matrix whose cells the user toggles. Every change of order goes through
 * set_order, which stores order_, selects the cb_sort entry, fills the read-only size and name
 * fields and refreshes. first_ is the 1-based history position of the first matrix; refresh
 * anchors it at the end while placed_ is false, then clamps it so the last page still ends with
 * the selection matrix. quiet_ counts programmatic radio changes so size_chosen and show_changed
 * ignore them. The three filter tabs turn chosen lines or line counts into exports or analysis
 * series through the window's hooks.
 */
#include "gui/views/matrix_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

#include "engine/data/draw_record.h"
#include "engine/workspace.h"
#include "gui/views/matrix_dialogs.h"
#include "gui/views/trend_analysis_window.h"
#include "gui/widgets/ball_drawer.h"
#include "gui/widgets/image_canvas.h"

namespace duzuvad::gui {
namespace {

// Fills the whole image before every draw.
const QColor kBackground(165, 97, 201);
constexpr int kBallMode = 3;
// kNormalBall is drawn under every cell; kEmptyLineBall repaints the cells of rows and columns
// with no hit.
constexpr int kNormalBall = 4;
constexpr int kEmptyLineBall = 0;
// kCustomOrder is appended as the last cb_sort item by read_order_list; kRandomOrder names orders
// made by b_hns_randomClick.
constexpr const char* kCustomOrder = "自定义行列式";
constexpr const char* kRandomOrder = "随机行列式";

QString text_of(const std::string& s) {
    return QString::fromStdString(s);
}

// Paths go through UTF-16 so that Chinese folder and file names work everywhere.
std::filesystem::path path_of(const QString& s) {
    return std::filesystem::path(s.toStdU16String());
}

// File dialogs open in the application folder, passed through UTF-16 like path_of.
QString app_folder(const AppContext& ctx) {
    return QString::fromStdU16String(ctx.ws.app_dir.u16string());
}

// The chosen name with ".jz" unless it already ends so.
std::filesystem::path jz_path(const QString& chosen) {
    return path_of(QString::fromStdString(jz_file_name(chosen.toStdString())));
}

// The items are the numbers from … to as text; callers read the value back with
// currentText().toInt().
QComboBox* number_list(const QString& name, int from, int to, int current) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    for (int i = from; i <= to; ++i)
        box->addItem(QString::number(i));
    box->setCurrentText(QString::number(current));
    return box;
}

QLineEdit* small_edit(const QString& name, int width, bool read_only = false) {
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setFixedWidth(width);
    e->setReadOnly(read_only);
    return e;
}

QPushButton* button(const QString& name, const QString& text) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    return b;
}

// Exactly three entries, named by kind_name(0 … 2); the selected index is later passed back as the
// kind to empty_lines_code or line_pattern_code.
QComboBox* kind_list(const QString& name, std::string (*kind_name)(int)) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    for (int k = 0; k < 3; ++k)
        box->addItem(text_of(kind_name(k)));
    return box;
}

}  // namespace

// random_ is seeded once from std::random_device and used by b_hns_randomClick; the event filter
// routes the canvas's resizes and clicks to eventFilter.
MatrixPage::MatrixPage(Tf_fxd& window) : TrendPage(window), random_(std::random_device{}()) {
    i_hns = new ImageCanvas;
    i_hns->setObjectName(QStringLiteral("i_hns"));
    // The Ignored policy lets the canvas take whatever space the layout gives; draw resizes the
    // image to match.
    i_hns->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    i_hns->setMinimumSize(400, 300);
    i_hns->installEventFilter(this);

    auto* left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(i_hns, 1);
    // Hidden until the shown numbers are other than the main ones (show_changed).
    l_hns_note = new QLabel(text_of(kNotMainNumbersMessage));
    l_hns_note->setObjectName(QStringLiteral("l_hns_note"));
    l_hns_note->setWordWrap(true);
    l_hns_note->setStyleSheet(QStringLiteral("color: red"));
    l_hns_note->hide();
    left->addWidget(l_hns_note);
    left->addWidget(build_filter_pages());

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(left, 1);
    layout->addWidget(build_controls());

    // The order list must exist before use_regular, because set_order selects cb_sort index 0.
    read_order_list();
    // With quiet_ raised, checking rb_66 and rb_xs_zh does not run size_chosen or show_changed;
    // the single use_regular below then sets the 6 × 6 order once.
    ++quiet_;
    rb_66->setChecked(true);
    rb_xs_zh->setChecked(true);
    --quiet_;
    use_regular(6, 6);
}

QWidget* MatrixPage::build_controls() {
    auto* box = new QGroupBox(QStringLiteral("行列式操作"));
    box->setObjectName(QStringLiteral("gb_hns"));
    box->setFixedWidth(290);
    auto* v = new QVBoxLayout(box);
    v->setSpacing(4);

    // Size: "R X C" is R rows by C columns.
    auto* sizes = new QGridLayout;
    // The group keeps the eight size buttons exclusive; one lambda serves them all because
    // size_chosen looks up whichever button is checked.
    auto* size_group = new QButtonGroup(box);
    const auto size_button = [&](QRadioButton*& rb, const char* name, const QString& text, int row,
                                 int col) {
        rb = new QRadioButton(text);
        rb->setObjectName(QString::fromLatin1(name));
        size_group->addButton(rb);
        sizes->addWidget(rb, row, col);
    };
    size_button(rb_66, "rb_66", QStringLiteral("6 X 6"), 0, 0);
    size_button(rb_75, "rb_75", QStringLiteral("7 X 5"), 0, 1);
    size_button(rb_57, "rb_57", QStringLiteral("5 X 7"), 0, 2);
    size_button(rb_49, "rb_49", QStringLiteral("4 X 9"), 1, 0);
    size_button(rb_94, "rb_94", QStringLiteral("9 X 4"), 1, 1);
    size_button(rb_312, "rb_312", QStringLiteral("3X12"), 1, 2);
    size_button(rb_123, "rb_123", QStringLiteral("12X3"), 2, 0);
    v->addLayout(sizes);
    auto* custom = new QHBoxLayout;
    rb_selfsize = new QRadioButton(QStringLiteral("自定义"));
    rb_selfsize->setObjectName(QStringLiteral("rb_selfsize"));
    size_group->addButton(rb_selfsize);
    // Custom sizes range over 1 … kMaxMatrixSide and start at 3 columns by 4 rows.
    cb_selfsize_col = number_list(QStringLiteral("cb_selfsize_col"), 1, kMaxMatrixSide, 3);
    cb_selfsize_row = number_list(QStringLiteral("cb_selfsize_row"), 1, kMaxMatrixSide, 4);
    custom->addWidget(rb_selfsize);
    custom->addWidget(cb_selfsize_col);
    custom->addWidget(new QLabel(QStringLiteral("列")));
    custom->addWidget(cb_selfsize_row);
    custom->addWidget(new QLabel(QStringLiteral("行")));
    custom->addStretch(1);
    v->addLayout(custom);
    // toggled fires for the button turned off as well as the one turned on; the on test keeps
    // size_chosen to one call per change.
    for (QAbstractButton* b : size_group->buttons())
        connect(b, &QAbstractButton::toggled, this, [this](bool on) {
            if (on) size_chosen();
        });
    // A custom list only applies when the custom button is checked; otherwise it just keeps the
    // value for later.
    connect(cb_selfsize_col, &QComboBox::currentIndexChanged, this, [this] {
        if (rb_selfsize->isChecked()) size_chosen();
    });
    connect(cb_selfsize_row, &QComboBox::currentIndexChanged, this, [this] {
        if (rb_selfsize->isChecked()) size_chosen();
    });

    auto* fields = new QHBoxLayout;
    // Read-only: show_order_fields writes order_'s columns, rows and name here.
    e_hns_c = small_edit(QStringLiteral("e_hns_c"), 32, true);
    e_hns_r = small_edit(QStringLiteral("e_hns_r"), 32, true);
    e_hns_qm = new QLineEdit;
    e_hns_qm->setObjectName(QStringLiteral("e_hns_qm"));
    e_hns_qm->setReadOnly(true);
    fields->addWidget(new QLabel(QStringLiteral("列")));
    fields->addWidget(e_hns_c);
    fields->addWidget(new QLabel(QStringLiteral("行")));
    fields->addWidget(e_hns_r);
    fields->addWidget(e_hns_qm, 1);
    v->addLayout(fields);

    auto* tails = new QHBoxLayout;
    cb_hns_wh = new QCheckBox(QStringLiteral("尾号"));
    cb_hns_wh->setObjectName(QStringLiteral("cb_hns_wh"));
    // Checked by default and shown only in tail mode (tails_toggled); its state goes to tail
    // exports and filter1_helper.
    cb_onlyone = new QCheckBox(QStringLiteral("相同尾数仅计算一次"));
    cb_onlyone->setObjectName(QStringLiteral("cb_onlyone"));
    cb_onlyone->setChecked(true);
    cb_onlyone->hide();
    tails->addWidget(cb_hns_wh);
    tails->addWidget(cb_onlyone);
    tails->addStretch(1);
    v->addLayout(tails);
    connect(cb_hns_wh, &QCheckBox::toggled, this, &MatrixPage::tails_toggled);

    auto* shows = new QHBoxLayout;
    auto* show_group = new QButtonGroup(box);
    rb_xs_zh = new QRadioButton(QStringLiteral("主号"));
    rb_xs_zh->setObjectName(QStringLiteral("rb_xs_zh"));
    rb_xs_fh = new QRadioButton(QStringLiteral("副号"));
    rb_xs_fh->setObjectName(QStringLiteral("rb_xs_fh"));
    rb_xs_zfh = new QRadioButton(QStringLiteral("主副号"));
    rb_xs_zfh->setObjectName(QStringLiteral("rb_xs_zfh"));
    // Same on test as the size buttons, so show_changed runs once per change.
    for (QRadioButton* rb : {rb_xs_zh, rb_xs_fh, rb_xs_zfh}) {
        show_group->addButton(rb);
        shows->addWidget(rb);
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on) show_changed();
        });
    }
    v->addLayout(shows);

    auto* counts = new QGridLayout;
    // By default 14 matrices a page in rows of 7, so two rows of matrices.
    cb_hns_showqs = number_list(QStringLiteral("cb_hns_showqs"), 1, 60, 14);
    cb_hns_x_count = number_list(QStringLiteral("cb_hns_x_count"), 1, 12, 7);
    counts->addWidget(new QLabel(QStringLiteral("每页行列个数")), 0, 0);
    counts->addWidget(cb_hns_showqs, 0, 1);
    counts->addWidget(new QLabel(QStringLiteral("每排行列个数")), 1, 0);
    counts->addWidget(cb_hns_x_count, 1, 1);
    v->addLayout(counts);
    // Another page size starts again from the end.
    connect(cb_hns_showqs, &QComboBox::currentIndexChanged, this, [this] {
        placed_ = false;
        refresh();
    });
    // A new row length keeps first_, so the same draws are redrawn in a new arrangement.
    connect(cb_hns_x_count, &QComboBox::currentIndexChanged, this, [this] { refresh(); });

    auto* go = new QHBoxLayout;
    e_hnsqs = new QLineEdit;
    e_hnsqs->setObjectName(QStringLiteral("e_hnsqs"));
    b_hns_go = button(QStringLiteral("b_hns_go"), QStringLiteral("跳转"));
    go->addWidget(e_hnsqs, 1);
    go->addWidget(b_hns_go);
    v->addLayout(go);
    auto* moves = new QGridLayout;
    b_hns_prevpage = button(QStringLiteral("b_hns_prevpage"), QStringLiteral("上一页"));
    b_hns_nextpage = button(QStringLiteral("b_hns_nextpage"), QStringLiteral("下一页"));
    b_hns_prev = button(QStringLiteral("b_hns_prev"), QStringLiteral("上一条"));
    b_hns_next = button(QStringLiteral("b_hns_next"), QStringLiteral("下一条"));
    moves->addWidget(b_hns_prevpage, 0, 0);
    moves->addWidget(b_hns_nextpage, 0, 1);
    moves->addWidget(b_hns_prev, 1, 0);
    moves->addWidget(b_hns_next, 1, 1);
    v->addLayout(moves);
    connect(b_hns_go, &QPushButton::clicked, this, &MatrixPage::b_hns_goClick);
    // Page moves step by the per-page count; move_by does not bound first_, refresh clamps it.
    connect(b_hns_prevpage, &QPushButton::clicked, this,
            [this] { move_by(-cb_hns_showqs->currentText().toInt()); });
    connect(b_hns_nextpage, &QPushButton::clicked, this,
            [this] { move_by(cb_hns_showqs->currentText().toInt()); });
    connect(b_hns_prev, &QPushButton::clicked, this, [this] { move_by(-1); });
    connect(b_hns_next, &QPushButton::clicked, this, [this] { move_by(1); });

    cb_sort = new QComboBox;
    cb_sort->setObjectName(QStringLiteral("cb_sort"));
    v->addWidget(cb_sort);
    // activated fires only on a user choice, so set_order's own index changes never reload an
    // order.
    connect(cb_sort, &QComboBox::activated, this, &MatrixPage::cb_sortChange);

    auto* actions = new QGridLayout;
    b_hns_random = button(QStringLiteral("b_hns_random"), QStringLiteral("产生随机顺序  "));
    b_hns_set = button(QStringLiteral("b_hns_set"), QStringLiteral("设置行列式"));
    b_hns_save = button(QStringLiteral("b_hns_save"), QStringLiteral("保存行列式"));
    b_hns_load = button(QStringLiteral("b_hns_load"), QStringLiteral("载入行列式"));
    b_hns_design = button(QStringLiteral("b_hns_design"), QStringLiteral("设计行列式"));
    actions->addWidget(b_hns_random, 0, 0);
    actions->addWidget(b_hns_set, 0, 1);
    actions->addWidget(b_hns_save, 1, 0);
    actions->addWidget(b_hns_load, 1, 1);
    actions->addWidget(b_hns_design, 2, 0);
    v->addLayout(actions);
    v->addStretch(1);
    connect(b_hns_random, &QPushButton::clicked, this, &MatrixPage::b_hns_randomClick);
    connect(b_hns_set, &QPushButton::clicked, this, &MatrixPage::b_hns_setClick);
    connect(b_hns_save, &QPushButton::clicked, this, &MatrixPage::b_hns_saveClick);
    connect(b_hns_load, &QPushButton::clicked, this, &MatrixPage::b_hns_loadClick);
    connect(b_hns_design, &QPushButton::clicked, this, &MatrixPage::b_hns_designClick);
    return box;
}

QWidget* MatrixPage::build_filter_pages() {
    pc_hns_filter = new QTabWidget;
    pc_hns_filter->setObjectName(QStringLiteral("pc_hns_filter"));
    // A fixed vertical size leaves the remaining height to the canvas.
    pc_hns_filter->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    // "行列式出号个数过滤设置"
    auto* counts = new QWidget;
    auto* g1 = new QGridLayout(counts);
    g1->setVerticalSpacing(2);
    const char* const row_names[kMatrixExportLines] = {"一", "二", "三", "四", "五",  "六",
                                                       "七", "八", "九", "十", "十一"};
    auto* rows = new QHBoxLayout;
    auto* cols = new QHBoxLayout;
    rows->addWidget(new QLabel(QStringLiteral("行：")));
    cols->addWidget(new QLabel(QStringLiteral("列：")));
    for (int i = 0; i < kMatrixExportLines; ++i) {
        auto* r = new QCheckBox(QString::fromUtf8(row_names[i]));
        // Checkbox i is line i + 1; line_pick reads them in this order to build 1-based row and
        // column numbers.
        r->setObjectName(QStringLiteral("cb_r%1").arg(i + 1));
        auto* c = new QCheckBox(QString::number(i + 1));
        c->setObjectName(QStringLiteral("cb_c%1").arg(i + 1));
        cb_r[static_cast<std::size_t>(i)] = r;
        cb_c[static_cast<std::size_t>(i)] = c;
        rows->addWidget(r);
        cols->addWidget(c);
    }
    rows->addStretch(1);
    cols->addStretch(1);
    auto* run1 = new QHBoxLayout;
    e_chgs = small_edit(QStringLiteral("e_chgs"), 120);
    cb_hns_rc = new QCheckBox(QStringLiteral("容错"));
    cb_hns_rc->setObjectName(QStringLiteral("cb_hns_rc"));
    b_dcfilter = button(QStringLiteral("b_dcfilter"), QStringLiteral("导出到过滤系统"));
    b_hns_filter1_zs = button(QStringLiteral("b_hns_filter1_zs"), QStringLiteral("过滤助手"));
    run1->addWidget(new QLabel(QStringLiteral("出号个数：")));
    run1->addWidget(e_chgs);
    run1->addWidget(cb_hns_rc);
    run1->addStretch(1);
    run1->addWidget(b_hns_filter1_zs);
    run1->addWidget(b_dcfilter);
    g1->addLayout(rows, 0, 0);
    g1->addLayout(cols, 1, 0);
    g1->addLayout(run1, 2, 0);
    pc_hns_filter->addTab(counts, QStringLiteral("行列式出号个数过滤设置"));

    // Makes the column and row edits of a tab; filter_page_shown fills them with order_'s size.
    const auto line_edits = [](QHBoxLayout* row, QLineEdit*& c, QLineEdit*& r, const char* c_name,
                               const char* r_name) {
        c = small_edit(QString::fromLatin1(c_name), 40);
        r = small_edit(QString::fromLatin1(r_name), 40);
        row->addWidget(new QLabel(QStringLiteral("列：")));
        row->addWidget(c);
        row->addWidget(new QLabel(QStringLiteral("行：")));
        row->addWidget(r);
    };

    // "空行空列过滤设置"
    auto* empty = new QWidget;
    auto* v2 = new QVBoxLayout(empty);
    auto* row2 = new QHBoxLayout;
    line_edits(row2, e_hns_filter2_n, e_hns_filter2_h, "e_hns_filter2_n", "e_hns_filter2_h");
    cb_hns_filter2_kind = kind_list(QStringLiteral("cb_hns_filter2_kind"), &empty_lines_name);
    row2->addWidget(cb_hns_filter2_kind);
    row2->addStretch(1);
    auto* run2 = new QHBoxLayout;
    e_hns_filter2 = small_edit(QStringLiteral("e_hns_filter2"), 120);
    cb_hns_filter2_rc = new QCheckBox(QStringLiteral("容错"));
    cb_hns_filter2_rc->setObjectName(QStringLiteral("cb_hns_filter2_rc"));
    b_hns_filter2_dc = button(QStringLiteral("b_hns_filter2_dc"), QStringLiteral("导出到过滤系统"));
    b_hns_filter2_zs = button(QStringLiteral("b_hns_filter2_zs"), QStringLiteral("过滤助手"));
    run2->addWidget(new QLabel(QStringLiteral("个数：")));
    run2->addWidget(e_hns_filter2);
    run2->addWidget(cb_hns_filter2_rc);
    run2->addStretch(1);
    run2->addWidget(b_hns_filter2_zs);
    run2->addWidget(b_hns_filter2_dc);
    v2->addLayout(row2);
    v2->addLayout(run2);
    pc_hns_filter->addTab(empty, QStringLiteral("空行空列过滤设置"));

    // "行列形态过滤设置"
    auto* pattern = new QWidget;
    auto* v3 = new QVBoxLayout(pattern);
    auto* row3 = new QHBoxLayout;
    line_edits(row3, e_hns_filter3_n, e_hns_filter3_h, "e_hns_filter3_n", "e_hns_filter3_h");
    cb_hns_filter3_kind = kind_list(QStringLiteral("cb_hns_filter3_kind"), &line_pattern_name);
    row3->addWidget(cb_hns_filter3_kind);
    row3->addStretch(1);
    auto* run3 = new QHBoxLayout;
    b_hns_filter3_tofilter =
        button(QStringLiteral("b_hns_filter3_tofilter"), QStringLiteral("转至过滤设置"));
    b_hns_filter3_zs = button(QStringLiteral("b_hns_filter3_zs"), QStringLiteral("过滤助手"));
    run3->addStretch(1);
    run3->addWidget(b_hns_filter3_zs);
    run3->addWidget(b_hns_filter3_tofilter);
    v3->addLayout(row3);
    v3->addLayout(run3);
    pc_hns_filter->addTab(pattern, QStringLiteral("行列形态过滤设置"));

    connect(b_dcfilter, &QPushButton::clicked, this, &MatrixPage::b_dcfilterClick);
    connect(b_hns_filter2_dc, &QPushButton::clicked, this, &MatrixPage::b_hns_filter2_dcClick);
    connect(b_hns_filter3_tofilter, &QPushButton::clicked, this,
            &MatrixPage::b_hns_filter3_tofilterClick);
    connect(b_hns_filter1_zs, &QPushButton::clicked, this, &MatrixPage::filter1_helper);
    connect(b_hns_filter2_zs, &QPushButton::clicked, this, &MatrixPage::filter2_helper);
    connect(b_hns_filter3_zs, &QPushButton::clicked, this, &MatrixPage::filter3_helper);
    // Each tab switch refills the line edits from the current order, overwriting anything typed.
    connect(pc_hns_filter, &QTabWidget::currentChanged, this, &MatrixPage::filter_page_shown);
    return pc_hns_filter;
}

// Positions in the view run from 1 to count; record_at(pos)[0] is the issue number.
DrawView MatrixPage::history() const {
    return w_.ctx.ws.s_dm.view();
}

MatrixShow MatrixPage::show() const {
    if (rb_xs_fh->isChecked()) return MatrixShow::special;
    if (rb_xs_zfh->isChecked()) return MatrixShow::both;
    return MatrixShow::main;
}

void MatrixPage::say(const std::string& text) {
    w_.ctx.prompter.message(text_of(text));
}

// Orders -------------------------------------------------------------------------------------

void MatrixPage::read_order_list() {
    // A read error is said, but the list is still built from whatever order_names_ holds. Item 0
    // stands for the regular order (cb_sortChange), and the custom item always comes last.
    const std::string error =
        read_order_names(w_.ctx.ws.data_path("save/hnssort.txt"), order_names_);
    if (!error.empty()) say(error);
    // Blocks cb_sort's signals while it is cleared and refilled.
    const QSignalBlocker quiet(cb_sort);
    cb_sort->clear();
    for (const std::string& name : order_names_)
        cb_sort->addItem(text_of(name));
    cb_sort->addItem(QString::fromUtf8(kCustomOrder));
}

// The order is stored first so show_order_fields and refresh already see it.
void MatrixPage::set_order(const MatrixOrder& order, int list_index) {
    order_ = order;
    {
        // By place: a built-in order may be named like the last item.
        const QSignalBlocker quiet(cb_sort);
        // A negative index selects the last item, the custom one.
        cb_sort->setCurrentIndex(list_index < 0 ? cb_sort->count() - 1 : list_index);
    }
    show_order_fields();
    refresh();
}

void MatrixPage::use_regular(int cols, int rows) {
    // An invalid size is said and leaves order_ as it was.
    if (const std::string why = check_matrix_size(cols, rows); !why.empty()) {
        say(why);
        return;
    }
    // Regular orders always select list item 0.
    set_order(regular_order(cols, rows, tails_), 0);
}

void MatrixPage::show_order_fields() {
    e_hns_c->setText(QString::number(order_.cols));
    e_hns_r->setText(QString::number(order_.rows));
    e_hns_qm->setText(text_of(order_.name));
    // Puts the cursor at the start so a long name shows its beginning.
    e_hns_qm->setCursorPosition(0);
    // Keeps the filter tabs' line edits in step with the new size.
    filter_page_shown();
}

void MatrixPage::size_chosen() {
    // Ignores programmatic radio changes made under quiet_.
    if (quiet_ > 0) return;
    // "R X C": R rows of C columns.
    const std::pair<QRadioButton*, std::pair<int, int>> sizes[] = {
        {rb_66, {6, 6}}, {rb_75, {5, 7}},   {rb_57, {7, 5}},  {rb_49, {9, 4}},
        {rb_94, {4, 9}}, {rb_312, {12, 3}}, {rb_123, {3, 12}}};
    // For example rb_75, shown as "7 X 5", calls use_regular(5, 7): five columns, seven rows.
    for (const auto& [rb, size] : sizes)
        if (rb->isChecked()) {
            use_regular(size.first, size.second);
            return;
        }
    if (rb_selfsize->isChecked())
        use_regular(cb_selfsize_col->currentText().toInt(), cb_selfsize_row->currentText().toInt());
}

// tails_ is set before use_regular so regular_order builds a tail order. Under quiet_, the
// programmatic button and list changes do not each build an order from a half-set size; one
// explicit call then gives 2 columns by 5 rows in tail mode and 6 × 6 otherwise.
void MatrixPage::tails_toggled(bool on) {
    tails_ = on;
    cb_onlyone->setVisible(on);
    ++quiet_;
    if (on) {
        cb_selfsize_col->setCurrentText(QStringLiteral("2"));
        cb_selfsize_row->setCurrentText(QStringLiteral("5"));
        rb_selfsize->setChecked(true);
    } else {
        rb_66->setChecked(true);
    }
    --quiet_;
    if (on)
        use_regular(2, 5);
    else
        use_regular(6, 6);
}

void MatrixPage::show_changed() {
    if (quiet_ > 0) return;
    // The note is shown for special and for main-and-special numbers.
    l_hns_note->setVisible(show() != MatrixShow::main);
    refresh();
}

// Column counts go to the "列：" edits and row counts to the "行：" edits of both tabs.
void MatrixPage::filter_page_shown() {
    for (QLineEdit* e : {e_hns_filter2_n, e_hns_filter3_n})
        e->setText(QString::number(order_.cols));
    for (QLineEdit* e : {e_hns_filter2_h, e_hns_filter3_h})
        e->setText(QString::number(order_.rows));
}

void MatrixPage::cb_sortChange(int index) {
    // Index 0, and -1 for no selection, rebuild the regular order at the current size.
    if (index <= 0) {
        set_order(regular_order(order_.cols, order_.rows, tails_), 0);
        return;
    }
    if (index > kBuiltInOrders) return;  // "自定义行列式" is what is shown already
    // Indices 1 … kBuiltInOrders name a built-in slot file under the data folder.
    const std::filesystem::path file = w_.ctx.ws.data_path(built_in_order_file(index));
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;  // an empty slot changes nothing
    MatrixOrder loaded;
    // A file that fails to read is said and leaves order_ as it was.
    if (const std::string error = read_jz(file, loaded); !error.empty()) {
        say(error);
        return;
    }
    set_order(loaded, index);
}

void MatrixPage::b_hns_randomClick() {
    // The generator gets n and draws uniformly in 0 … n - 1; the max keeps the range valid when n
    // ≤ 0, giving 0.
    MatrixOrder o = random_order(order_.cols, order_.rows, tails_, [this](int n) {
        return std::uniform_int_distribution<int>(0, std::max(0, n - 1))(random_);
    });
    o.name = kRandomOrder;
    set_order(o, kCustomSlot);
}

// Two dialogs in turn: first the cells of the order, then where it goes. jzset_hook and
// hns_save_hook, when set, get each dialog before it runs.
void MatrixPage::b_hns_setClick() {
    Tf_jzset design(this);
    if (jzset_hook) jzset_hook(design);
    if (design.exec() != QDialog::Accepted) return;
    const MatrixOrder designed = design.order();

    std::vector<std::string> built_in;
    // Entry 0 is the regular order, so built-in names start at entry 1 and stop at kBuiltInOrders
    // or at the end of the list.
    for (std::size_t k = 1; k < order_names_.size() && k <= kBuiltInOrders; ++k)
        built_in.push_back(order_names_[k]);
    Tf_hns_save where(built_in, this);
    if (hns_save_hook) hns_save_hook(where);
    if (where.exec() != QDialog::Accepted) return;
    switch (where.choice()) {
        case Tf_hns_save::Choice::built_in: {
            const int slot = where.slot();
            const std::string error =
                write_jz(w_.ctx.ws.data_path(built_in_order_file(slot)), designed);
            if (!error.empty()) {
                say(error);
                return;
            }
            // The list grows so the slot index exists before its name is set.
            if (order_names_.size() <= static_cast<std::size_t>(slot))
                order_names_.resize(static_cast<std::size_t>(slot) + 1);
            order_names_[static_cast<std::size_t>(slot)] = designed.name;
            // A failure to write the name list is said but does not stop the change; the order
            // file is already written.
            if (const std::string e =
                    write_order_names(w_.ctx.ws.data_path("save/hnssort.txt"), order_names_);
                !e.empty())
                say(e);
            cb_sort->setItemText(slot, text_of(designed.name));
            break;
        }
        case Tf_hns_save::Choice::save_as: {
            const QString chosen = w_.ctx.prompter.save_file({QStringLiteral("保存矩阵文件"),
                                                              QStringLiteral("矩阵文件(*.jz)|*.jz"),
                                                              app_folder(w_.ctx),
                                                              {}});
            // A cancelled file dialog returns before set_order, so the designed order is not
            // applied; choosing not to save still applies it.
            if (chosen.isEmpty()) return;
            const std::string error = write_jz(jz_path(chosen), designed);
            if (!error.empty()) {
                say(error);
                return;
            }
            break;
        }
        case Tf_hns_save::Choice::none:
            break;
    }
    // Every choice that gets here shows the designed order as the custom one.
    set_order(designed, kCustomSlot);
}

// Saves order_ as it stands; a write error is said.
void MatrixPage::b_hns_saveClick() {
    const QString chosen = w_.ctx.prompter.save_file({QStringLiteral("保存矩阵文件"),
                                                      QStringLiteral("矩阵文件(*.jz)|*.jz"),
                                                      app_folder(w_.ctx),
                                                      {}});
    if (chosen.isEmpty()) return;
    if (const std::string error = write_jz(jz_path(chosen), order_); !error.empty()) say(error);
}

void MatrixPage::b_hns_loadClick() {
    const QString chosen = w_.ctx.prompter.open_file({QStringLiteral("载入矩阵文件"),
                                                      QStringLiteral("矩阵文件(*.jz)|*.jz"),
                                                      app_folder(w_.ctx),
                                                      {}});
    // A cancelled dialog changes nothing; a read error is said and keeps order_.
    if (chosen.isEmpty()) return;
    MatrixOrder loaded;
    if (const std::string error = read_jz(path_of(chosen), loaded); !error.empty()) {
        say(error);
        return;
    }
    set_order(loaded, kCustomSlot);
}

void MatrixPage::b_hns_designClick() {
    Tf_selfhns design(w_.ctx, this);
    if (selfhns_hook) selfhns_hook(design);
    // Only an accepted dialog changes the order; order() names it "自定义行列式".
    if (design.exec() != QDialog::Accepted) return;
    set_order(design.order(), kCustomSlot);
}

// Navigation ---------------------------------------------------------------------------------

void MatrixPage::place_at_end() {
    // The page ends with the last draw and the selection matrix.
    const int per_page = cb_hns_showqs->currentText().toInt();
    // With 100 draws and 14 a page, first_ = 100 - 12 = 88: positions 88 … 100 are 13 draws, and
    // the 14th place, position 101, is the selection matrix.
    first_ = history().count - (per_page - 2);
    placed_ = true;
    clamp_first();
}

void MatrixPage::clamp_first() {
    const int per_page = cb_hns_showqs->currentText().toInt();
    // The same end position as place_at_end; the max keeps it at 1 for short histories, e.g. 5
    // draws and 14 a page give max(1, -7) = 1.
    const int last_first = std::max(1, history().count - per_page + 2);
    first_ = std::clamp(first_, 1, last_first);
}

// first_ may leave the range here; refresh clamps it before drawing.
void MatrixPage::move_by(int step) {
    first_ += step;
    refresh();
}

void MatrixPage::b_hns_goClick() {
    // An empty entry gets a prompt and moves nothing.
    if (e_hnsqs->text().trimmed().isEmpty())
        return w_.ctx.prompter.message(QStringLiteral("请输入要跳转的期号"));
    bool ok = false;
    const int issue = e_hnsqs->text().trimmed().toInt(&ok);
    const DrawView h = history();
    // Searches positions 1 … count for the first record with that issue; text that is not a number
    // skips the search and reaches the not-found message.
    for (int pos = 1; ok && pos <= h.count; ++pos)
        if (h.record_at(pos)[0] == issue) {
            // refresh clamps this, so a jump to one of the last draws still shows a full page
            // ending with the selection matrix.
            first_ = pos;
            refresh();
            return;
        }
    w_.ctx.prompter.message(QStringLiteral("没有找到这一期：") + e_hnsqs->text().trimmed());
}

// Drawing ------------------------------------------------------------------------------------

void MatrixPage::refresh() {
    // Only the first refresh, or the first after a page-size change, anchors at the end; after
    // that paging keeps its place.
    if (!placed_) place_at_end();
    clamp_first();
    draw();
}

// For 14 a page in rows of 7 (2 rows of matrices), a 6 × 6 order and a 1000 × 600 image: gap_x =
// 14, gap_y = 50; 1000 / 42 = 23 < 600 / 12 = 50, so cell = 900 / 7 / 6 = 21, the height bound 490
// / 2 / 6 = 40 does not lower it, and each matrix is 126 × 126.
MatrixPage::Layout MatrixPage::layout_for(QSize image) const {
    Layout l;
    l.per_page = std::max(1, cb_hns_showqs->currentText().toInt());
    l.per_row = std::max(1, cb_hns_x_count->currentText().toInt());
    // Ceiling division: 14 matrices in rows of 7 make 2 rows, 15 would make 3.
    const int rows_of_matrices = (l.per_page + l.per_row - 1) / l.per_row;
    const int cols = std::max(1, order_.cols);
    const int rows = std::max(1, order_.rows);
    l.gap_x = 100 / l.per_row;
    l.gap_y = 100 / rows_of_matrices;
    const int w = image.width();
    const int h = image.height();
    if (w / (cols * l.per_row) < h / (rows_of_matrices * rows))
        l.cell = (w - 100) / l.per_row / cols;
    else
        l.cell = (h - 110) / rows_of_matrices / rows;
    // Neither way may put a matrix off the image.
    l.cell = std::min({l.cell, (w - 100) / l.per_row / cols, (h - 110) / rows_of_matrices / rows});
    // Keeps cells at least 1 pixel when the image is too small for any other size.
    l.cell = std::max(1, l.cell);
    l.width = l.cell * cols;
    l.height = l.cell * rows;
    return l;
}

// Matrix k sits in row k / per_row and column k % per_row from the image's top left, spaced by the
// sizes and gaps of the last layout_for.
QRect MatrixPage::matrix_rect(int k) const {
    const int x = (k % layout_.per_row) * (layout_.width + layout_.gap_x);
    const int y = (k / layout_.per_row) * (layout_.height + layout_.gap_y);
    return {x, y, layout_.width, layout_.height};
}

// Cell i of matrix k, counted in row order within the matrix.
QRect MatrixPage::cell_rect(int k, int i) const {
    const QRect m = matrix_rect(k);
    const int cols = std::max(1, order_.cols);
    return {m.left() + (i % cols) * layout_.cell, m.top() + (i / cols) * layout_.cell, layout_.cell,
            layout_.cell};
}

// Every cell is painted with the normal ball, plus a red disc when hit; then cells of rows with no
// hit, and after them cells of columns with no hit, are repainted with the empty-line ball and no
// disc. Empty cells get a ball but no text; numbers show unpadded in tail mode and with two digits
// otherwise, 7 as "07".
void MatrixPage::paint_matrix(QPainter& p, QPoint origin, const MatrixHits& hits) const {
    const BallStrips& balls = w_.balls();
    const int cols = std::max(1, order_.cols);
    const int n = order_.cell_count();
    const auto paint_cell = [&](int i, int sprite, bool hit) {
        const QRect r(origin.x() + (i % cols) * layout_.cell,
                      origin.y() + (i / cols) * layout_.cell, layout_.cell, layout_.cell);
        draw_ball(p, r, kBallMode, sprite, balls);
        if (hit) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::red);
            p.drawEllipse(r.adjusted(2, 2, -2, -2));
            p.setBrush(Qt::NoBrush);
        }
        // Text is drawn last so it stays on top of the ball and the disc, white on a hit.
        const int number = order_.cells[static_cast<std::size_t>(i)];
        if (number == kEmptyMatrixCell) return;
        p.setPen(hit ? Qt::white : Qt::black);
        p.drawText(r, Qt::AlignCenter,
                   tails_ ? QString::number(number)
                          : QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')));
    };
    for (int i = 0; i < n; ++i)
        paint_cell(i, kNormalBall, hits.cells[static_cast<std::size_t>(i)]);
    // Lines without a hit stand out: rows first, then columns over them.
    for (int r = 0; r < static_cast<int>(hits.rows.size()); ++r)
        if (!hits.rows[static_cast<std::size_t>(r)])
            for (int c = 0; c < cols && r * cols + c < n; ++c)
                paint_cell(r * cols + c, kEmptyLineBall, false);
    // Column c holds cells c, c + cols, c + 2 * cols …, stopping at the cell count.
    for (int c = 0; c < static_cast<int>(hits.cols.size()); ++c)
        if (!hits.cols[static_cast<std::size_t>(c)])
            for (int i = c; i < n; i += cols)
                paint_cell(i, kEmptyLineBall, false);
}

void MatrixPage::draw() {
    // The image follows the canvas size, so layout_for works on the current widget size.
    if (i_hns->image().size() != i_hns->size()) i_hns->set_image_size(i_hns->size());
    QImage& image = i_hns->image();
    image.fill(kBackground);
    layout_ = layout_for(image.size());
    // Cleared so clicks miss when no selection matrix is on this page.
    select_rect_ = {};

    QPainter p(&image);
    QFont font = p.font();
    font.setPointSize(10);
    p.setFont(font);
    const QFontMetrics metrics(font);
    // A sample caption's width is used to centre every caption under its matrix.
    const int caption_width = metrics.horizontalAdvance(QStringLiteral("2007001期"));
    const DrawView h = history();
    const CurrentType& type = w_.ctx.ws.cur;
    for (int k = 0; k < layout_.per_page; ++k) {
        const QRect m = matrix_rect(k);
        const int pos = first_ + k;
        // A position past the last draw is the selection matrix, drawn from picks_; the loop stops
        // after it, so a page shows at most one, and pages further back show only draws.
        const bool picks = pos > h.count;
        QString caption;
        if (picks) {
            paint_matrix(p, m.topLeft(), pick_hits(order_, picks_));
            select_rect_ = m;
            caption = QStringLiteral("选号区");
        } else {
            const DrawRecord& draw = h.record_at(pos);
            paint_matrix(p, m.topLeft(),
                         matrix_hits(order_, marked_numbers(type, draw, show(), tails_)));
            caption = draw[0] == kPredictIssue ? QStringLiteral("预测区")
                                               : QStringLiteral("%1期").arg(draw[0]);
        }
        p.setPen(Qt::white);
        // The caption is drawn 10 pixels below the matrix, centred by the sample width.
        p.drawText(m.left() + (m.width() - caption_width) / 2,
                   m.bottom() + 1 + 10 + metrics.ascent(), caption);
        if (picks) break;
    }
    // Painting is ended before the canvas is asked to repaint the image.
    p.end();
    i_hns->update();
}

bool MatrixPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == i_hns) {
        // Redraws only when the size really changed; draw resizes the image, so a repeated resize
        // to the same size does nothing.
        if (event->type() == QEvent::Resize && i_hns->image().size() != i_hns->size()) {
            draw();
        } else if (event->type() == QEvent::MouseButtonPress && select_rect_.isValid()) {
            const auto* e = static_cast<QMouseEvent*>(event);
            const QPoint at = e->position().toPoint();
            if (select_rect_.contains(at)) {
                // A right click clears every pick; a left click toggles the cell picked_position
                // returns, 1-based, with values below 1 meaning no cell.
                if (e->button() == Qt::RightButton) {
                    picks_.fill(false);
                } else if (e->button() == Qt::LeftButton) {
                    const int p = picked_position(order_, select_rect_.left(), select_rect_.top(),
                                                  layout_.cell, at.x(), at.y());
                    if (p >= 1) {
                        bool& pick = picks_[static_cast<std::size_t>(p - 1)];
                        pick = !pick;
                    }
                }
                draw();
                // A handled click is consumed; clicks elsewhere go on to TrendPage.
                return true;
            }
        }
    }
    return TrendPage::eventFilter(watched, event);
}

// Exports ------------------------------------------------------------------------------------

MatrixLinePick MatrixPage::line_pick() const {
    // Checked boxes give 1-based line numbers in ascending order.
    MatrixLinePick pick;
    for (int i = 0; i < kMatrixExportLines; ++i) {
        if (cb_r[static_cast<std::size_t>(i)]->isChecked()) pick.rows.push_back(i + 1);
        if (cb_c[static_cast<std::size_t>(i)]->isChecked()) pick.cols.push_back(i + 1);
    }
    return pick;
}

// Both edits must hold integers and pass check_matrix_size; each failure is said. c and r are
// written even when false is returned.
bool MatrixPage::read_lines(QLineEdit* cols, QLineEdit* rows, int& c, int& r) {
    bool c_ok = false;
    bool r_ok = false;
    c = cols->text().trimmed().toInt(&c_ok);
    r = rows->text().trimmed().toInt(&r_ok);
    if (!c_ok || !r_ok) {
        w_.ctx.prompter.message(QStringLiteral("请在“列：”和“行：”中输入整数"));
        return false;
    }
    if (const std::string why = check_matrix_size(c, r); !why.empty()) {
        say(why);
        return false;
    }
    return true;
}

// Needs at least one chosen line and a count text; the chosen lines' numbers within the current
// type's main range become the group handed to the window's export hook.
void MatrixPage::b_dcfilterClick() {
    const MatrixLinePick pick = line_pick();
    if (pick.empty()) return say(kPickLinesMessage);
    const QString text = e_chgs->text().trimmed();
    if (text.isEmpty()) return say(kCountsMissingMessage);
    const CurrentType& type = w_.ctx.ws.cur;
    const ValueList counts = counts_in_text(text.toStdString(), type.cur_zhgs);
    const std::vector<int> group =
        picked_group(order_, pick, type.cur_zh_from, type.cur_zh_to, tails_);
    // Lines beyond the matrix hold nothing.
    if (group.empty()) return w_.ctx.prompter.message(QStringLiteral("所选的行和列中没有号码"));
    // Tail mode uses the tail export with the only-once flag, otherwise the plain export; an unset
    // hook does nothing.
    if (tails_) {
        if (w_.export_tail_group)
            w_.export_tail_group(group, counts, cb_hns_rc->isChecked(), cb_onlyone->isChecked());
    } else if (w_.export_group) {
        w_.export_group(group, counts, cb_hns_rc->isChecked());
    }
}

void MatrixPage::b_hns_filter2_dcClick() {
    // Empty-line filters are refused in tail mode.
    if (tails_) return say(kEmptyLinesTailMessage);
    const QString text = e_hns_filter2->text().trimmed();
    const ValueList values = counts_in_text(text.toStdString(), 9);
    // A text that yields no values is refused like an empty one.
    if (text.isEmpty() || values.empty()) return say(kEmptyLinesValuesMissingMessage);
    int c = 0;
    int r = 0;
    if (!read_lines(e_hns_filter2_n, e_hns_filter2_h, c, r)) return;
    // The code is built from the kind index and the typed line counts, not from order_'s size.
    const std::string code = empty_lines_code(cb_hns_filter2_kind->currentIndex(), c, r);
    if (w_.export_custom)
        w_.export_custom(code, values, cb_hns_filter2_rc->isChecked(), text.toStdString(), order_,
                         kEmptyLinesExportedMessage);
}

// Refused in tail mode; otherwise the pattern code and order_ go to the window's custom-filter
// hook.
void MatrixPage::b_hns_filter3_tofilterClick() {
    if (tails_) return say(kPatternTailMessage);
    int c = 0;
    int r = 0;
    if (!read_lines(e_hns_filter3_n, e_hns_filter3_h, c, r)) return;
    if (w_.open_custom)
        w_.open_custom(text_of(line_pattern_code(cb_hns_filter3_kind->currentIndex(), c, r)),
                       order_);
}

void MatrixPage::filter1_helper() {
    const MatrixLinePick pick = line_pick();
    if (pick.empty()) return say(kPickLinesMessage);
    // Without an analysis window nothing is shown, after the line check has run.
    if (!w_.ctx.analysis) return;
    const CurrentType& type = w_.ctx.ws.cur;
    const std::vector<int> group =
        picked_group(order_, pick, type.cur_zh_from, type.cur_zh_to, tails_);
    w_.ctx.analysis->show_series(
        group_count_series(type, history(), group, pick, tails_, cb_onlyone->isChecked()));
}

void MatrixPage::filter2_helper() {
    if (tails_) return say(kEmptyLinesTailMessage);
    int c = 0;
    int r = 0;
    // read_lines runs first, so bad input is said even when there is no analysis window.
    if (!read_lines(e_hns_filter2_n, e_hns_filter2_h, c, r) || !w_.ctx.analysis) return;
    const int kind = cb_hns_filter2_kind->currentIndex();
    w_.ctx.analysis->show_series(matrix_code_series(w_.ctx.ws.indicator_context(), history(),
                                                    order_, empty_lines_code(kind, c, r),
                                                    empty_lines_name(kind)));
}

void MatrixPage::filter3_helper() {
    if (tails_) return say(kPatternTailMessage);
    int c = 0;
    int r = 0;
    if (!read_lines(e_hns_filter3_n, e_hns_filter3_h, c, r) || !w_.ctx.analysis) return;
    // Same as filter2_helper with the line-pattern code and name.
    const int kind = cb_hns_filter3_kind->currentIndex();
    w_.ctx.analysis->show_series(matrix_code_series(w_.ctx.ws.indicator_context(), history(),
                                                    order_, line_pattern_code(kind, c, r),
                                                    line_pattern_name(kind)));
}

TrendPage* make_matrix_page(Tf_fxd& window, QWidget* sheet) {
    // Only the matrix sheet gets a page; any other sheet gets nullptr.
    if (sheet != window.ts_hns) return nullptr;
    return new MatrixPage(window);
}

}  // namespace duzuvad::gui
