#pragma once

#include <QWidget>

#include "engine/data/type_editing.h"
#include "gui/main/app_context.h"

namespace duzuvad::gui {

// The combination filter page: conditions, filter runs and the result list.
class Tf_zh : public QWidget {
    Q_OBJECT
public:
    explicit Tf_zh(AppContext& ctx, QWidget* parent = nullptr) : QWidget(parent), ctx_(ctx) {
        setWindowTitle(QStringLiteral("超强组号"));
    }

    // Writes the current conditions to a condition file; empty on success (filled with the
    // condition files).
    virtual QString save_conditions(const QString& path) {
        Q_UNUSED(path);
        return {};
    }
    // Rebuilds the controls that depend on the type's numbers (filled with the condition pages).
    virtual void rebuild_number_controls() {}
    // Shows or hides the special-area filter pages (filled with those pages).
    virtual void show_special_pages(const SpecialPages& pages) { Q_UNUSED(pages); }
    // Captions of the main-area and special-area filter pages (filled with those pages).
    virtual void set_area_captions(const QString& main_area, const QString& special_area) {
        Q_UNUSED(main_area);
        Q_UNUSED(special_area);
    }
    // Refreshes the lists that follow the current type (filled with the condition lists).
    virtual void refresh_lists() {}

protected:
    AppContext& ctx_;
};

}  // namespace duzuvad::gui
