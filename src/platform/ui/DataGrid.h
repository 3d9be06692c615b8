#pragma once

#include <QTableView>

namespace ui {

class SqlQueryModel;

// A read-only grid over a SqlQueryModel: whole rows are selected, one at a time, and the
// columns take the model's widths, visibility and sizing whenever they change. Rows keep one
// fixed height and widths are never measured from the data, so big results stay fast.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    SqlQueryModel* queryModel() const { return model_; }

    // Row of the current cell, -1 when there is none.
    int currentRow() const;
    // Makes `row` current and selected (reading pages up to it); -1 leaves no current row.
    void setCurrentRow(int row);

private:
    void applyColumnLayout();

    SqlQueryModel* model_ = nullptr;
};

}  // namespace ui
