/*
 * A pale-yellow, frameless, always-on-top tool window holding one centred label. show_text sizes
 * the window to the text, centres it on the primary screen and paints it before it returns.
 */
#include "gui/services/wait_message.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>

namespace duzuvad::gui {

Tf_showpic::Tf_showpic(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Tf_showpic"));
    setStyleSheet(
        QStringLiteral("#Tf_showpic { border: 1px solid #808080; background: #FFFFE1; }"));
    setAttribute(Qt::WA_StyledBackground);
    Label1 = new QLabel(this);
    Label1->setAlignment(Qt::AlignCenter);
}

void Tf_showpic::show_text(const QString& text) {
    Label1->setText(text);
    const QFontMetrics fm(Label1->font());
    const int label_width = fm.horizontalAdvance(text) + 30;
    const int height = fm.height() + 30;
    // The label sits at x 15 inside a window 30 wider, so a 100-pixel text gets a 130-wide label
    // and a 160-wide window, with 15 pixels on each side.
    Label1->setGeometry(15, 0, label_width, height);
    setFixedSize(label_width + 30, height);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    show();
    repaint();
    // Handles the pending paint at once, so the message appears even if the caller then keeps the
    // event loop busy.
    QApplication::processEvents();
}

}  // namespace duzuvad::gui
