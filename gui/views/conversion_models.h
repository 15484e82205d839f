#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <vector>

#include "engine/trends/conversions.h"

namespace duzuvad::gui {

// What a row of a conversion grid shows besides the numbers of the table.
struct ConversionRowTexts {
    QString issue;     // "预测区" for the predict draw
    QString numbers;   // "开奖号"
    QString specials;  // the special-number column of the kill page
};

// A conversion table as a grid: "期数", "开奖号", on the kill page the special numbers, the
// indicator value and its conversions. A table of 200 levels has some 600,000 cells, so the
// cells are read from the engine's table as they are painted.
class ConversionTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ConversionTableModel(bool special_column, QObject* parent = nullptr);

    // `rows` holds one entry per table row.
    void set_table(ConversionTable table, std::vector<ConversionRowTexts> rows,
                   QString value_heading, QString special_heading);
    void clear();

    const ConversionTable& table() const { return table_; }
    const ConversionRowTexts& row_texts(int row) const {
        return rows_[static_cast<std::size_t>(row)];
    }
    // The grid column of the table's column 0 (the indicator value).
    int value_column() const { return special_column_ ? 3 : 2; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    bool special_column_;
    ConversionTable table_;
    std::vector<ConversionRowTexts> rows_;
    QString value_heading_;
    QString special_heading_;
};

// The result grid of "转换法杀号": one row per draw of the range, "预测期" and "正确率"; the rows
// whose kill was right are painted green across.
class ConversionKillModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 7;
    enum Column { issue, numbers, specials, value, killed, verdict, positions };

    using QAbstractTableModel::QAbstractTableModel;

    struct Row {
        std::array<QString, kColumns> cells;
        bool right = false;
    };
    void set_rows(std::vector<Row> rows, QString value_heading, QString special_heading);
    void clear();
    const Row& row(int r) const { return rows_[static_cast<std::size_t>(r)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::vector<Row> rows_;
    QString value_heading_;
    QString special_heading_;
};

}  // namespace duzuvad::gui
