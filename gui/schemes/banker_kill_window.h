#pragma once

#include <QWidget>

#include "engine/data/type_editing.h"
#include "gui/services/app_context.h"

namespace duzuvad::gui {

// The banker and kill scheme page.
class Tf_tdsh : public QWidget {
    Q_OBJECT
public:
    explicit Tf_tdsh(AppContext& ctx, QWidget* parent = nullptr) : QWidget(parent), ctx_(ctx) {
        setWindowTitle(QStringLiteral("定胆杀号"));
    }

    // Reads the five scheme files of a lottery type (filled with the scheme files).
    virtual void reload_schemes(int type_index) { Q_UNUSED(type_index); }
    // Shows or hides the special-area scheme pages (filled with those pages).
    virtual void show_special_pages(const SpecialPages& pages) { Q_UNUSED(pages); }

protected:
    AppContext& ctx_;
};

}  // namespace duzuvad::gui
