/*
 * Builds the prize-check dialog on the shared editor base, sizing its main and special areas from
 * the current type. Typing a complete issue looks it up in the draw history and fills both number
 * boxes from that draw.
 */
#include "gui/filter/reward_dialog.h"

#include <QStringList>
#include <algorithm>

#include "engine/data/draw_record.h"
#include "engine/filter/prize_check.h"
#include "gui/filter/result_grid.h"

namespace duzuvad::gui {
namespace {

// Each number goes through two_digit, and the parts are joined with '-'.
QString joined(const std::vector<int>& numbers) {
    QStringList parts;
    for (int n : numbers)
        parts << two_digit(n);
    return parts.join(QLatin1Char('-'));
}

}  // namespace

Tf_checkreward::Tf_checkreward(const t_s_dm& history, const CurrentType& type, QWidget* parent)
    : Tf_xgzh(parent), history_(history), type_(type) {
    setWindowTitle(QStringLiteral("对奖"));
    l_qs->setText(QStringLiteral("对奖期数"));
    // The special side is held to 0..2 boxes, so a type with no special numbers hides that box.
    const int specials = std::clamp(type.cur_fhgs, 0, 2);
    set_areas(QString::fromStdString(type.zh_label), number_mask(type.cur_zhgs),
              QString::fromStdString(type.spec_label), number_mask(specials));
    show_boxes(true, specials > 0);
    // The connection is made before the issue is set below, so that setText already fills the
    // numbers from the newest draw.
    connect(e_qs, &QLineEdit::textChanged, this, &Tf_checkreward::fill_from_issue);
    // Most checks are against the newest draw: it is there to begin with.
    const int newest = history.last_drawn();
    if (newest > 0) e_qs->setText(QString::number(history.record(newest)[0]));
}

void Tf_checkreward::fill_from_issue() {
    const QString typed = issue();
    // Partial input is ignored, so lookup only happens once all seven characters are typed.
    if (typed.size() != 7) return;
    const int wanted = typed.toInt();
    if (wanted >= kCandidateIssue) return;  // a predict or candidate record is no draw
    // The search runs from the last record backwards, so if an issue appears twice the later
    // record wins.
    for (int n = history_.record_count(); n >= 1; --n) {
        const DrawRecord& r = history_.record(n);
        if (r[0] != wanted) continue;
        const DrawNumbers d = draw_numbers(r, type_);
        e_zh->setText(joined(d.main));
        e_spec->setText(joined(d.special));
        return;
    }
}

}  // namespace duzuvad::gui
