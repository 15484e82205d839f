/*
 * Tf_addsj turns mouse clicks into a typed draw. It builds a grid of numbered round BallLabel
 * balls (ten per row, 4 to 10 rows) and a row of square slots, one per number of a draw, sized
 * from the current type in ctx_.ws.cur. Each ball's click goes to ball_click, which fills
 * main_chosen_ first and then special_chosen_, keeping each sorted. show_choice then repaints
 * every ball's colour and every slot's text from those two vectors and hovered_. Each showing
 * rebuilds the balls and slots if needed and clears the choice. b_addClick passes the issue and
 * both areas to add_typed_draw.
 */
#include "gui/maintenance/picture_entry_window.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/data/lottery_type.h"
#include "engine/maintenance/draw_editing.h"
#include "gui/maintenance/edit_mask.h"

namespace duzuvad::gui {
namespace {

// The pitch minus the ball size leaves a 5-pixel gap between neighbours. The panel sizes subtract
// that gap once, so no gap trails the last column or row.
constexpr int kBallSize = 30;
constexpr int kPitch = 35;
constexpr int kPerRow = 10;
constexpr int kMargin = 6;

// Joins each number's two_digit text with '-' in vector order. An empty vector, such as a type
// with no special area, gives an empty string.
QString joined(const std::vector<int>& numbers) {
    QStringList parts;
    for (int n : numbers)
        parts << QString::fromStdString(two_digit(n));
    return parts.join(QLatin1Char('-'));
}

}  // namespace

BallLabel::BallLabel(QColor colour, bool round, QWidget* parent)
    : QWidget(parent), colour_(colour), round_(round) {
    setFixedSize(kBallSize, kBallSize);
}

// Skips the repaint when the colour is unchanged. show_choice sets every ball's colour on each
// hover change, so only the balls that really change get repainted.
void BallLabel::set_colour(QColor colour) {
    if (colour == colour_) return;
    colour_ = colour;
    update();
}

void BallLabel::set_text(const QString& text) {
    text_ = text;
    update();
}

// The fill is drawn with no pen, so the shape has no outline. The text is drawn centred in black
// over the ellipse (ball) or rectangle (slot).
void BallLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour_);
    if (round_)
        p.drawEllipse(rect());
    else
        p.drawRect(rect());
    p.setPen(Qt::black);
    p.drawText(rect(), Qt::AlignCenter, text_);
}

// Only the left button fires on_click, and an unset callback ignores the press. Slots never get
// on_click, so clicking them does nothing.
void BallLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && on_click) on_click();
}

void BallLabel::enterEvent(QEnterEvent*) {
    if (on_hover) on_hover(true);
}

void BallLabel::leaveEvent(QEvent*) {
    if (on_hover) on_hover(false);
}

// The balls are built last, because build_balls_and_slots places them on panel_balls and
// panel_slots, which must exist. The fixed size constraint makes the dialog follow the panel sizes
// that the build sets. The issue field is wide enough for eight zeros plus padding.
Tf_addsj::Tf_addsj(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setWindowTitle(QStringLiteral("添加开奖数据"));
    Label1 = new QLabel(QStringLiteral("请在下面的数字中选择开奖号"));
    panel_balls = new QWidget;
    Label2 = new QLabel(QStringLiteral("已选择好的号码"));
    panel_slots = new QWidget;
    e_qs = new QLineEdit;
    e_qs->setInputMask(qt_input_mask("!9999999;1;_"));
    e_qs->setFixedWidth(e_qs->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 24);
    b_add = new QPushButton(QStringLiteral("添加"));
    b_reset = new QPushButton(QStringLiteral("重置"));
    b_cancel = new QPushButton(QStringLiteral("取消"));
    b_add->setDefault(true);

    auto* issue = new QHBoxLayout;
    issue->addWidget(new QLabel(QStringLiteral("期数:")));
    issue->addWidget(e_qs);
    issue->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(b_add);
    buttons->addWidget(b_reset);
    buttons->addWidget(b_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(panel_balls);
    layout->addWidget(Label2);
    layout->addWidget(panel_slots);
    layout->addLayout(issue);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(b_add, &QPushButton::clicked, this, &Tf_addsj::b_addClick);
    connect(b_reset, &QPushButton::clicked, this, &Tf_addsj::b_resetClick);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    build_balls_and_slots();
}

// highest counts the special range only when the type has a special area (cur_fhgs > 0). Example:
// main up to 33 and special up to 16 gives rows = clamp((33 + 9) / 10, 4, 10) = 4, so 40 balls; a
// range up to 80 gives 8 rows. When both counts already match, the widgets and their callbacks are
// kept as they are.
void Tf_addsj::build_balls_and_slots() {
    const CurrentType& cur = ctx_.ws.cur;
    const int highest = std::max(cur.cur_zh_to, cur.cur_fhgs > 0 ? cur.cur_spec_to : 0);
    const int rows = std::clamp((highest + kPerRow - 1) / kPerRow, 4, 10);
    const int slots = std::clamp(cur.number_fields(), 0, 50);
    if (int(balls_.size()) == rows * kPerRow && int(slots_.size()) == slots) return;

    for (BallLabel* b : balls_)
        delete b;
    for (BallLabel* s : slots_)
        delete s;
    balls_.clear();
    slots_.clear();
    for (int n = 1; n <= rows * kPerRow; ++n) {
        auto* ball = new BallLabel(kBall, true, panel_balls);
        ball->set_text(QString::fromStdString(two_digit(n)));
        // Ball n sits in column (n-1)%10 and row (n-1)/10. For n = 23 that is column 2, row 2, at
        // x = y = 6 + 2*35 = 76.
        ball->move(kMargin + (n - 1) % kPerRow * kPitch, kMargin + (n - 1) / kPerRow * kPitch);
        ball->setCursor(Qt::PointingHandCursor);
        ball->on_click = [this, n] { ball_click(n); };
        ball->on_hover = [this, n](bool inside) {
            // A leave clears hovered_ only if it still holds this ball. A leave that arrives after
            // the next ball's enter therefore keeps the newer hover.
            hovered_ = inside ? n : (hovered_ == n ? 0 : hovered_);
            show_choice();
        };
        ball->show();
        balls_.push_back(ball);
    }
    // With ten columns the width is 2*6 + 10*35 - 5 = 357. The height follows the same rule with
    // the row count.
    panel_balls->setFixedSize(2 * kMargin + kPerRow * kPitch - (kPitch - kBallSize),
                              2 * kMargin + rows * kPitch - (kPitch - kBallSize));
    for (int i = 0; i < slots; ++i) {
        // The first cur_zhgs slots take the main-area colour and the rest the special one,
        // matching how show_choice and ball_click split the slots.
        auto* slot = new BallLabel(i < cur.cur_zhgs ? kMainSlot : kSpecialSlot, false, panel_slots);
        slot->move(kMargin + i * kPitch, kMargin);
        slot->show();
        slots_.push_back(slot);
    }
    // The slot panel is at least as wide as the ball panel. Seven slots need only 12 + 7*35 = 257
    // pixels, so they take 357.
    panel_slots->setFixedSize(std::max(panel_balls->width(), 2 * kMargin + slots * kPitch),
                              2 * kMargin + kBallSize);
}

void Tf_addsj::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    b_resetClick();
}

// The build runs before the choice is cleared, so show_choice walks the counts of the current
// type.
void Tf_addsj::b_resetClick() {
    build_balls_and_slots();
    main_chosen_.clear();
    special_chosen_.clear();
    show_choice();
}

void Tf_addsj::show_choice() {
    const CurrentType& cur = ctx_.ws.cur;
    for (int n = 1; n <= ball_count(); ++n) {
        const bool chosen =
            std::find(main_chosen_.begin(), main_chosen_.end(), n) != main_chosen_.end() ||
            std::find(special_chosen_.begin(), special_chosen_.end(), n) != special_chosen_.end();
        // A chosen number keeps the chosen colour even while hovered. Only an unchosen ball shows
        // the hover colour.
        ball(n)->set_colour(chosen ? kChosen : n == hovered_ ? kHover : kBall);
    }
    for (int i = 0; i < slot_count(); ++i) {
        const bool main = i < cur.cur_zhgs;
        const std::vector<int>& area = main ? main_chosen_ : special_chosen_;
        // Special slots index special_chosen_ from zero. With cur_zhgs 6, slot 6 shows
        // special_chosen_[0], and a slot whose area has no number yet shows empty text.
        const std::size_t k = std::size_t(main ? i : i - cur.cur_zhgs);
        slot(i)->set_text(k < area.size() ? QString::fromStdString(two_digit(area[k])) : QString());
    }
}

void Tf_addsj::ball_click(int number) {
    const CurrentType& cur = ctx_.ws.cur;
    // main_slots is capped by the slot count, so a clamped slot row cannot make the special count
    // negative. When both areas are full, a click is ignored.
    const int main_slots = std::min(cur.cur_zhgs, slot_count());
    const int special_slots = slot_count() - main_slots;
    if (int(main_chosen_.size()) >= main_slots && int(special_chosen_.size()) >= special_slots)
        return;
    const bool main = int(main_chosen_.size()) < main_slots;
    std::vector<int>& area = main ? main_chosen_ : special_chosen_;
    const int lo = main ? cur.cur_zh_from : cur.cur_spec_from;
    const int hi = main ? cur.cur_zh_to : cur.cur_spec_to;
    // Out of the area's range, or taken already in this area: the ball keeps its colour. The
    // same number may stand once in each area.
    if (number < lo || number > hi || std::find(area.begin(), area.end(), number) != area.end())
        return;
    // upper_bound keeps the area ascending. With {5, 12} and a click on 9, the area becomes {5, 9,
    // 12}.
    area.insert(std::upper_bound(area.begin(), area.end(), number), number);
    show_choice();
}

void Tf_addsj::b_addClick() {
    const CurrentType& cur = ctx_.ws.cur;
    const QString issue = typed_text(*e_qs).trimmed();
    // The issue text is trimmed, so fewer than seven typed digits fail here.
    if (issue.size() != 7) {
        ctx_.prompter.message(QString::fromUtf8(kIssueMustHaveSevenDigits));
        return;
    }
    if (int(main_chosen_.size() + special_chosen_.size()) < slot_count()) {
        ctx_.prompter.message(QStringLiteral("本彩票中，添加的开奖数据不能少于") +
                              QString::number(cur.number_fields()) + QStringLiteral("个"));
        return;
    }
    const TypedDraw typed{issue.toStdString(), joined(main_chosen_).toStdString(),
                          joined(special_chosen_).toStdString()};
    // The record count is taken before the call, so a failed write can be told apart from a
    // rejected draw.
    const int before = ctx_.ws.s_dm.record_count();
    const std::string error = add_typed_draw(ctx_.ws.s_dm, typed, cur);
    if (!error.empty()) {
        ctx_.prompter.message(QString::fromStdString(error));
        // Kept in memory though the file could not be written: the grid is to show it.
        if (ctx_.ws.s_dm.record_count() != before) accept();
        return;
    }
    accept();
}

}  // namespace duzuvad::gui
