#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "gui/maintenance/draw_table_model.h"
#include "gui/services/app_context.h"

namespace duzuvad::gui {

class Tf_addsj;
class Tf_informdownload;
class Tf_showpic;
class Tf_xgzh;

// The draw database window: the history of the current type, edited, imported and exported.
// Every change is saved at once; a save that fails is reported and the draws stay in memory, so
// they can still be exported.
class Tf_gxsjq : public QDialog {
    Q_OBJECT
public:
    explicit Tf_gxsjq(AppContext& ctx, QWidget* parent = nullptr);
    ~Tf_gxsjq() override;

    // The windows "在线更新" runs the update with; the main window owns them.
    void set_online_update(Tf_informdownload* notice, Tf_showpic* wait);

    // Fills the grid from the history, selects the last draw and focuses the grid.
    void refresh_grid();
    // The record shown in the selected row; 0 when no row is selected.
    int selected_record() const;

    QTableView* sg_sjk;
    DrawTableModel* grid_model;
    QGroupBox* group_add;  // "数据添加"
    QLineEdit* e_qs;
    QLabel* l_zh;
    QLineEdit* e_zh;
    QLabel* l_spec;
    QLineEdit* e_spec;
    QPushButton* Button2;   // "添加"
    QPushButton* b_picadd;  // "图形化添加", shown by a double-click on the group's frame
    QPushButton* b_adddr;
    QPushButton* Button1;
    QPushButton* b_overlapdr;
    QPushButton* b_dc;
    QPushButton* Button4;
    QPushButton* b_modify;
    QPushButton* b_delete;
    // What the last action did ("已导入N期" …), under the buttons.
    QLabel* l_status;

    Tf_xgzh* f_xgzh;
    Tf_addsj* f_addsj;

public Q_SLOTS:
    void Button2Click();
    void b_modifyClick();
    void b_deleteClick();
    void Button4Click();
    // "追加导入" and "覆盖导入": the button that was pressed decides.
    void b_adddrClick();
    void b_dcClick();
    void Button1Click();
    void b_picaddClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void import_file(bool replace);
    void size_grid();
    // Tells the user when the history could not be written; the draws stay in memory.
    bool report_save(bool saved);

    AppContext& ctx_;
    Tf_informdownload* notice_ = nullptr;
    Tf_showpic* wait_ = nullptr;
};

}  // namespace duzuvad::gui
