#pragma once

#include <QPointer>
#include <QTabWidget>
#include <QWidget>
#include <array>
#include <functional>

#include "engine/data/type_editing.h"
#include "engine/schemes/scheme_files.h"
#include "gui/schemes/scheme_page.h"
#include "gui/schemes/synthesis_window.h"
#include "gui/services/app_context.h"

namespace duzuvad::gui {

// "提胆与杀号": one page per scheme kind, in the kind table's order. Holds the five file-backed
// scheme sets of the current lottery type; the custom page holds its own definition.
class Tf_tdsh : public QWidget {
    Q_OBJECT
public:
    explicit Tf_tdsh(AppContext& ctx, QWidget* parent = nullptr);

    // Reads (creating when absent) the five scheme files of a lottery type; each page then shows
    // slot 1 of its current scheme.
    void reload_schemes(int type_index);
    // Shows or hides "副区杀号" and "副区定胆"; "主区杀号" becomes the active page.
    void show_special_pages(const SpecialPages& pages);

    // Showing the window (not a tab switch of the main window) runs FormShow.
    void setVisible(bool visible) override;

    SchemePage* page(SchemeKind kind) const { return pages_[static_cast<std::size_t>(kind)]; }
    // The five sets of the current type, shared with the windows that search and optimise.
    SchemeSets& sets() { return sets_; }
    int type_index() const { return type_index_; }

    QTabWidget* pc_tdsh;

    // Hand-overs to the combination filter, set by the main window: its self-set condition
    // dialog, and its custom-indicator condition for an expression over a value range.
    std::function<bool()> add_self_condition;
    std::function<bool(const QString& expression, int from, int to)> add_custom_condition;

    // "方案综合" for a page: its kind, its start issue, the custom page's definition.
    void open_synthesis(const SchemePage& from);
    // The open "方案综合" window, if any.
    Tf_fazh* synthesis_window() const { return f_fazh_; }

public Q_SLOTS:
    // Every start-issue list refilled from the store.
    void FormShow();

private:
    AppContext& ctx_;
    SchemeSets sets_;
    int type_index_ = 0;
    QStringList pending_errors_;  // scheme files that could not be read or created
    std::array<SchemePage*, kSchemeKindCount> pages_{};
    QPointer<Tf_fazh> f_fazh_;
};

}  // namespace duzuvad::gui
