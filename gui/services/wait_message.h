#pragma once

#include <QLabel>
#include <QWidget>

namespace duzuvad::gui {

// A small window that asks the user to wait while the program is busy.
class Tf_showpic : public QWidget {
    Q_OBJECT
public:
    explicit Tf_showpic(QWidget* parent = nullptr);

    // Sizes the window to the text (label: text width + 30, window: label width + 30), centres it
    // over the screen, shows it and paints it at once.
    void show_text(const QString& text);

    QLabel* Label1;
};

}  // namespace duzuvad::gui
