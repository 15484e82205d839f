#pragma once

#include <QDialog>

#include <array>
#include <string>
#include <vector>

#include "engine/trends/matrix_order.h"
#include "gui/services/app_context.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace duzuvad::gui {

// "矩阵设置": the cells of an order typed one list at a time.
class Tf_jzset : public QDialog {
    Q_OBJECT
public:
    static constexpr int kSide = 10;

    explicit Tf_jzset(QWidget* parent = nullptr);

    // C and R from the lists, the cells from the visible lists ("空" empty), the name typed.
    MatrixOrder order() const;
    QComboBox* cell(int row, int col) const {
        return cells_[static_cast<std::size_t>(row * kSide + col)];
    }

    QComboBox* cb_jz_c;
    QComboBox* cb_jz_r;
    QLineEdit* e_qm;
    QPushButton* b_reset;
    QPushButton* b_ok;
    QPushButton* b_cancel;

private:
    void size_changed();
    void reset_cells();

    std::array<QComboBox*, kSide * kSide> cells_{};
};

// "保存": where a designed order goes.
class Tf_hns_save : public QDialog {
    Q_OBJECT
public:
    Tf_hns_save(const std::vector<std::string>& built_in_names, QWidget* parent = nullptr);

    enum class Choice { built_in, save_as, none };
    Choice choice() const;
    int slot() const;  // 1 … 10

    QRadioButton* rb_int;
    QComboBox* cb_int;
    QRadioButton* rb_saveas;
    QRadioButton* rb_nosave;
    QPushButton* b_ok;
    QPushButton* b_cancel;
};

class MatrixPad;

// "设计行列式": an order laid out by clicking the numbers 1 … 40 in turn.
class Tf_selfhns : public QDialog {
    Q_OBJECT
public:
    explicit Tf_selfhns(AppContext& ctx, QWidget* parent = nullptr);

    // The pad as an order named "自定义行列式"; unused cells empty.
    MatrixOrder order() const;
    bool full() const;
    // A click on palette number n (1 … 40), as the mouse does it.
    void pick(int n);
    MatrixPad* pad() const { return pad_; }

    QComboBox* cb_type;
    QPushButton* b_undo;
    QPushButton* b_reset;
    QPushButton* b_save;
    QPushButton* b_apply;
    std::array<QPushButton*, 3> b_self{};  // "设为自定义行列式一" … "三"

private:
    void type_changed();
    void save();
    void apply();
    void set_self(int k);
    // Writes the pad; false when the pad is unfinished or writing failed (said).
    bool write(const std::filesystem::path& file, const QString& unfinished);

    AppContext& ctx_;
    MatrixPad* pad_;
};

}  // namespace duzuvad::gui
