// The main menu of Tf_main and what its entries do.
#include <QFileInfo>
#include <QMenuBar>

#include "engine/data/type_editing.h"
#include "gui/analysis/indicator_management_window.h"
#include "gui/filter/combination_window.h"
#include "gui/main/main_window.h"
#include "gui/main/type_editor.h"
#include "gui/maintenance/data_transform_window.h"
#include "gui/maintenance/draw_database_window.h"
#include "gui/schemes/banker_kill_window.h"
#include "gui/views/special_analysis_window.h"

namespace duzuvad::gui {
namespace {

QString text_of(const std::string& s) {
    return QString::fromStdString(s);
}

// One menu item: the member that receives its action, its caption, its slot and whether it starts
// visible. A null action marks a separator, whose caption and handler go unused.
struct MenuEntry {
    QAction* Tf_main::*action;  // null: a separator
    const char* caption;
    void (Tf_main::*handler)();
    bool visible;
};

// A top-level menu: the member that receives its QMenu and its entries in display order.
struct TopMenu {
    QMenu* Tf_main::*menu;
    const char* caption;
    std::initializer_list<MenuEntry> entries;
};

}  // namespace

void Tf_main::build_menu() {
    // Table order is menu order. "蓝号分析" is built and connected but starts hidden.
    const TopMenu menus[] = {
        {&Tf_main::menu_components,
         "组件",
         {
             {&Tf_main::n_zh, "超强组号", &Tf_main::n_zhClick, true},
             {nullptr, "-", nullptr, true},
             {&Tf_main::n_fxd, "综合分析", &Tf_main::n_fxdClick, true},
             {&Tf_main::n_moredb, "更多图表", &Tf_main::n_moredbClick, true},
             {&Tf_main::n_bluefxd, "蓝号分析", &Tf_main::n_bluefxdClick, false},
             {&Tf_main::n_blueanalyse, "蓝球分析", &Tf_main::n_blueanalyseClick, true},
             {nullptr, "-", nullptr, true},
             {&Tf_main::n_tjq, "统计区", &Tf_main::n_tjqClick, true},
             {nullptr, "-", nullptr, true},
             {&Tf_main::n_zbpx, "指标管理", &Tf_main::n_zbpxClick, true},
             {nullptr, "-", nullptr, true},
             {&Tf_main::n_tdsh, "定胆杀号", &Tf_main::n_tdshClick, true},
             {nullptr, "-", nullptr, true},
             {&Tf_main::n_sjbh, "数据变换", &Tf_main::n_sjbhClick, true},
             {nullptr, "-", nullptr, true},
             {&Tf_main::n_set, "设置", &Tf_main::n_setClick, true},
         }},
        {&Tf_main::menu_data,
         "数据维护",
         {
             {&Tf_main::n_cpstyle, "彩种选择", &Tf_main::n_cpstyleClick, true},
             {nullptr, "-", nullptr, true},
             {&Tf_main::n_gxsjq, "数据更新", &Tf_main::n_gxsjqClick, true},
         }},
        {&Tf_main::menu_tools,
         "工具",
         {
             {&Tf_main::n_jsq, "计算器", &Tf_main::n_jsqClick, true},
             {&Tf_main::n_jsb, "记事本", &Tf_main::n_jsbClick, true},
         }},
        {&Tf_main::menu_help,
         "帮助",
         {
             {&Tf_main::n_help, "帮助主题", &Tf_main::n_helpClick, true},
         }},
    };
    QMenuBar* bar = menuBar();
    for (const TopMenu& top : menus) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(top.caption));
        this->*top.menu = menu;
        for (const MenuEntry& e : top.entries) {
            // Separators also get an action, so `visible` applies to them. Only real entries are
            // stored in their member and connected to their handler.
            QAction* action =
                e.action ? menu->addAction(QString::fromUtf8(e.caption)) : menu->addSeparator();
            action->setVisible(e.visible);
            if (!e.action) continue;
            this->*e.action = action;
            connect(action, &QAction::triggered, this, e.handler);
        }
    }
    // "蓝球分析" is enabled only when the current type has special numbers (cur_fhgs > 0).
    // after_type_editor sets it again after each type change.
    n_blueanalyse->setEnabled(ctx.ws.cur.cur_fhgs > 0);
    // "退出" is an action on the menu bar itself, not inside a menu.
    n_exit = bar->addAction(QStringLiteral("退出"));
    connect(n_exit, &QAction::triggered, this, &Tf_main::n_exitClick);
}

// Each page entry opens its page and passes its own caption as the status text.
void Tf_main::n_zhClick() {
    open_page(ts_zh, n_zh->text());
}
void Tf_main::n_fxdClick() {
    open_page(ts_fxd, n_fxd->text());
}
void Tf_main::n_moredbClick() {
    open_page(ts_moredb, n_moredb->text());
}
void Tf_main::n_blueanalyseClick() {
    // The type may have lost its special numbers since the menu was last set.
    if (ctx.ws.cur.cur_fhgs <= 0) return;
    open_page(ts_bluefxd, n_blueanalyse->text());
}
void Tf_main::n_tjqClick() {
    open_page(ts_tjq, n_tjq->text());
}
void Tf_main::n_zbpxClick() {
    open_page(ts_zbpx, n_zbpx->text());
}
void Tf_main::n_tdshClick() {
    open_page(ts_tdsh, n_tdsh->text());
}
void Tf_main::n_setClick() {
    open_page(ts_set, n_set->text());
}

void Tf_main::n_bluefxdClick() {
    // The update window is closed before the single-indicator analysis of "蓝号" over 1..cur_spec_to
    // opens.
    if (f_gxsjq->isVisible()) f_gxsjq->close();
    f_zbpx->open_single_indicator(QStringLiteral("f_num1"), QStringLiteral("蓝号"),
                                  Range{1, ctx.ws.cur.cur_spec_to});
}

void Tf_main::n_sjbhClick() {
    // Every page is closed before the modal transform dialog runs.
    close_all_pages();
    f_bh->exec();
}

void Tf_main::n_gxsjqClick() {
    // true keeps f_gxsjq open through the closing, since it is shown next anyway.
    close_all_pages(true);
    f_gxsjq->exec();
}

void Tf_main::n_cpstyleClick() {
    close_all_pages();
    // The type dialog writes ws.cur_cpstyle while it runs. On cancel the remembered index is
    // restored, so the loaded type and the index stay in step.
    const std::uint8_t remembered = ctx.ws.cur_cpstyle;
    if (f_cpstyle->exec() != QDialog::Accepted) {
        ctx.ws.cur_cpstyle = remembered;
    } else {
        const int index = ctx.ws.cur_cpstyle;
        n_gxsjq->setEnabled(true);
        const bool loaded = ctx.ws.switch_type(index);
        setWindowTitle(text_of(ctx.ws.current_row().name));
        show_warnings();
        // The generic message appears only when loading failed and no warning already explained
        // it, since show_warnings has reported those.
        if (!loaded && ctx.ws.warnings().empty())
            ctx.prompter.message(QStringLiteral("无法读取历史数据"));
        f_tdsh->reload_schemes(index);
        f_zh->rebuild_number_controls();
    }
    // This runs on both branches, so labels, captions, masks and the title are refreshed even
    // after a cancel.
    after_type_editor();
}

void Tf_main::after_type_editor() {
    // apply_label_rule runs first, so the labels copied into ws.cur, the pages and the xgzh_*
    // strings are the ones after the rule.
    tcpstyle& row = ctx.ws.current_row();
    apply_label_rule(row);
    ctx.ws.cur.zh_label = row.zh_label;
    ctx.ws.cur.spec_label = row.spec_label;
    const SpecialPages pages = special_pages_for(row.fhgs, row.spec_label);
    f_zh->show_special_pages(pages);
    f_tdsh->show_special_pages(pages);
    f_zh->set_area_captions(text_of(row.zh_label) + QStringLiteral("过滤"),
                            text_of(row.spec_label) + QStringLiteral("过滤"));
    // The masks come from ws.cur's main and special number counts, not from the row.
    xgzh_zh_mask = text_of(number_mask(ctx.ws.cur.cur_zhgs));
    xgzh_spec_mask = text_of(number_mask(ctx.ws.cur.cur_fhgs));
    xgzh_zh_label = text_of(row.zh_label);
    xgzh_spec_label = text_of(row.spec_label);
    // This title, with "(原始数据)", replaces the plain name set in n_cpstyleClick.
    setWindowTitle(text_of(row.name) + QStringLiteral("(原始数据)"));
    f_zh->refresh_lists();
    n_blueanalyse->setEnabled(ctx.ws.cur.cur_fhgs > 0);
    f_bluefxd->type_changed();
}

void Tf_main::n_jsqClick() {
    // A false result from start_tool is reported as the calculator not being found.
    if (!ctx.shell.start_tool(Shell::Tool::calculator))
        ctx.prompter.message(QStringLiteral("找不到计算器程序"));
}

void Tf_main::n_jsbClick() {
    if (!ctx.shell.start_tool(Shell::Tool::notepad))
        ctx.prompter.message(QStringLiteral("找不到记事本程序"));
}

void Tf_main::n_helpClick() {
    // The help file is looked up under the workspace's data path.
    const QString chm = QString::fromStdString(ctx.ws.data_path("database/help.chm").string());
    if (QFileInfo::exists(chm))
        ctx.shell.open_document(chm);
    else
        ctx.prompter.message(QStringLiteral("帮助文件丢失"));
    ctx.shell.open_document(QStringLiteral("help.htm"));
}

// The question is asked by the close itself, so the title bar's button asks it too.
void Tf_main::n_exitClick() {
    close();
}

}  // namespace duzuvad::gui
