#pragma once

#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QWidget>
#include <array>

#include "gui/services/app_context.h"
#include "gui/views/data_table_model.h"
#include "gui/views/fixed_columns_view.h"

namespace duzuvad::gui {

// "常规数据表": the three general data tables of the history on sub-pages "数据表1", "数据表2"
// and "数据表3". A sub-page rebuilds its grid whenever it is shown; "刷新" rebuilds all three.
class DataTablesPage : public QWidget {
    Q_OBJECT
public:
    explicit DataTablesPage(AppContext& ctx, QWidget* parent = nullptr);

    // Rebuilds all three grids from the store, as "刷新" does.
    void refresh();

    QPushButton* Button1;
    QTabWidget* pc_cgsjb;
    QWidget* ts_cgsjb1;
    QWidget* ts_cgsjb2;
    QWidget* ts_cgsjb3;
    FixedColumnsView* sg_cgsjb;
    FixedColumnsView* sg_cgsjb2;
    FixedColumnsView* sg_cgsjb3;

protected:
    void showEvent(QShowEvent* event) override;

private Q_SLOTS:
    void Button1Click();
    void pc_cgsjbChange(int index);

private:
    // Grid 0..2: fills its model from the store, sets the widths, selects the first non-fixed
    // cell of the last row and, when its sub-page is current, focuses it.
    void rebuild(int grid);
    FixedColumnsView* grid_view(int grid) const;

    AppContext& ctx_;
    std::array<DataTableModel*, 3> models_{};
};

}  // namespace duzuvad::gui
