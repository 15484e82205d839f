#include "gui/filter/value_choice_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "engine/indicators/indicator_values.h"

namespace duzuvad::gui {
namespace {

constexpr int kCellSize = 25;
constexpr int kPitch = 30;
constexpr int kMargin = 5;
const QColor kIdle(53, 191, 202);
const QColor kChosen(227, 28, 199);

}  // namespace

Tf_getchoiceextend::Tf_getchoiceextend(Prompter& prompter, QWidget* parent)
    : QDialog(parent), prompter_(prompter) {
    setWindowTitle(QStringLiteral("取值选择"));
    for (int v = 0; v < kCells; ++v) {
        auto* b = new QPushButton(QString::number(v), this);
        b->setObjectName(QStringLiteral("cell%1").arg(v));
        b->setFlat(true);
        b->setAutoFillBackground(true);
        b->setFixedSize(kCellSize, kCellSize);
        connect(b, &QPushButton::clicked, this, [this, v] { toggle(v); });
        cells_[static_cast<std::size_t>(v)] = b;
        paint(v);
    }

    criteria_ = new QGroupBox(QStringLiteral("条件"), this);
    auto* cl = new QHBoxLayout(criteria_);
    cb_jo = new QCheckBox(QStringLiteral("奇偶"));
    combo_jo = new QComboBox;
    combo_jo->addItems({QStringLiteral("奇数"), QStringLiteral("偶数")});
    cb_zh = new QCheckBox(QStringLiteral("质合"));
    combo_zh = new QComboBox;
    combo_zh->addItems({QStringLiteral("质数"), QStringLiteral("合数")});
    cb_range = new QCheckBox(QStringLiteral("取值范围"));
    e_rangefrom = new QLineEdit;
    e_rangeto = new QLineEdit;
    for (QLineEdit* e : {e_rangefrom, e_rangeto})
        e->setMaximumWidth(50);
    b_bytj = new QPushButton(QStringLiteral("按条件选择"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{cb_jo, combo_jo, cb_zh, combo_zh, cb_range, e_rangefrom,
                                         new QLabel(QStringLiteral("至")), e_rangeto, b_bytj})
        cl->addWidget(w);
    cl->addStretch();
    connect(b_bytj, &QPushButton::clicked, this, &Tf_getchoiceextend::choose_by_criteria);

    buttons_ = new QWidget(this);
    auto* bl = new QHBoxLayout(buttons_);
    bl->setContentsMargins(0, 0, 0, 0);
    auto add = [&](const char* caption, auto slot) {
        auto* b = new QPushButton(QString::fromUtf8(caption));
        bl->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    add("全选", &Tf_getchoiceextend::select_all);
    add("全不选", &Tf_getchoiceextend::select_none);
    add("反选", &Tf_getchoiceextend::invert);
    add("重置", &Tf_getchoiceextend::reset);
    b_glzs = add("过滤助手", [this] { prompter_.message(QStringLiteral("过滤助手暂未提供")); });
    add("确定", &QDialog::accept)->setDefault(true);
    add("取消", &QDialog::reject);
    prepare(0, 0, false, {});
}

void Tf_getchoiceextend::paint(int v) {
    QPushButton* b = cells_[static_cast<std::size_t>(v)];
    QPalette p = b->palette();
    p.setColor(QPalette::Button, chosen_[static_cast<std::size_t>(v)] ? kChosen : kIdle);
    p.setColor(QPalette::Window, chosen_[static_cast<std::size_t>(v)] ? kChosen : kIdle);
    b->setPalette(p);
    b->setStyleSheet(QStringLiteral("background-color: %1; border: none;")
                         .arg((chosen_[static_cast<std::size_t>(v)] ? kChosen : kIdle).name()));
}

void Tf_getchoiceextend::toggle(int v) {
    chosen_[static_cast<std::size_t>(v)] = !chosen_[static_cast<std::size_t>(v)];
    paint(v);
}

void Tf_getchoiceextend::prepare(int start, int end, bool with_criteria, const ValueList& chosen,
                                 int current) {
    start_ = std::clamp(start, 0, kCells - 1);
    end_ = std::clamp(end, start_, kCells - 1);
    current_ = current;
    chosen_.fill(false);
    for (int v : chosen)
        if (v >= 0 && v < kCells) chosen_[static_cast<std::size_t>(v)] = true;
    for (int v = 0; v < kCells; ++v) {
        QPushButton* b = cells_[static_cast<std::size_t>(v)];
        const bool shown = v >= start_ && v <= end_;
        b->setVisible(shown);
        if (shown)
            b->move((v - start_) % kPerRow * kPitch + kMargin,
                    (v - start_) / kPerRow * kPitch + kMargin);
        paint(v);
    }
    for (QCheckBox* c : {cb_jo, cb_zh, cb_range})
        c->setChecked(false);
    e_rangefrom->clear();
    e_rangeto->clear();
    const int rows = (end_ - start_) / kPerRow + 1;
    const int width = kPerRow * kPitch + 2 * kMargin;
    int y = rows * kPitch + kMargin;
    criteria_->setVisible(with_criteria);
    if (with_criteria) {
        criteria_->setGeometry(kMargin, y + 10, width - 2 * kMargin,
                               criteria_->sizeHint().height());
        y = criteria_->geometry().bottom() + 10;
    } else {
        y += 40 - kPitch + kCellSize;
    }
    buttons_->setGeometry(kMargin, y, width - 2 * kMargin, buttons_->sizeHint().height());
    setFixedSize(width, buttons_->geometry().bottom() + 10);
}

ValueList Tf_getchoiceextend::selected() const {
    ValueList out;
    for (int v = start_; v <= end_; ++v)
        if (chosen_[static_cast<std::size_t>(v)]) out.push_back(v);
    return out;
}

void Tf_getchoiceextend::select_all() {
    for (int v = start_; v <= end_; ++v)
        if (!is_selected(v)) toggle(v);
}

void Tf_getchoiceextend::select_none() {
    for (int v = start_; v <= end_; ++v)
        if (is_selected(v)) toggle(v);
}

void Tf_getchoiceextend::invert() {
    for (int v = start_; v <= end_; ++v)
        toggle(v);
}

void Tf_getchoiceextend::reset() {
    select_none();
    for (QCheckBox* c : {cb_jo, cb_zh, cb_range})
        c->setChecked(false);
}

void Tf_getchoiceextend::choose_by_criteria() {
    select_none();
    bool from_ok = false;
    bool to_ok = false;
    const int from = e_rangefrom->text().trimmed().toInt(&from_ok);
    const int to = e_rangeto->text().trimmed().toInt(&to_ok);
    if (cb_range->isChecked() && (!from_ok || !to_ok)) {
        prompter_.message(QStringLiteral("取值范围未输入数据"));
        return;
    }
    for (int v = start_; v <= end_; ++v) {
        if (cb_jo->isChecked() && (v % 2 == 1) != (combo_jo->currentIndex() == 0)) continue;
        if (cb_zh->isChecked() && (v == 1 || is_prime(v)) != (combo_zh->currentIndex() == 0))
            continue;
        if (cb_range->isChecked() && (v < from || v > to)) continue;
        toggle(v);
    }
}

}  // namespace duzuvad::gui
