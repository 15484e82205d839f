/*
 * Draws the start-up splash entirely with QPainter and no image files: a red gradient, a centred
 * row of seven numbered balls, two titles, a waiting note and a gold frame. show_now centres the
 * fixed-size widget on the primary screen and paints it synchronously, so it appears while the
 * caller keeps the event loop busy. Any mouse press closes it. With WA_DeleteOnClose off, closing
 * only hides it and the owner keeps the object.
 */
#include "gui/main/startup_picture.h"

#include <QApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace duzuvad::gui {

Tf_runpic::Tf_runpic(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void Tf_runpic::show_now() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    show();
    // repaint paints immediately instead of queuing an update. processEvents then lets the window
    // system show it before the caller's long start-up work.
    repaint();
    QApplication::processEvents();
}

void Tf_runpic::paint_picture(QPainter& p, const QRect& area) {
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0, QColor(178, 34, 34));
    sky.setColorAt(1, QColor(96, 12, 20));
    p.fillRect(area, sky);

    // A row of lottery balls: five main and two special.
    const int d = 34;
    const int gap = 8;
    // 7 balls of 34 plus 6 gaps of 8 make 286 pixels. In the 400-wide widget the row starts at
    // (400 − 286) / 2 = 57.
    const int total = 7 * d + 6 * gap;
    int x = area.left() + (area.width() - total) / 2;
    // The row's top sits at 56% of the height: 295 × 56 / 100 = 165 with integer division.
    const int y = area.top() + area.height() * 56 / 100;
    const int numbers[] = {3, 11, 18, 26, 35, 5, 12};
    QFont ball_font = p.font();
    ball_font.setBold(true);
    ball_font.setPixelSize(15);
    for (int i = 0; i < 7; ++i, x += d + gap) {
        const QRect ball(x, y, d, d);
        // The highlight is offset d/5 = 6 pixels up and left, with radius 23.8, so each ball looks
        // lit from the upper left.
        QRadialGradient shine(ball.center() - QPoint(d / 5, d / 5), d * 0.7);
        const QColor base = i < 5 ? QColor(230, 40, 40) : QColor(30, 90, 220);
        shine.setColorAt(0, base.lighter(170));
        shine.setColorAt(1, base);
        p.setPen(QPen(QColor(255, 255, 255, 180), 1.5));
        p.setBrush(shine);
        p.drawEllipse(ball);
        p.setPen(Qt::white);
        p.setFont(ball_font);
        p.drawText(ball, Qt::AlignCenter,
                   QStringLiteral("%1").arg(numbers[i], 2, 10, QLatin1Char('0')));
    }

    QFont title = p.font();
    title.setBold(true);
    title.setPixelSize(44);
    p.setFont(title);
    p.setPen(QColor(255, 215, 0));
    p.drawText(QRect(area.left(), area.top() + 22, area.width(), 60), Qt::AlignCenter,
               QStringLiteral("Duzuvad"));

    QFont game = p.font();
    game.setBold(false);
    game.setPixelSize(26);
    p.setFont(game);
    p.setPen(Qt::white);
    p.drawText(QRect(area.left(), area.top() + 86, area.width(), 40), Qt::AlignCenter,
               QStringLiteral("超级大乐透"));

    QFont note = p.font();
    note.setPixelSize(12);
    p.setFont(note);
    p.setPen(QColor(255, 230, 200));
    p.drawText(QRect(area.left(), area.bottom() - 40, area.width(), 30), Qt::AlignCenter,
               QStringLiteral("正在启动，请稍候……"));
    p.setPen(QPen(QColor(255, 215, 0), 2));
    p.setBrush(Qt::NoBrush);
    // Inset by 1 at the top-left and 2 at the bottom-right so the 2-pixel pen stays inside the
    // widget.
    p.drawRect(area.adjusted(1, 1, -2, -2));
}

void Tf_runpic::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paint_picture(p, rect());
}

void Tf_runpic::mousePressEvent(QMouseEvent* event) {
    // Accepted so the press is not passed on to a parent.
    event->accept();
    close();
}

}  // namespace duzuvad::gui
