#pragma once

#include "engine/analysis/count_statistics.h"
#include "gui/analysis/analysis_page.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace duzuvad::gui {

class ChartAxesView;

// "分项统计": the draws' values counted by parity, primes, zones or remainders, as bars.
class ItemCountPage : public AnalysisPage {
    Q_OBJECT
public:
    explicit ItemCountPage(Tf_zbpxz& window);

    void series_changed() override;
    void page_shown(bool fresh) override;

    // What the bars show now.
    const ItemCounts& counts() const { return counts_; }
    void rebuild();

    QRadioButton* rb_fxtj_near;  // "近" N "期统计"
    QComboBox* combo_fxtj_nearqs;
    QScrollBar* sb_fxtj;
    QRadioButton* rb_fxtj_custom;  // "自定义"
    QComboBox* cb_fxtj_from;
    QComboBox* cb_fxtj_to;
    QRadioButton* rb_fxtj_jo;  // "奇偶"
    QRadioButton* rb_fxtj_zh;  // "质合"
    QRadioButton* rb_fxtj_fq;  // "分区"
    QComboBox* combo_fq;
    QRadioButton* rb_fxtj_ys;  // "除" N "余数"
    QComboBox* combo_ys;
    QRadioButton* rb_fxtj_cs;   // "显示次数"
    QRadioButton* rb_fxtj_bfb;  // "显示百分比例"
    QPushButton* b_fxtj_fqfw;   // "分区及范围"
    ChartAxesView* i_fxtj;
    QPlainTextEdit* m_fxtj;

public Q_SLOTS:
    void b_fxtj_fqfwClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill_issues();
    void redraw();
    std::pair<int, int> draws() const;

    ItemCounts counts_;
    int quiet_ = 0;
};

}  // namespace duzuvad::gui
