/*
 * Provides three dialogs for matrix orders. Tf_jzset sets a matrix by picking a number in each
 * cell of a grid of combo boxes and returns it through order(). Tf_hns_save asks where a design
 * should be stored. Tf_selfhns wraps a MatrixPad where numbers are placed one by one. It writes
 * the finished order as an .hls file through write_hls, either to a chosen path, to the temporary
 * pad file on apply, or to one of three selfhls slots.
 */
#include "gui/views/matrix_dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

#include "engine/workspace.h"
#include "gui/views/matrix_pad.h"

namespace duzuvad::gui {
namespace {

// Zero-pads to two digits, so 7 becomes "07" and 42 stays "42".
QString two_digits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Item i - 1 holds the text i, so index + 1 is the side length, and the default "6" means index 5.
QComboBox* side_list(const QString& name) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    for (int i = 1; i <= Tf_jzset::kSide; ++i)
        box->addItem(QString::number(i));
    box->setCurrentText(QStringLiteral("6"));
    return box;
}

QHBoxLayout* button_row(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    // The leading stretch pushes the buttons to the right edge.
    row->addStretch(1);
    for (QPushButton* b : buttons)
        row->addWidget(b);
    return row;
}

}  // namespace

Tf_jzset::Tf_jzset(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Tf_jzset"));
    setWindowTitle(QStringLiteral("矩阵设置"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    // Index 0 ("空") means an empty cell and index n + 1 means number n, so selecting "07" gives
    // index 8.
    QStringList items{QStringLiteral("空")};
    for (int n = 0; n <= 99; ++n)
        items << two_digits(n);
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) {
            auto* box = new QComboBox;
            box->addItems(items);
            box->setMaxVisibleItems(20);
            // Cells are stored row-major with a fixed stride of kSide, whatever the size currently
            // chosen.
            cells_[static_cast<std::size_t>(r * kSide + c)] = box;
            grid->addWidget(box, r, c);
        }
    layout->addLayout(grid);

    auto* size_row = new QHBoxLayout;
    cb_jz_c = side_list(QStringLiteral("cb_jz_c"));
    cb_jz_r = side_list(QStringLiteral("cb_jz_r"));
    e_qm = new QLineEdit;
    e_qm->setObjectName(QStringLiteral("e_qm"));
    size_row->addWidget(new QLabel(QStringLiteral("矩阵比例：")));
    size_row->addWidget(cb_jz_c);
    size_row->addWidget(new QLabel(QStringLiteral("列  X")));
    size_row->addWidget(cb_jz_r);
    size_row->addWidget(new QLabel(QStringLiteral("行")));
    size_row->addSpacing(20);
    size_row->addWidget(new QLabel(QStringLiteral("名称：")));
    size_row->addWidget(e_qm, 1);
    layout->addLayout(size_row);

    b_reset = new QPushButton(QStringLiteral("重置"));
    b_ok = new QPushButton(QStringLiteral("确定"));
    b_cancel = new QPushButton(QStringLiteral("取消"));
    layout->addLayout(button_row({b_reset, b_ok, b_cancel}));
    connect(b_reset, &QPushButton::clicked, this, &Tf_jzset::reset_cells);
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cb_jz_c, &QComboBox::currentIndexChanged, this, &Tf_jzset::size_changed);
    connect(cb_jz_r, &QComboBox::currentIndexChanged, this, &Tf_jzset::size_changed);
    // Runs once here so that only the default matrix size is visible when the dialog opens.
    size_changed();
}

void Tf_jzset::size_changed() {
    const int cols = cb_jz_c->currentIndex() + 1;
    const int rows = cb_jz_r->currentIndex() + 1;
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) {
            const bool shown = r < rows && c < cols;
            QComboBox* box = cell(r, c);
            box->setVisible(shown);
            // Cells outside the matrix never reach the order.
            if (!shown) box->setCurrentIndex(0);
        }
}

// Clears hidden cells as well as visible ones.
void Tf_jzset::reset_cells() {
    for (QComboBox* box : cells_)
        box->setCurrentIndex(0);
}

// Only the chosen rows × cols cells are packed, row-major with stride cols. With 3 columns, cell
// (1, 2) goes to slot 5. Every slot past rows × cols keeps kEmptyMatrixCell.
MatrixOrder Tf_jzset::order() const {
    MatrixOrder o;
    o.cols = cb_jz_c->currentIndex() + 1;
    o.rows = cb_jz_r->currentIndex() + 1;
    o.cells.fill(kEmptyMatrixCell);
    for (int r = 0; r < o.rows; ++r)
        for (int c = 0; c < o.cols; ++c) {
            const int item = cell(r, c)->currentIndex();
            o.cells[static_cast<std::size_t>(r * o.cols + c)] =
                item <= 0 ? kEmptyMatrixCell : static_cast<std::uint8_t>(item - 1);
        }
    const QString name = e_qm->text().trimmed();
    // A blank or whitespace-only name falls back to the default name.
    o.name = name.isEmpty() ? "自定义行列式" : name.toStdString();
    return o;
}

Tf_hns_save::Tf_hns_save(const std::vector<std::string>& built_in_names, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("Tf_hns_save"));
    setWindowTitle(QStringLiteral("保存"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    rb_int = new QRadioButton(QStringLiteral("存储为内置行列式"));
    rb_int->setChecked(true);
    cb_int = new QComboBox;
    cb_int->setObjectName(QStringLiteral("cb_int"));
    for (const std::string& name : built_in_names)
        cb_int->addItem(QString::fromStdString(name));
    row->addWidget(rb_int);
    row->addWidget(cb_int, 1);
    layout->addLayout(row);
    rb_saveas = new QRadioButton(QStringLiteral("另存为"));
    rb_nosave = new QRadioButton(QStringLiteral("暂时不保存"));
    layout->addWidget(rb_saveas);
    layout->addWidget(rb_nosave);
    b_ok = new QPushButton(QStringLiteral("确定"));
    b_cancel = new QPushButton(QStringLiteral("取消"));
    layout->addLayout(button_row({b_ok, b_cancel}));
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Keeps the built-in slot list usable only while its radio button is checked.
    connect(rb_int, &QRadioButton::toggled, cb_int, &QWidget::setEnabled);
}

// With neither other button checked, the answer is the built-in slot.
Tf_hns_save::Choice Tf_hns_save::choice() const {
    if (rb_saveas->isChecked()) return Choice::save_as;
    if (rb_nosave->isChecked()) return Choice::none;
    return Choice::built_in;
}

int Tf_hns_save::slot() const {
    // Built-in slots are 1-based, and an empty list (index -1) is clamped to slot 1.
    return std::max(0, cb_int->currentIndex()) + 1;
}

Tf_selfhns::Tf_selfhns(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("Tf_selfhns"));
    setWindowTitle(QStringLiteral("设计行列式"));
    auto* layout = new QHBoxLayout(this);
    pad_ = new MatrixPad;
    pad_->setObjectName(QStringLiteral("i_selfhns"));
    layout->addWidget(pad_, 1);

    auto* side = new QVBoxLayout;
    cb_type = new QComboBox;
    cb_type->setObjectName(QStringLiteral("cb_type"));
    cb_type->addItems({QStringLiteral("6X6"), QStringLiteral("5X7"), QStringLiteral("7X5"),
                       QStringLiteral("4X9"), QStringLiteral("9X4")});
    side->addWidget(new QLabel(QStringLiteral("行列式类型：")));
    side->addWidget(cb_type);
    b_undo = new QPushButton(QStringLiteral("撤消"));
    b_reset = new QPushButton(QStringLiteral("重置"));
    b_save = new QPushButton(QStringLiteral("保存"));
    b_apply = new QPushButton(QStringLiteral("应用"));
    for (QPushButton* b : {b_undo, b_reset, b_save, b_apply})
        side->addWidget(b);
    const char* const self_names[] = {"设为自定义行列式一", "设为自定义行列式二",
                                      "设为自定义行列式三"};
    for (int k = 0; k < 3; ++k) {
        auto* b = new QPushButton(QString::fromUtf8(self_names[k]));
        b_self[static_cast<std::size_t>(k)] = b;
        side->addWidget(b);
        // Each button captures its own k, so the buttons write to slots 1, 2 and 3.
        connect(b, &QPushButton::clicked, this, [this, k] { set_self(k + 1); });
    }
    auto* b_close = new QPushButton(QStringLiteral("关闭"));
    side->addStretch(1);
    side->addWidget(b_close);
    layout->addLayout(side);

    connect(cb_type, &QComboBox::currentIndexChanged, this, &Tf_selfhns::type_changed);
    connect(b_undo, &QPushButton::clicked, pad_, &MatrixPad::undo);
    connect(b_reset, &QPushButton::clicked, pad_, &MatrixPad::clear);
    connect(b_save, &QPushButton::clicked, this, &Tf_selfhns::save);
    connect(b_apply, &QPushButton::clicked, this, &Tf_selfhns::apply);
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    // Sizes the pad for the first type, 6X6, before the dialog is shown.
    type_changed();
}

void Tf_selfhns::type_changed() {
    // "5X7" reads rows × columns.
    static constexpr std::array<std::pair<int, int>, 5> kSizes{
        {{6, 6}, {5, 7}, {7, 5}, {4, 9}, {9, 4}}};
    // Pairs are (rows, cols), but set_size takes columns first, so "5X7" becomes set_size(7, 5).
    // An index of -1 is clamped to the first type.
    const auto [rows, cols] =
        kSizes[static_cast<std::size_t>(std::max(0, cb_type->currentIndex()))];
    pad_->set_size(cols, rows);
}

void Tf_selfhns::pick(int n) {
    pad_->place(n);
}

bool Tf_selfhns::full() const {
    return pad_->full();
}

MatrixOrder Tf_selfhns::order() const {
    MatrixOrder o;
    o.cols = pad_->cols();
    o.rows = pad_->rows();
    o.cells.fill(kEmptyMatrixCell);
    const std::vector<int>& placed = pad_->placed();
    // Copies placements in pad order. Stopping at the shorter length keeps extra placements from
    // running past the cell array, and unfilled slots stay empty.
    for (std::size_t i = 0; i < placed.size() && i < o.cells.size(); ++i)
        o.cells[i] = static_cast<std::uint8_t>(placed[i]);
    o.name = "自定义行列式";
    return o;
}

// An unfinished design shows the caller's message and writes nothing. write_hls returns error
// text, and an empty string means success.
bool Tf_selfhns::write(const std::filesystem::path& file, const QString& unfinished) {
    if (!full()) {
        ctx_.prompter.message(unfinished);
        return false;
    }
    const std::string error = write_hls(file, order());
    if (!error.empty()) {
        ctx_.prompter.message(QString::fromStdString(error));
        return false;
    }
    return true;
}

void Tf_selfhns::save() {
    const QString unfinished = QStringLiteral("请先将行列式设计完，再保存.");
    // Checked before the file dialog so the user is never asked for a path for a design that
    // cannot be written.
    if (!full()) {
        ctx_.prompter.message(unfinished);
        return;
    }
    QString chosen =
        ctx_.prompter.save_file({QStringLiteral("保存行列式排列顺序"),
                                 QStringLiteral("行列式排列顺序格式文件(*.hls)|*.hls"),
                                 QString::fromStdU16String(ctx_.ws.app_dir.u16string()),
                                 {}});
    if (chosen.isEmpty()) return;
    // The extension is compared case-insensitively, so "a.HLS" is kept and "a" becomes "a.hls".
    if (!chosen.endsWith(QStringLiteral(".hls"), Qt::CaseInsensitive))
        chosen += QStringLiteral(".hls");
    write(std::filesystem::path(chosen.toStdU16String()), unfinished);
}

void Tf_selfhns::apply() {
    // The dialog closes with accept only when the temporary file was written.
    if (write(ctx_.ws.data_path("temppadnote.hls"), QStringLiteral("请先将行列式设计完，再应用.")))
        accept();
}

void Tf_selfhns::set_self(int k) {
    // Writes database/selfhls1.hls to selfhls3.hls for k from 1 to 3, and the dialog stays open
    // afterwards.
    write(ctx_.ws.data_path("database/selfhls" + std::to_string(k) + ".hls"),
          QStringLiteral("请先将行列式设计完，再保存."));
}

}  // namespace duzuvad::gui
