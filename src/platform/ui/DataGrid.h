#pragma once

#include <QTableView>

namespace ui {

class SqlQueryModel;

// A read-only grid over a SqlQueryModel: whole rows are selected, one at a time, and the
// columns take the model's visibility and sizing whenever they change. A column is as wide as
// its caption and the rows read so far need (the model's width is the least), the user may
// resize it unless the model says otherwise, and the last visible column takes the remaining
// space. Rows keep one fixed height and only the first rows are measured, so big results stay
// fast.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    // Wide enough for every visible column as laid out, with room for the vertical scroll bar,
    // so a window sized from its content shows the last column whole.
    QSize sizeHint() const override;
    SqlQueryModel* queryModel() const { return model_; }

    // Row of the current cell, -1 when there is none.
    int currentRow() const;
    // Makes `row` current and selected (reading pages up to it); -1 leaves no current row.
    void setCurrentRow(int row);

    // Rows measured for a column's width.
    static constexpr int kMeasuredRows = 200;
    // Distinct texts, the longest, measured among those rows.
    static constexpr int kMeasuredTexts = 12;

private:
    void applyColumnLayout();
    // One column's visibility, sizing and width; the grid's wrapping follows every column.
    void applyColumnFormat(int column);
    int contentWidth(int column) const;

    SqlQueryModel* model_ = nullptr;
};

}  // namespace ui
