#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "engine/data/lottery_type.h"
#include "gui/services/app_context.h"

namespace duzuvad::gui {

// "彩种": the table of lottery types. Clicking a type makes it current and shows its settings;
// "确定修改" writes them back and saves the table; "确定" accepts the chosen type.
class Tf_cpstyle : public QDialog {
    Q_OBJECT
public:
    explicit Tf_cpstyle(AppContext& ctx, QWidget* parent = nullptr);

    std::array<QRadioButton*, kTypeCount> rb{};  // rb0 .. rb20
    QGroupBox* group_types;
    QGroupBox* group_current;  // "当前选中的彩种设置"
    QLineEdit* e_cpmm;
    QComboBox* combo_zhgs;
    QComboBox* combo_fhgs;
    QComboBox* combo_zh_from;
    QComboBox* combo_zh_to;
    QComboBox* combo_spec_from;
    QComboBox* combo_spec_to;
    QCheckBox* cb_hasspec;
    QComboBox* combo_ltorsz;
    QCheckBox* cb_run;
    QPushButton* Button1;  // "确定修改"
    QPushButton* b_ok;
    QPushButton* Button3;  // "取消"

public Q_SLOTS:
    void rbClick(int index);
    void cb_hasspecClick();
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;
    // The close box accepts, as "确定" does.
    void closeEvent(QCloseEvent* event) override;

private:
    AppContext& ctx_;
};

}  // namespace duzuvad::gui
