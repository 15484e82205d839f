#pragma once

#include <QAbstractTableModel>
#include <optional>
#include <vector>

#include "engine/analysis/omission_statistics.h"
#include "gui/analysis/value_bar_page.h"

class QLineEdit;
class QPushButton;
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
class OmissionCountPage : public ValueBarPage {
    Q_OBJECT
public:
    static constexpr int kBarsPerView = 30;

    explicit OmissionCountPage(Tf_zbpxz& window);

    void series_changed() override;
    void page_shown(bool fresh) override;
    // "重新统计": false (nothing changed) when a typed issue is not a number.
    bool recount();
    void redraw() override;
    // The values shown, in the chosen order.
    std::vector<std::int32_t> shown_values() const;
    OmissionCountModel* model() const { return model_; }

    QLineEdit* me_ylcsfrom;
    QLineEdit* me_ylcsto;
    QPushButton* b_ylcs_recount;  // "重新统计"
    ChartAxesView* i_ylcstjt;
    QTableView* sg_ylcs;

private:
    void reorder() override;
    std::int64_t bar_count() const override;

    ValueOmissions omissions_;
    std::optional<OmissionRanking> ranking_;
    OmissionCountModel* model_;
};

}  // namespace duzuvad::gui
