#pragma once

#include "gui/views/omission_table_page.h"

namespace duzuvad::gui {

// "尾数遗漏图表": one column per tail digit 0..9 in the chosen order.
class TailOmissionPage : public OmissionTablePage {
    Q_OBJECT
public:
    explicit TailOmissionPage(Tf_fxd& shell, QWidget* parent = nullptr);

    QTableView* sg_ws_zqyltb;
    QComboBox* cb_ws_from;
    QComboBox* cb_ws_to;
    QPushButton* b_ws_sx;
    QRadioButton* rb_ws_show_zh;
    QRadioButton* rb_ws_show_spec;
    QRadioButton* rb_ws_show_zhspec;
    QComboBox* cb_ws_sortaccofq;
    QComboBox* cb_ws_fq;
    QComboBox* cb_ws_specshow;
};

}  // namespace duzuvad::gui
