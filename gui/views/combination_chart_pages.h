#pragma once

#include <QString>
#include <array>
#include <vector>

#include "engine/trends/indicator_combos.h"
#include "gui/services/app_context.h"
#include "gui/views/combination_chart_page.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace duzuvad::gui {

// "扩展系列一" and "扩展系列二": a code from one option and its parameters, charted with its
// swing.
class ExtendPage : public CombinationChartPage {
    Q_OBJECT
public:
    // `page` 1 or 2: the options of that page.
    ExtendPage(Tf_fxd& window, int page);

    ComposedCode code() const override;
    ComboOption option() const;
    QRadioButton* option_button(ComboOption option) const;
    // A parameter list by its control name ("cb_c_lwr_1").
    QComboBox* param(const QString& control) const;

    QPushButton* b_analyse;   // "指标剖析"
    QPushButton* b_tofilter;  // "转至过滤设置"

protected:
    QString title() const override;

private:
    struct Row {
        ComboOption option;
        QRadioButton* radio;
        std::vector<QComboBox*> params;
    };
    std::vector<Row> rows_;
};

// The common combinations of one file in a list with its "设置" button.
class CommonCombinationList {
public:
    CommonCombinationList(AppContext& ctx, const char* file) : ctx_(ctx), file_(file) {}

    // Shows the file's combinations in the list; an unreadable file is said and shows none.
    void load(QComboBox* list);
    // "设置": the list edited in its dialog and written back.
    void edit(QWidget* over);
    const CommonCombination* at(int index) const;

private:
    void show();

    AppContext& ctx_;
    const char* file_;
    QComboBox* list_ = nullptr;
    std::vector<CommonCombination> combinations_;
};

// "指标组合": a feature of up to seven indicators, charted with its swing.
class CombinationFeaturePage : public CombinationChartPage {
    Q_OBJECT
public:
    explicit CombinationFeaturePage(Tf_fxd& window);

    ComposedCode code() const override;
    int feature() const;

    std::array<QLineEdit*, kZhfxCodeEdits> e_zbzhfx;  // e_zbzhfx_1 … e_zbzhfx_7
    QListWidget* lb_zbzhfx;
    QComboBox* cb_zbzhfx_style;  // "常用指标组合"
    QPushButton* b_zbzhfx_set;
    QPushButton* b_zbzhfx_refresh;
    QPushButton* b_zbzhfx_analyse;
    QPushButton* b_zbzhfx_filter;

public Q_SLOTS:
    // A common combination chosen: its codes fill the edits, the chart follows.
    void cb_zbzhfx_styleChange(int index);
    void b_zbzhfx_setClick();

protected:
    QString title() const override;
    QString swing_title() const override;

private:
    CommonCombinationList combinations_;
};

// "形态走势": the pattern of two or three indicators, charted with its pattern names.
class PatternTrendPage : public CombinationChartPage {
    Q_OBJECT
public:
    explicit PatternTrendPage(Tf_fxd& window);

    ComposedCode code() const override;
    int formula_count() const;
    int type() const;  // 0 … 13, or 14 + the item of "更多组合指标"

    QRadioButton* rb_zbzhxt_2zb;
    QRadioButton* rb_zbzhxt_3zb;
    std::array<QLineEdit*, 3> e_zbzhxt_zb;       // e_zbzhxt_zb1 … e_zbzhxt_zb3
    std::vector<QRadioButton*> rb_zbzhxt_types;  // the fourteen pattern types
    QRadioButton* rb_morezhzb;
    QComboBox* cb_morezhzb;  // "更多组合指标"
    QComboBox* cb_zbzhxt_style;
    QPushButton* b_zbzhxt_set;
    QPushButton* b_zbzhxt_refresh;
    QPushButton* b_zbzhxt_analyse;
    QPushButton* b_zbzhxt_filter;
    QPlainTextEdit* m_zbzhxt;

public Q_SLOTS:
    void cb_zbzhxt_styleChange(int index);
    void b_zbzhxt_setClick();
    // "过滤设置": the patterns to keep, chosen in "形态取值".
    void b_zbzhxt_filterClick();

protected:
    QString title() const override;
    bool with_swing() const override { return false; }

private:
    void formulas_changed();
    void type_changed();

    QButtonGroup* types_;
    CommonCombinationList combinations_;
};

}  // namespace duzuvad::gui
