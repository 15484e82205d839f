#pragma once

#include <QDialog>

#include "engine/data/draw_store.h"

class QComboBox;

namespace duzuvad::gui {

// "选择期号": every issue of the history, the last one preselected.
class Tf_qh : public QDialog {
    Q_OBJECT
public:
    explicit Tf_qh(const t_s_dm& history, QWidget* parent = nullptr);
    // The chosen draw's record number in the history, 0 when there is none.
    int chosen_record() const;

    QComboBox* cb_qh;
};

}  // namespace duzuvad::gui
