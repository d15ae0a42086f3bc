#pragma once

#include "Control.h"
#include "Picture.h"
#include "Variant.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

class Graphics;
class ListboxModel;
class ListboxView;

// A list of rows of text cells, with a tag per cell, a picture per row and, in hierarchical
// mode, expandable folder rows. Rows are kept flat, each with its depth:
// - while the ExpandRow event of a folder row is handled, AddRow and AddFolder add that row's
//   next child; otherwise they add a top-level row at the end;
// - expanding a collapsed folder row fires ExpandRow before the assignment returns; expanding
//   an expanded row does nothing;
// - collapsing removes every row beneath the folder and fires CollapseRow for it alone;
// - DeleteAllRows fires nothing;
// - Sort orders the top-level rows through CompareRows; each folder's rows move with it and
//   keep their own order. Rows keep their indexes until the last comparison has been made.
class Listbox : public Control {
public:
    explicit Listbox(QWidget* parent);
    ~Listbox() override;

    void AddRow(const QString& text);
    void AddFolder(const QString& text);
    // The index of the row added last; -1 before any.
    int LastIndex() const { return lastIndex_; }
    int ListCount() const { return static_cast<int>(rows_.size() + block_.size()); }
    void DeleteAllRows();

    // Cells and tags out of range read as "" and nil, and are not set.
    const QString& Cell(int row, int column) const;
    void SetCell(int row, int column, const QString& text);
    Variant CellTag(int row, int column) const;
    void SetCellTag(int row, int column, Variant tag);
    // Null shows no picture.
    void SetRowPicture(int row, PictureRef picture);
    PictureRef RowPicture(int row) const;

    bool RowIsFolder(int row) const;
    int RowDepth(int row) const;
    bool Expanded(int row) const;
    void SetExpanded(int row, bool expanded);

    bool Hierarchical() const { return hierarchical_; }
    void SetHierarchical(bool hierarchical);

    // The selected row, -1 when none.
    int ListIndex() const;
    void SetListIndex(int row);
    // The first row shown at the top.
    int ScrollPosition() const;
    void SetScrollPosition(int row);

    int DefaultRowHeight() const { return rowHeight_; }
    void SetDefaultRowHeight(int height);
    void SetColumnCount(int count);
    // "*,0": the first column takes the width, the second none.
    void SetColumnWidths(const QString& widths);
    void SetHasHeading(bool heading);
    void SetFont(const QString& family, int size);
    void SetBorder(bool border);

    void SetSortedColumn(int column) { sortedColumn_ = column; }
    // 1 ascending, -1 descending.
    int ColumnSortDirection(int column) const;
    void SetColumnSortDirection(int column, int direction);
    void Sort();

    std::function<void(Listbox&, int row)> ExpandRow;
    std::function<void(Listbox&, int row)> CollapseRow;
    std::function<void(Listbox&)> DoubleClick;
    // True when the handler drew the text itself; otherwise the text is drawn in the
    // graphics' foreground colour as the handler left it.
    std::function<bool(Listbox&, Graphics&, int row, int column, int x, int y)> CellTextPaint;
    // True when the handler painted the background; otherwise the list paints its own.
    std::function<bool(Listbox&, Graphics&, int row, int column)> CellBackgroundPaint;
    // True when result decides the pair: -1 the first row before the second, +1 after it.
    std::function<bool(Listbox&, int row1, int row2, int column, int& result)> CompareRows;
    // True when the key was handled; otherwise the list's own handling follows.
    std::function<bool(Listbox&, const QString& key)> KeyDown;
    // True when the click was handled; otherwise the list's own handling follows.
    std::function<bool(Listbox&, int row, int column, int x, int y)> CellClick;

    // For the view: the width of the indentation and of the disclosure triangle of a row.
    int TextIndent(int row) const;
    bool InDisclosureTriangle(int row, int x) const;
    // For the model: the rows that the view has been told of, and the row of one of them.
    int ViewRowCount() const { return static_cast<int>(rows_.size()); }
    int ListRow(int viewRow) const;

private:
    struct RowCell {
        QString text;
        Variant tag;
    };
    // The first two columns stand in the row itself: sorting reads the first for every
    // comparison, and a list of thousands of rows would allocate the second for each row.
    struct Row {
        RowCell first;
        RowCell second;
        std::vector<RowCell> rest; // the third column on
        PictureRef picture;
        int depth = 0;
        bool folder = false;
        bool expanded = false;
    };
    // Where the children of a folder being expanded go.
    struct Expansion {
        int folder;
        int insertAt;
    };

    void AddRowOfKind(const QString& text, bool folder);
    // A valid row, wherever it stands.
    Row& RowAt(int row);
    const Row& RowAt(int row) const;
    template <class Self>
    static auto& RowIn(Self& self, int row);
    void Expand(int row);
    void Collapse(int row);
    int SubtreeEnd(int row) const;
    bool RowBefore(int a, int b, int column);
    std::size_t ExtraColumns() const { return static_cast<std::size_t>(std::max(columnCount_ - 2, 0)); }
    bool ValidRow(int row) const { return row >= 0 && row < ListCount(); }
    bool ValidCell(int row, int column) const { return ValidRow(row) && column >= 0 && column < columnCount_; }
    // The cell of a valid row and column.
    RowCell& CellAt(int row, int column);
    const RowCell& CellAt(int row, int column) const;
    void RowChanged(int row);
    // Between the two the view is told nothing; it is told of every row at once at the end.
    void BeginQuietReset();
    // Tells the view of every row that it has not been told of.
    void Announce();
    void InsertBlock();

    std::vector<Row> rows_;
    // The rows added while a folder row expands: they stand at blockAt_ in the list, and go
    // into rows_ as one block when the outermost expansion ends, so that adding a row moves
    // no row below the folder.
    std::vector<Row> block_;
    std::size_t blockAt_ = 0;
    std::vector<Expansion> expansions_;
    int lastIndex_ = -1;
    bool resetPending_ = false;
    bool hierarchical_ = false;
    int rowHeight_ = 18;
    int columnCount_ = 1;
    int sortedColumn_ = -1;
    std::vector<int> sortDirections_;
    // Both belong to the window's widgets: the model is the view's Qt child.
    ListboxView* view_;
    ListboxModel* model_;
};
