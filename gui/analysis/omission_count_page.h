#pragma once

#include <QAbstractTableModel>
#include <optional>
#include <vector>

#include "engine/analysis/omission_statistics.h"
#include "gui/analysis/analysis_page.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace duzuvad::gui {

class ChartAxesView;

// The table under "遗漏次数统计图": rows "指标取值" … "本次遗漏", a column per shown value.
class OmissionCountModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void set_values(const ValueOmissions* omissions, std::vector<std::int32_t> values);
    // A current omission above the value's maximum is highlighted.
    bool highlighted(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<std::int32_t> values_;
    std::vector<OmissionFooter> figures_;
};

// "遗漏次数统计图": each value's current omission at the end of a range, with its figures.
class OmissionCountPage : public AnalysisPage {
    Q_OBJECT
public:
    static constexpr int kBarsPerView = 30;

    explicit OmissionCountPage(Tf_zbpxz& window);

    void series_changed() override;
    void page_shown(bool fresh) override;
    // "重新统计": false (nothing changed) when a typed issue is not a number.
    bool recount();
    void redraw();
    // The values shown, in the chosen order.
    std::vector<std::int32_t> shown_values() const;
    OmissionCountModel* model() const { return model_; }

    QLineEdit* me_ylcsfrom;
    QLineEdit* me_ylcsto;
    QPushButton* b_ylcs_recount;  // "重新统计"
    QPushButton* b_prevpage;      // "上一页"
    QPushButton* b_nextpage;      // "下一页"
    QPushButton* b_prev;          // "上一条"
    QPushButton* b_next;          // "下一条"
    QRadioButton* rb_regular;     // "常规显示"
    QRadioButton* rb_asc;         // "升序显示"
    QRadioButton* rb_desc;        // "降序显示"
    ChartAxesView* i_ylcstjt;
    QTableView* sg_ylcs;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reorder();
    void move(std::int64_t step);

    ValueOmissions omissions_;
    std::optional<OmissionRanking> ranking_;
    std::int64_t first_ = 0;
    QString title_;
    OmissionCountModel* model_;
};

}  // namespace duzuvad::gui
