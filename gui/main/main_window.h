#pragma once

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/analysis/analysis_components.h"
#include "gui/services/analysis_opener.h"
#include "gui/services/app_context.h"

namespace duzuvad::gui {

class Tf_tjq;
class Tf_zh;
class Tf_fxd;
class Tf_moredb;
class Tf_bluefxd;
class Tf_zbpx;
class Tf_zbpxz;
class Tf_tdsh;
class Tf_set;
class Tf_gxsjq;
class Tf_bh;
class Tf_informdownload;
class Tf_coldhotset;
class Tf_showpic;
class Tf_cpstyle;

// The main window: the menu, and one page control whose pages host the analysis windows. Pages
// are opened from the menu and stand in the order they were opened. It opens every indicator
// analysis: on its own page, or in a window of its own over a dialog.
class Tf_main : public QMainWindow, public AnalysisOpener {
    Q_OBJECT
public:
    explicit Tf_main(AppContext& ctx, QWidget* parent = nullptr);
    ~Tf_main() override;

    // The page-opening rule: shows the page's window, adds its tab after the open ones when it
    // was closed, activates it and writes status_text into the status bar.
    void open_page(QWidget* page, const QString& status_text);
    // The close-all rule before a modal window takes over; keep_gxsjq leaves the draw database
    // window alone (it is shown next).
    void close_all_pages(bool keep_gxsjq = false);
    // The page whose tab shows in each position, left to right.
    QList<QWidget*> open_pages() const;

    bool analyse(const QString& expression, const QString& caption, std::optional<Range> range,
                 QWidget* over = nullptr) override;
    void show_series(AnalysisSeries series, QWidget* over = nullptr) override;

    AppContext& ctx;

    QTabWidget* pagecontrol1;
    QWidget* ts_tjq;
    QWidget* ts_zh;
    QWidget* ts_fxd;
    QWidget* ts_moredb;
    QWidget* ts_bluefxd;
    QWidget* ts_zbpx;
    QWidget* ts_zbpxz;
    QWidget* ts_tdsh;
    QWidget* ts_set;
    QStatusBar* StatusBar1;
    QLabel* status_panel;
    QLabel* zbpxz_status;  // the analysis page's own status panel
    QMenu* pm1;
    QAction* mi_close;

    // MainMenu1 (menuBar()) and its entries.
    QMenu* menu_components;
    QMenu* menu_data;
    QMenu* menu_tools;
    QMenu* menu_help;
    QAction* n_zh;
    QAction* n_fxd;
    QAction* n_moredb;
    QAction* n_bluefxd;
    QAction* n_blueanalyse;  // "蓝球分析"
    QAction* n_tjq;
    QAction* n_zbpx;
    QAction* n_tdsh;
    QAction* n_sjbh;
    QAction* n_set;
    QAction* n_cpstyle;
    QAction* n_gxsjq;
    QAction* n_jsq;
    QAction* n_jsb;
    QAction* n_help;
    QAction* n_exit;

    // The windows, each created once.
    Tf_tjq* f_tjq;
    Tf_zh* f_zh;
    Tf_fxd* f_fxd;
    Tf_moredb* f_moredb;
    Tf_bluefxd* f_bluefxd;
    Tf_zbpx* f_zbpx;
    Tf_zbpxz* f_zbpxz;
    Tf_tdsh* f_tdsh;
    Tf_set* f_set;
    Tf_gxsjq* f_gxsjq;
    Tf_bh* f_bh;
    Tf_informdownload* f_informdownload;
    Tf_coldhotset* f_coldhotset;
    Tf_showpic* f_showpic;
    Tf_cpstyle* f_cpstyle;

    // Program-wide tables the analysis windows read.
    std::uint8_t page_count = 0;
    std::array<QImage, 4> ball_pictures;  // pic\pic1.bmp .. pic\pic4.bmp
    tzbpxz_zj1 analysis_components;
    std::array<std::uint8_t, 7> latest_draw{};
    int screen_width = 0;
    int screen_height = 0;
    // The edit masks and labels of the combination editor, set at every type switch.
    QString xgzh_zh_mask;
    QString xgzh_spec_mask;
    QString xgzh_zh_label;
    QString xgzh_spec_label;

public Q_SLOTS:
    void n_zhClick();
    void n_fxdClick();
    void n_moredbClick();
    void n_bluefxdClick();
    void n_blueanalyseClick();
    void n_tjqClick();
    void n_zbpxClick();
    void n_tdshClick();
    void n_sjbhClick();
    void n_setClick();
    void n_cpstyleClick();
    void n_gxsjqClick();
    void n_jsqClick();
    void n_jsbClick();
    void n_helpClick();
    void n_exitClick();
    void mi_closeClick();
    // Hides the page of tab index, as "关闭当前页" does for the current one.
    void close_page(int index);
    void pagecontrol1Change(int index);

Q_SIGNALS:
    // The window has closed and saved what it keeps at exit; the program ends.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_pages();
    void build_menu();
    void FormCreate();
    void FormShow();
    void FormClose();
    // What follows the type editor, whether it was accepted or not.
    void after_type_editor();
    void show_warnings();
    QWidget* window_of(QWidget* page) const;

    std::vector<std::pair<QWidget*, QWidget*>> hosted_;  // page, its window
    QStringList pending_messages_;                       // shown once the window is up
    bool shown_once_ = false;
    int quiet_ = 0;  // > 0 while the rules move pages themselves
};

}  // namespace duzuvad::gui
