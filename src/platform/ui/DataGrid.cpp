#include "platform/ui/DataGrid.h"

#include "platform/ui/SqlModels.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QSet>
#include <QStyle>
#include <algorithm>

namespace ui {

namespace {

// The same captions and row numbers come back in every grid the program opens, and shaping
// them is most of what sizing a header costs: each text's size is measured once for the
// header's font. Only headers of the program's own models in the program's style, with no sort
// indicator, are kept: their size hangs on nothing else.
class GridHeader : public QHeaderView {
public:
    GridHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent)
    {
        // As the headers a table makes for itself.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        if (!qobject_cast<const SqlQueryModel*>(model()) || style() != QApplication::style() || isSortIndicatorShown())
            return QHeaderView::sectionSizeFromContents(logicalIndex);
        static QHash<QString, QSize> measured;
        if (fontKey_.isEmpty())
            fontKey_ = font().key() + (orientation() == Qt::Vertical ? u'v' : u'h');
        const QString key = fontKey_ + model()->headerData(logicalIndex, orientation()).toString();
        if (const auto known = measured.constFind(key); known != measured.cend())
            return *known;
        // Captions and row numbers the program shows: a few thousand at most. The bound only
        // guards memory.
        if (measured.size() >= 8192)
            measured.clear();
        const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
        measured.insert(key, size);
        return size;
    }

    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange)
            fontKey_.clear();
        QHeaderView::changeEvent(event);
    }

private:
    // The font's description, with the orientation: it begins every key this header looks up.
    mutable QString fontKey_;
};

}  // namespace

DataGrid::DataGrid(QWidget* parent) : QTableView(parent)
{
    setHorizontalHeader(new GridHeader(Qt::Horizontal, this));
    setVerticalHeader(new GridHeader(Qt::Vertical, this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the next control; the arrows move inside it.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setAlternatingRowColors(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
}

void DataGrid::setModel(QAbstractItemModel* model)
{
    if (model_)
        disconnect(model_, nullptr, this, nullptr);
    QTableView::setModel(model);
    model_ = qobject_cast<SqlQueryModel*>(model);
    if (model_) {
        connect(model_, &SqlQueryModel::columnLayoutChanged, this, &DataGrid::applyColumnLayout);
        connect(model_, &SqlQueryModel::columnFormatChanged, this, &DataGrid::applyColumnFormat);
        applyColumnLayout();
    }
}

void DataGrid::applyColumnLayout()
{
    for (int column = 0; column < model_->columnFormatCount(); ++column)
        applyColumnFormat(column);
}

void DataGrid::applyColumnFormat(int column)
{
    QHeaderView* header = horizontalHeader();
    const ColumnFormat& format = model_->columnFormat(column);
    setColumnHidden(column, !format.visible);
    header->setSectionResizeMode(column, format.resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
    const int least = format.width > 0 ? format.width : header->defaultSectionSize();
    header->resizeSection(column, format.visible ? qMax(least, contentWidth(column)) : least);
    bool wrap = false;
    for (int c = 0; c < model_->columnFormatCount(); ++c)
        wrap = wrap || model_->columnFormat(c).wrapText;
    setWordWrap(wrap);
    updateGeometry();
}

// Shaping text is costly: only the longest texts of the column are measured, and the delegate
// sizes just the widest of them.
int DataGrid::contentWidth(int column) const
{
    int width = horizontalHeader()->sectionSizeHint(column);
    const int rows = qMin(model_->rowCount(), kMeasuredRows);
    if (rows == 0)
        return width;
    QList<std::pair<QString, int>> texts;  // text and its row, longest first
    texts.reserve(rows);
    for (int row = 0; row < rows; ++row)
        texts.append({model_->index(row, column).data(Qt::DisplayRole).toString(), row});
    std::stable_sort(texts.begin(), texts.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    const QFontMetrics metrics = fontMetrics();
    QSet<QString> measured;
    int widest = texts.first().second;
    int widestText = -1;
    for (const auto& [text, row] : texts) {
        if (measured.size() == kMeasuredTexts)
            break;
        if (measured.contains(text))
            continue;
        measured.insert(text);
        if (const int w = metrics.horizontalAdvance(text); w > widestText) {
            widestText = w;
            widest = row;
        }
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex index = model_->index(widest, column);
    return qMax(width, itemDelegateForIndex(index)->sizeHint(option, index).width() + (showGrid() ? 1 : 0));
}

QSize DataGrid::sizeHint() const
{
    QSize hint = QTableView::sizeHint();
    const QHeaderView* header = horizontalHeader();
    int columns = 0;
    for (int column = 0; column < header->count(); ++column)
        if (!header->isSectionHidden(column))
            columns += header->sectionSize(column);
    const int chrome = 2 * frameWidth() + (verticalHeader()->isHidden() ? 0 : verticalHeader()->sizeHint().width())
                       + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    hint.setWidth(qMax(hint.width(), columns + chrome));
    return hint;
}

int DataGrid::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void DataGrid::setCurrentRow(int row)
{
    if (!model() || row < 0) {
        setCurrentIndex(QModelIndex());
        clearSelection();
        return;
    }
    while (row >= model()->rowCount() && model()->canFetchMore(QModelIndex()))
        model()->fetchMore(QModelIndex());
    if (row >= model()->rowCount())
        return;
    int column = 0;
    while (column < model()->columnCount() && isColumnHidden(column))
        ++column;
    const QModelIndex target = model()->index(row, column);
    setCurrentIndex(target);
    scrollTo(target);
}

}  // namespace ui
