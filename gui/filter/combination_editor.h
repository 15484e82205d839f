#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string_view>

namespace duzuvad::gui {

// A small dialog for one combination: an issue box, the main numbers and the special numbers,
// numbers joined by "-". The windows that use it choose the title, which boxes show, and the
// masks and labels of the current type.
class Tf_xgzh : public QDialog {
    Q_OBJECT
public:
    explicit Tf_xgzh(QWidget* parent = nullptr);

    // Masks as the windows write them ("!99-99-99-99-99;1;_", see number_mask).
    void set_areas(const QString& zh_label, std::string_view zh_mask, const QString& spec_label,
                   std::string_view spec_mask);
    void show_boxes(bool issue, bool special);
    void set_values(const QString& issue, const QString& main_numbers,
                    const QString& special_numbers);
    void clear_boxes();

    // What the boxes hold; a box with nothing typed into it reads as empty.
    QString issue() const;
    QString main_numbers() const;
    QString special_numbers() const;

    QLabel* l_qs;
    QLineEdit* e_qs;
    QLabel* l_zh;
    QLineEdit* e_zh;
    QLabel* l_spec;
    QLineEdit* e_spec;
    QPushButton* b_ok;
    QPushButton* b_cancel;
};

}  // namespace duzuvad::gui
