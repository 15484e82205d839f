#pragma once

#include "engine/data/draw_store.h"
#include "engine/data/lottery_type.h"
#include "gui/filter/combination_editor.h"

namespace duzuvad::gui {

// "对奖": the draw the paired results are checked against, an issue and its numbers. Typing a
// stored issue fills the numbers from that draw; numbers can also be typed for a draw not yet
// stored.
class Tf_checkreward : public Tf_xgzh {
    Q_OBJECT
public:
    Tf_checkreward(const t_s_dm& history, const CurrentType& type, QWidget* parent = nullptr);

private:
    void fill_from_issue();

    const t_s_dm& history_;
    const CurrentType& type_;
};

}  // namespace duzuvad::gui
