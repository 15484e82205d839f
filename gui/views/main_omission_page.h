#pragma once

#include "gui/views/omission_table_page.h"

namespace duzuvad::gui {

// "主号遗漏图表": one column per main number, the selection row feeding the predict draw.
class MainOmissionPage : public OmissionTablePage {
    Q_OBJECT
public:
    explicit MainOmissionPage(Tf_fxd& shell, QWidget* parent = nullptr);

    QTableView* sg_zhyltb;
    QComboBox* cb_zhyltb_from;
    QComboBox* cb_zhyltb_to;
    QPushButton* b_zhyltb_sx;
    QRadioButton* rb_show_zh;
    QRadioButton* rb_show_spec;
    QRadioButton* rb_show_zhspec;
    QComboBox* cb_sortaccofq;
    QComboBox* cb_fq;
    QComboBox* cb_specshow;
};

}  // namespace duzuvad::gui
