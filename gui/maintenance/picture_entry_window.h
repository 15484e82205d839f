#pragma once

#include <QColor>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <vector>

#include "gui/services/app_context.h"

namespace duzuvad::gui {

// A 30 x 30 numbered label in one colour: a ball to click, or a slot showing a chosen number.
class BallLabel : public QWidget {
    Q_OBJECT
public:
    BallLabel(QColor colour, bool round, QWidget* parent = nullptr);

    void set_colour(QColor colour);
    QColor colour() const { return colour_; }
    void set_text(const QString& text);
    QString text() const { return text_; }

    std::function<void()> on_click;
    std::function<void(bool)> on_hover;  // true on entering, false on leaving

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QColor colour_;
    bool round_;
    QString text_;
};

// "添加开奖数据": a draw entered by clicking numbered balls. The first clicks fill the main
// slots, the next ones the special slots; each area shows its numbers in ascending order.
class Tf_addsj : public QDialog {
    Q_OBJECT
public:
    explicit Tf_addsj(AppContext& ctx, QWidget* parent = nullptr);

    static constexpr QColor kBall{53, 191, 202};
    static constexpr QColor kHover{2, 253, 108};
    static constexpr QColor kChosen{227, 28, 199};
    static constexpr QColor kMainSlot{255, 219, 247};
    static constexpr QColor kSpecialSlot{231, 239, 255};

    // Ball n (1-based) and slot i (0-based: the main slots, then the special ones).
    BallLabel* ball(int n) const { return balls_[std::size_t(n - 1)]; }
    int ball_count() const { return int(balls_.size()); }
    BallLabel* slot(int i) const { return slots_[std::size_t(i)]; }
    int slot_count() const { return int(slots_.size()); }

    QLabel* Label1;  // "请在下面的数字中选择开奖号"
    QWidget* panel_balls;
    QLabel* Label2;  // "已选择好的号码"
    QWidget* panel_slots;
    QLineEdit* e_qs;
    QPushButton* b_add;
    QPushButton* b_reset;
    QPushButton* b_cancel;

public Q_SLOTS:
    void ball_click(int number);
    void b_addClick();
    void b_resetClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Balls enough for the current type (40 at least, more for ranges above 40) and one slot
    // per number of a draw.
    void build_balls_and_slots();
    void show_choice();

    AppContext& ctx_;
    std::vector<BallLabel*> balls_;
    std::vector<BallLabel*> slots_;
    std::vector<int> main_chosen_;
    std::vector<int> special_chosen_;
    int hovered_ = 0;
};

}  // namespace duzuvad::gui
