/*
 * Converts a cell font to a QFont, using the platform interface font for the default name.
 */
#include "gui/widgets/grid_cell.h"

#include <QGuiApplication>

namespace duzuvad::gui {

QFont to_qfont(const t_s_font& f) {
    if (f.name.isEmpty() || f.name == QLatin1String(kDefaultFontName)) return ui_font(f.size);
    QFont q(f.name);
    q.setPointSize(f.size > 0 ? f.size : 8);
    return q;
}

}  // namespace duzuvad::gui
