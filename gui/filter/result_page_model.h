#pragma once

#include <QAbstractTableModel>
#include <QString>

#include "engine/filter/result_store.h"

namespace duzuvad::gui {

// One page of the main results for the grid `sg_zqresult`: a header row, then "第i条", the numbers
// in two-digit form and (once the prize check ran) the hit count.
class ResultPageModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ResultPageModel(const ResultStore& store, QObject* parent = nullptr)
        : QAbstractTableModel(parent), store_(store) {}

    // Shows page p (1-based) of the store; the main area's caption names the number columns.
    void show_page(int page, const QString& zh_label);
    int page() const { return page_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The column header repeats row 0's captions, so they stay in view on a long page.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const ResultStore& store_;
    int page_ = 1;
    int first_ = 1;
    int rows_ = 0;
    QString zh_label_;
};

}  // namespace duzuvad::gui
