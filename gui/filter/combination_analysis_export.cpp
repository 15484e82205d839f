// The custom indicators exported by the indicator analysis.
#include "gui/filter/combination_window.h"

#include <QCheckBox>

#include "engine/filter/condition_slots.h"
#include "gui/filter/list_condition_page.h"
#include "gui/filter/special_area_page.h"
#include "gui/filter/special_condition_panel.h"

namespace duzuvad::gui {

bool Tf_zh::add_exported_custom(ExportList list, const CustomEntry& entry) {
    // A longer list would be cut short by the condition model and lose values silently.
    if (entry.values.size() > static_cast<std::size_t>(kMaxValues)) {
        ctx_.prompter.message(QStringLiteral("符合条件的取值多于%1个，未导出").arg(kMaxValues));
        return false;
    }
    ListConditionPage* page = list == ExportList::main   ? page_selfzb
                              : list == ExportList::blue ? special_area->blue_panel->page_selfzb
                                                         : special_area->back_panel->page_selfzb;
    const EditOutcome r = page->add_entry(entry);
    if (!r.done) {
        if (!r.message.empty()) ctx_.prompter.message(QString::fromStdString(r.message));
        return false;
    }
    // Ticked through its click, so the list is enabled as the user would enable it.
    page->group->setChecked(false);
    page->group->click();
    ctx_.prompter.message(QString::fromStdString(export_confirmation(list, ctx_.ws.cur.zh_label)));
    return true;
}

}  // namespace duzuvad::gui
