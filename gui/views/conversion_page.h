#pragma once

#include <QString>
#include <functional>

#include "engine/trends/conversions.h"
#include "gui/views/conversion_models.h"
#include "gui/views/fixed_columns_view.h"
#include "gui/views/trend_page.h"

class QComboBox;
class QLineEdit;
class QProgressBar;
class QProgressDialog;
class QPushButton;
class QTabWidget;

namespace duzuvad::gui {

// "转换法杀号" (ts_zhb): "转换表" shows an indicator and its conversions per draw and finds the
// values that give wanted conversions; "转换法杀号" kills values from repeated conversions over
// a range of draws and scores the kills.
class ConversionPage : public TrendPage {
    Q_OBJECT
public:
    explicit ConversionPage(Tf_fxd& window);

    void refresh() override;
    void scroll_step(bool down) override;
    void reset() override;

    // The chosen indicators: code and name.
    ConversionIndicator table_indicator() const;
    ConversionIndicator kill_indicator() const;
    const ConversionTableModel& table_model() const { return *table_model_; }
    const ConversionTableModel& kill_table_model() const { return *kill_table_model_; }
    const ConversionKillModel& kill_model() const { return *kill_model_; }

    // Sees the progress dialog of a kill run at each row (tests stop runs through it).
    std::function<void(QProgressDialog&)> progress_observer;

    QTabWidget* pc_zhb;
    QWidget* ts_zhb1;    // "转换表"
    QWidget* ts_zhb1sh;  // "转换法杀号"

    QComboBox* cb_zhb1_zb;
    QPushButton* b_zhb1_sx;  // "刷新"
    QPushButton* b_zhb1_zbpx;
    QComboBox* cb_zhb1_dc;
    QLineEdit* e_zhb1_ycqqz;
    QPushButton* b_zhb1_js;
    QLineEdit* e_zhb1_zbqz;
    QPushButton* b_zhb1_dc;
    FixedColumnsView* sg_zhb1;

    QComboBox* cb_zhb1sh_zb;
    QComboBox* cb_zhb1sh_qsfrom;
    QComboBox* cb_zhb1sh_qsto;
    QComboBox* cb_zhb1sh_param1;
    QComboBox* cb_zhb1sh_param2;
    QComboBox* cb_zhb1sh_shwidth;
    QPushButton* Button55;
    QProgressBar* pb_zhb1sh;
    FixedColumnsView* sg_zhb1sh;
    FixedColumnsView* sg_shaccozhb1;

public Q_SLOTS:
    void b_zhb1_sxClick();
    void b_zhb1_jsClick();
    void b_zhb1_dcClick();
    void b_zhb1_zbpxClick();
    void Button55Click();

private:
    QWidget* build_table_page();
    QWidget* build_kill_page();
    // "转换表" from the store for the chosen indicator.
    void build_table();
    // The kill sub-page's refusals: a message and nothing shown; true when the run may go on.
    bool range_and_levels_ok(int& first_record, int& last_record, bool say);
    void clear_kill_page();
    void size_table_columns(FixedColumnsView* view, const ConversionTableModel& model);
    void size_kill_columns();
    void select_last_row(FixedColumnsView* view);
    void analyse_table_indicator();

    ConversionTableModel* table_model_;
    ConversionTableModel* kill_table_model_;
    ConversionKillModel* kill_model_;
};

}  // namespace duzuvad::gui
