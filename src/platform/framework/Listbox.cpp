#include "Listbox.h"

#include "Font.h"
#include "ListboxView.h"

#include <QItemSelectionModel>
#include <QScrollBar>

#include <iterator>
#include <utility>

namespace {
constexpr int disclosureWidth = 16;
constexpr int depthIndent = 14;
constexpr int flatIndent = 3;
} // namespace

Listbox::Listbox(QWidget* parent)
    : Control(new ListboxView(parent, *this)), view_(static_cast<ListboxView*>(&Widget())),
      model_(new ListboxModel(*this, view_))
{
    view_->setModel(model_);
    sortDirections_.assign(static_cast<std::size_t>(columnCount_), 1);
}

// The model goes with the view, which the window destroys first.
Listbox::~Listbox() = default;

void Listbox::BeginQuietReset()
{
    if (resetPending_)
        return;
    resetPending_ = true;
    model_->BeginReset();
    // The event loop's next turn tells the view, if nothing asked for the rows before.
    QMetaObject::invokeMethod(
        model_, [this] { Announce(); }, Qt::QueuedConnection);
}

void Listbox::Announce()
{
    InsertBlock();
    if (!resetPending_)
        return;
    resetPending_ = false;
    model_->EndReset();
}

void Listbox::InsertBlock()
{
    if (block_.empty())
        return;
    // Out of the way first: while the view is told, the list holds the rows it knows and then these.
    std::vector<Row> block = std::exchange(block_, {});
    const auto at = static_cast<std::ptrdiff_t>(blockAt_);
    if (!resetPending_)
        model_->BeginInsert(static_cast<int>(at), static_cast<int>(at) + static_cast<int>(block.size()) - 1);
    rows_.insert(rows_.begin() + at, std::make_move_iterator(block.begin()), std::make_move_iterator(block.end()));
    if (!resetPending_)
        model_->EndInsert();
}

template <class Self>
auto& Listbox::RowIn(Self& self, int row)
{
    auto at = static_cast<std::size_t>(row);
    if (!self.block_.empty() && at >= self.blockAt_) {
        if (at < self.blockAt_ + self.block_.size())
            return self.block_[at - self.blockAt_];
        at -= self.block_.size();
    }
    return self.rows_[at];
}

Listbox::Row& Listbox::RowAt(int row) { return RowIn(*this, row); }

const Listbox::Row& Listbox::RowAt(int row) const { return RowIn(*this, row); }

int Listbox::ListRow(int viewRow) const
{
    const bool belowBlock = !block_.empty() && static_cast<std::size_t>(viewRow) >= blockAt_;
    return belowBlock ? viewRow + static_cast<int>(block_.size()) : viewRow;
}

void Listbox::AddRow(const QString& text) { AddRowOfKind(text, false); }

void Listbox::AddFolder(const QString& text) { AddRowOfKind(text, true); }

void Listbox::AddRowOfKind(const QString& text, bool folder)
{
    Row row;
    row.first.text = text;
    row.rest.resize(ExtraColumns());
    row.folder = folder;
    if (expansions_.empty()) {
        const int at = ListCount();
        if (!resetPending_)
            model_->BeginInsert(at, at);
        rows_.push_back(std::move(row));
        if (!resetPending_)
            model_->EndInsert();
        lastIndex_ = at;
        return;
    }
    Expansion& innermost = expansions_.back();
    const int at = innermost.insertAt;
    row.depth = RowAt(innermost.folder).depth + 1;
    // Every folder being expanded lies above the new row, and each one's next child comes
    // after it.
    for (Expansion& expansion : expansions_)
        ++expansion.insertAt;
    const auto blockAt = static_cast<std::size_t>(at);
    if (!block_.empty() && (blockAt < blockAt_ || blockAt > blockAt_ + block_.size()))
        InsertBlock();
    if (block_.empty())
        blockAt_ = blockAt;
    block_.insert(block_.begin() + static_cast<std::ptrdiff_t>(blockAt - blockAt_), std::move(row));
    lastIndex_ = at;
}

void Listbox::DeleteAllRows()
{
    // The rows that follow are told to the view at once, when it next needs them: a list
    // that is filled anew tells no row by row.
    BeginQuietReset();
    rows_.clear();
    block_.clear();
    lastIndex_ = -1;
}

Listbox::RowCell& Listbox::CellAt(int row, int column)
{
    Row& theRow = RowAt(row);
    if (column < 2)
        return column == 0 ? theRow.first : theRow.second;
    return theRow.rest[static_cast<std::size_t>(column - 2)];
}

const Listbox::RowCell& Listbox::CellAt(int row, int column) const
{
    const Row& theRow = RowAt(row);
    if (column < 2)
        return column == 0 ? theRow.first : theRow.second;
    return theRow.rest[static_cast<std::size_t>(column - 2)];
}

const QString& Listbox::Cell(int row, int column) const
{
    // Read for every comparison of a sort: no copy, so no reference count touched.
    static const QString none;
    return ValidCell(row, column) ? CellAt(row, column).text : none;
}

void Listbox::SetCell(int row, int column, const QString& text)
{
    if (!ValidCell(row, column))
        return;
    CellAt(row, column).text = text;
    RowChanged(row);
}

Variant Listbox::CellTag(int row, int column) const
{
    return ValidCell(row, column) ? CellAt(row, column).tag : Variant();
}

void Listbox::SetCellTag(int row, int column, Variant tag)
{
    if (ValidCell(row, column))
        CellAt(row, column).tag = std::move(tag);
}

void Listbox::SetRowPicture(int row, PictureRef picture)
{
    if (!ValidRow(row))
        return;
    RowAt(row).picture = std::move(picture);
    RowChanged(row);
}

PictureRef Listbox::RowPicture(int row) const { return ValidRow(row) ? RowAt(row).picture : nullptr; }

bool Listbox::RowIsFolder(int row) const { return ValidRow(row) && RowAt(row).folder; }

int Listbox::RowDepth(int row) const { return ValidRow(row) ? RowAt(row).depth : 0; }

bool Listbox::Expanded(int row) const { return ValidRow(row) && RowAt(row).expanded; }

void Listbox::SetExpanded(int row, bool expanded)
{
    if (!RowIsFolder(row) || Expanded(row) == expanded)
        return;
    if (expanded)
        Expand(row);
    else
        Collapse(row);
}

void Listbox::Expand(int row)
{
    RowAt(row).expanded = true;
    RowChanged(row);
    expansions_.push_back({row, row + 1});
    if (ExpandRow)
        ExpandRow(*this, row);
    expansions_.pop_back();
    if (expansions_.empty())
        InsertBlock();
}

int Listbox::SubtreeEnd(int row) const
{
    const int depth = RowDepth(row);
    int end = row + 1;
    while (end < ListCount() && RowAt(end).depth > depth)
        ++end;
    return end;
}

void Listbox::Collapse(int row)
{
    InsertBlock();
    rows_[static_cast<std::size_t>(row)].expanded = false;
    const int end = SubtreeEnd(row);
    if (end > row + 1) {
        if (!resetPending_)
            model_->BeginRemove(row + 1, end - 1);
        rows_.erase(rows_.begin() + row + 1, rows_.begin() + end);
        if (!resetPending_)
            model_->EndRemove();
        if (lastIndex_ >= end)
            lastIndex_ -= end - row - 1;
        else if (lastIndex_ > row)
            lastIndex_ = row;
    }
    RowChanged(row);
    if (CollapseRow)
        CollapseRow(*this, row);
}

void Listbox::SetHierarchical(bool hierarchical)
{
    Announce();
    hierarchical_ = hierarchical;
    view_->viewport()->update();
}

int Listbox::ListIndex() const
{
    // A reset that the view is still to be told of clears the selection.
    if (resetPending_)
        return -1;
    const QModelIndexList selected = view_->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : ListRow(selected.first().row());
}

void Listbox::SetListIndex(int row)
{
    Announce();
    QItemSelectionModel& selection = *view_->selectionModel();
    if (!ValidRow(row)) {
        selection.clearSelection();
        selection.setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    selection.setCurrentIndex(model_->index(row), QItemSelectionModel::ClearAndSelect);
}

int Listbox::ScrollPosition() const { return view_->verticalScrollBar()->value(); }

void Listbox::SetScrollPosition(int row)
{
    Announce();
    view_->ScrollToRow(row);
}

void Listbox::SetDefaultRowHeight(int height)
{
    rowHeight_ = std::max(height, 1);
    Announce();
    view_->doItemsLayout();
}

void Listbox::SetColumnCount(int count)
{
    InsertBlock();
    columnCount_ = std::max(count, 1);
    for (Row& row : rows_) {
        if (columnCount_ < 2)
            row.second = RowCell();
        row.rest.resize(ExtraColumns());
    }
    sortDirections_.resize(static_cast<std::size_t>(columnCount_), 1);
}

void Listbox::SetColumnWidths(const QString& /*widths*/)
{
    // Only the first column is ever shown: the others hold data that the rows carry.
}

void Listbox::SetHasHeading(bool /*heading*/)
{
    // The list has no heading row.
}

void Listbox::SetFont(const QString& family, int size) { view_->setFont(FrameworkFont(family, size)); }

void Listbox::SetBorder(bool border) { view_->setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame); }

int Listbox::ColumnSortDirection(int column) const
{
    if (column < 0 || column >= columnCount_)
        return 1;
    return sortDirections_[static_cast<std::size_t>(column)];
}

void Listbox::SetColumnSortDirection(int column, int direction)
{
    if (column >= 0 && column < columnCount_)
        sortDirections_[static_cast<std::size_t>(column)] = direction < 0 ? -1 : 1;
}

bool Listbox::RowBefore(int a, int b, int column)
{
    int result = 0;
    if (!(CompareRows && CompareRows(*this, a, b, column, result)))
        result = Cell(a, column).compare(Cell(b, column));
    if (ColumnSortDirection(column) < 0)
        result = -result;
    return result < 0;
}

void Listbox::Sort()
{
    const int column = sortedColumn_;
    InsertBlock();
    // The view hears of a list filled anew at the end of its sort, also of one with nothing to order.
    if (column < 0 || column >= columnCount_ || rows_.empty()) {
        Announce();
        return;
    }
    std::vector<int> tops;
    for (int row = 0; row < ListCount(); row = SubtreeEnd(row))
        tops.push_back(row);

    // A merge sort of our own: stable, and well-defined whatever the handler answers, where
    // std::sort and std::stable_sort may run past the range for an inconsistent comparison.
    std::vector<int> buffer(tops.size());
    for (std::size_t width = 1; width < tops.size(); width *= 2) {
        for (std::size_t low = 0; low < tops.size(); low += 2 * width) {
            const std::size_t middle = std::min(low + width, tops.size());
            const std::size_t high = std::min(low + 2 * width, tops.size());
            std::size_t left = low;
            std::size_t right = middle;
            std::size_t out = low;
            while (left < middle && right < high)
                buffer[out++] = RowBefore(tops[right], tops[left], column) ? tops[right++] : tops[left++];
            while (left < middle)
                buffer[out++] = tops[left++];
            while (right < high)
                buffer[out++] = tops[right++];
        }
        tops.swap(buffer);
    }

    const int selected = ListIndex();
    int newSelected = -1;
    int newLast = -1;
    // Where each row goes: the rows then move in place, along the cycles of that order.
    std::vector<int> from;
    from.reserve(rows_.size());
    for (const int top : tops) {
        const int end = SubtreeEnd(top);
        for (int row = top; row < end; ++row) {
            if (row == selected)
                newSelected = static_cast<int>(from.size());
            if (row == lastIndex_)
                newLast = static_cast<int>(from.size());
            from.push_back(row);
        }
    }
    lastIndex_ = newLast;
    BeginQuietReset();
    for (std::size_t start = 0; start < from.size(); ++start) {
        if (from[start] < 0 || static_cast<std::size_t>(from[start]) == start)
            continue;
        Row moving = std::move(rows_[start]);
        std::size_t at = start;
        while (static_cast<std::size_t>(from[at]) != start) {
            const auto next = static_cast<std::size_t>(from[at]);
            rows_[at] = std::move(rows_[next]);
            from[at] = -1;
            at = next;
        }
        rows_[at] = std::move(moving);
        from[at] = -1;
    }
    Announce();
    SetListIndex(newSelected);
}

int Listbox::TextIndent(int row) const
{
    if (!hierarchical_)
        return flatIndent;
    return RowDepth(row) * depthIndent + disclosureWidth;
}

bool Listbox::InDisclosureTriangle(int row, int x) const
{
    if (!hierarchical_ || !RowIsFolder(row))
        return false;
    const int right = TextIndent(row);
    return x >= right - disclosureWidth && x < right;
}

void Listbox::RowChanged(int row)
{
    if (resetPending_)
        return;
    if (!block_.empty() && static_cast<std::size_t>(row) >= blockAt_) {
        // A row of the block is told when the block goes in.
        if (static_cast<std::size_t>(row) < blockAt_ + block_.size())
            return;
        row -= static_cast<int>(block_.size());
    }
    model_->Changed(row);
}
