#pragma once

#include "gui/views/omission_table_page.h"

namespace duzuvad::gui {

// "蓝号遗漏图表": one column per special number; no selection.
class SpecialOmissionPage : public OmissionTablePage {
    Q_OBJECT
public:
    explicit SpecialOmissionPage(Tf_fxd& shell, QWidget* parent = nullptr);

    QTableView* sg_fqyltb;
    QComboBox* cb_fqyltb_from;
    QComboBox* cb_fqyltb_to;
    QPushButton* b_fqyltb_sx;
    QComboBox* cb_f_fq;
    QComboBox* cb_f_specshow;
};

}  // namespace duzuvad::gui
