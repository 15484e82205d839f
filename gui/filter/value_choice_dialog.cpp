/*
 * Implements the cell dialog as a fixed block of kCells flat buttons placed by hand, with chosen_
 * holding each cell's state and paint colouring it. prepare must run before each exec: it shows
 * only start..end, clears and reseeds the selection, and sizes the dialog around the visible rows,
 * the optional criteria box and the button strip. The selection buttons, criteria choice and
 * selected all work over start..end only.
 */
#include "gui/filter/value_choice_dialog.h"

#include <QHBoxLayout>
#include <algorithm>

#include "engine/filter/choice_criteria.h"
#include "gui/filter/choice_criteria_box.h"

namespace duzuvad::gui {
namespace {

// Cells are 25 pixels square on a 30-pixel pitch, inset by a 5-pixel margin.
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
        // Each cell starts in the idle colour.
        paint(v);
    }

    criteria_box = new ChoiceCriteriaBox(false, this);
    // Aliases to the criteria box's own controls so callers can reach them through the dialog.
    cb_jo = criteria_box->cb_jo;
    combo_jo = criteria_box->combo_jo;
    cb_zh = criteria_box->cb_zh;
    combo_zh = criteria_box->combo_zh;
    cb_range = criteria_box->cb_range;
    e_rangefrom = criteria_box->e_rangefrom;
    e_rangeto = criteria_box->e_rangeto;
    b_bytj = criteria_box->b_bytj;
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
    b_glzs = add("过滤助手", [this] {
        if (filter_helper)
            filter_helper();
        else
            prompter_.message(QStringLiteral("过滤助手暂未提供"));
    });
    add("确定", &QDialog::accept)->setDefault(true);
    add("取消", &QDialog::reject);
    // Gives the dialog a valid layout and size before any caller's prepare.
    prepare(0, 0, ChoiceLayout::plain, {});
}

void Tf_getchoiceextend::paint(int v) {
    QPushButton* b = cells_[static_cast<std::size_t>(v)];
    const QColor colour = chosen_[static_cast<std::size_t>(v)] ? kChosen : kIdle;
    QPalette p = b->palette();
    p.setColor(QPalette::Button, colour);
    p.setColor(QPalette::Window, colour);
    b->setPalette(p);
    b->setStyleSheet(QStringLiteral("background-color: %1; border: none;").arg(colour.name()));
}

void Tf_getchoiceextend::set_selected(int v, bool on) {
    // Skips the repaint when the state does not change.
    if (chosen_[static_cast<std::size_t>(v)] == on) return;
    chosen_[static_cast<std::size_t>(v)] = on;
    paint(v);
}

void Tf_getchoiceextend::toggle(int v) {
    set_selected(v, !chosen_[static_cast<std::size_t>(v)]);
}

void Tf_getchoiceextend::prepare(int start, int end, ChoiceLayout layout, const ValueList& chosen,
                                 int current) {
    // start -5 and end 200 clamp to 0..180; an end below start becomes start.
    start_ = std::clamp(start, 0, kCells - 1);
    end_ = std::clamp(end, start_, kCells - 1);
    const bool numbers = layout == ChoiceLayout::numbers;
    // The numbers layout has no current value, so criteria then work from 0.
    current_ = numbers ? 0 : current;
    for (int v = 0; v < kCells; ++v) {
        QPushButton* b = cells_[static_cast<std::size_t>(v)];
        const bool shown = v >= start_ && v <= end_;
        b->setVisible(shown);
        if (shown)
            b->move((v - start_) % kPerRow * kPitch + kMargin,
                    (v - start_) / kPerRow * kPitch + kMargin);
        // Every cell is cleared, hidden ones too, so no earlier selection survives outside the
        // range.
        set_selected(v, false);
    }
    for (int v : chosen)
        if (v >= start_ && v <= end_) set_selected(v, true);
    criteria_box->clear();
    criteria_box->set_current(current_, !numbers);
    // The filter helper is offered only for condition values, not for number choice.
    b_glzs->setEnabled(!numbers);

    // For 0..33 there are 2 rows and the last row's bottom is 30+5+25 = 60.
    const int rows = (end_ - start_) / kPerRow + 1;
    const int width =
        std::max(kPerRow * kPitch + 2 * kMargin, criteria_box->sizeHint().width() + 2 * kMargin);
    const int last_row_bottom = (rows - 1) * kPitch + kMargin + kCellSize;
    int y = last_row_bottom + 40;
    criteria_box->setVisible(layout != ChoiceLayout::plain);
    if (layout != ChoiceLayout::plain) {
        criteria_box->setGeometry(kMargin, last_row_bottom + 10, width - 2 * kMargin,
                                  criteria_box->sizeHint().height());
        // QRect::bottom is inclusive, hence the +1 before the 10-pixel gap.
        y = criteria_box->geometry().bottom() + 1 + 10;
    }
    buttons_->setGeometry(kMargin, y, width - 2 * kMargin, buttons_->sizeHint().height());
    setFixedSize(width, buttons_->geometry().bottom() + 1 + 10);
}

ValueList Tf_getchoiceextend::selected() const {
    ValueList out;
    // Values come out in ascending order.
    for (int v = start_; v <= end_; ++v)
        if (chosen_[static_cast<std::size_t>(v)]) out.push_back(v);
    return out;
}

void Tf_getchoiceextend::select_all() {
    for (int v = start_; v <= end_; ++v)
        set_selected(v, true);
}

void Tf_getchoiceextend::select_none() {
    for (int v = start_; v <= end_; ++v)
        set_selected(v, false);
}

void Tf_getchoiceextend::invert() {
    for (int v = start_; v <= end_; ++v)
        toggle(v);
}

void Tf_getchoiceextend::reset() {
    select_none();
    criteria_box->uncheck();
}

void Tf_getchoiceextend::choose_by_criteria() {
    // The selection is cleared first, so when the criteria report a message it stays empty.
    select_none();
    const ChoiceSelection s = select_by_criteria(start_, end_, current_, criteria_box->criteria());
    if (!s.message.empty()) {
        prompter_.message(QString::fromStdString(s.message));
        return;
    }
    for (int v : s.values)
        set_selected(v, true);
}

}  // namespace duzuvad::gui
