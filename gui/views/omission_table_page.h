#pragma once

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <array>

#include "engine/trends/omission_table.h"
#include "gui/views/omission_cell_delegate.h"
#include "gui/views/omission_table_model.h"

namespace duzuvad::gui {

class Tf_fxd;

// What one of the three omission table pages of the trend window shows, and its controls' names.
struct OmissionPageSpec {
    OmissionArea area;
    const char* grid;
    const char* from;
    const char* to;
    const char* refresh;
    std::array<const char*, 3> show;  // "主号", "副号", "主号和副号"; null where absent
    const char* order;                // null where absent
    const char* parts;
    const char* filter;
    int default_parts;
};

// An omission table page: range lists, options, "刷新" and the grid with its selection row.
// Rebuilds when it is refreshed by the window and on every change of its range or options.
class OmissionTablePage : public QWidget {
    Q_OBJECT
public:
    OmissionTablePage(Tf_fxd& shell, const OmissionPageSpec& spec, QWidget* parent = nullptr);

    // Builds the table over the chosen range, then selects column 1 of the last row and focuses
    // the grid.
    void refresh();
    // Range to the last 100 draws and no picks, as the window does when it is shown.
    void reset_range_and_picks();
    // Chooses a "to" item without rebuilding.
    void select_to(int row);
    // Moves the grid's top row by one.
    void scroll_step(bool down);

    OmissionTableModel* model() const { return model_; }
    QTableView* grid() const { return grid_; }
    QComboBox* from_list() const { return from_; }
    QComboBox* to_list() const { return to_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QTableView* grid_;
    QComboBox* from_;
    QComboBox* to_;
    QPushButton* refresh_;
    std::array<QRadioButton*, 3> show_{};
    QComboBox* order_ = nullptr;
    QComboBox* parts_;
    QComboBox* filter_;

private:
    void options_changed();
    DrawTextShow shown_numbers() const;
    void apply_widths();

    Tf_fxd& shell_;
    OmissionPageSpec spec_;
    OmissionTableModel* model_;
    OmissionCellDelegate* delegate_;
};

}  // namespace duzuvad::gui
