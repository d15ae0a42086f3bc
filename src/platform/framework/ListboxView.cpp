/*
 * Draws a list box's rows and routes mouse and key input through the list box's own handlers,
 * keeping no row data here. The model answers Qt's questions about row count and text from owner_,
 * the delegate paints each row from owner_, and the view offers input to owner_ before Qt's
 * default handling. A handler that returns true takes over that step: the background, the text,
 * the click or the key. Otherwise the default painting or QListView behaviour follows.
 */
#include "ListboxView.h"

#include "ContextualClick.h"
#include "Listbox.h"
#include "Picture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

namespace {
constexpr int pictureSize = 16;
constexpr int pictureGap = 3;

QColor ToQColor(Color color) { return QColor(color.red, color.green, color.blue); }
// Alpha is dropped, as Color is filled with red, green and blue alone.
Color FromQColor(const QColor& color)
{
    return Color{static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
                 static_cast<std::uint8_t>(color.blue())};
}

// Fills a small triangle round the slot's centre: pointing down, 8 wide and 5 high, when expanded,
// and pointing right, 5 wide and 8 high, when collapsed. Antialiasing is on for this shape alone,
// so the painting that follows is done without it.
void PaintDisclosureTriangle(QPainter& painter, const QRect& slot, bool expanded, const QColor& color)
{
    const QPointF centre = QRectF(slot).center();
    QPainterPath triangle;
    if (expanded) {
        triangle.moveTo(centre + QPointF(-4, -2));
        triangle.lineTo(centre + QPointF(4, -2));
        triangle.lineTo(centre + QPointF(0, 3));
    } else {
        triangle.moveTo(centre + QPointF(-2, -4));
        triangle.lineTo(centre + QPointF(3, 0));
        triangle.lineTo(centre + QPointF(-2, 4));
    }
    triangle.closeSubpath();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(triangle, color);
    painter.setRenderHint(QPainter::Antialiasing, false);
}
} // namespace

// The list is flat, so a valid parent has no rows beneath it.
int ListboxModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : owner_.ViewRowCount(); }

QVariant ListboxModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return owner_.Cell(owner_.ListRow(index.row()), 0);
    default:
        return {};
    }
}

Qt::ItemFlags ListboxModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

// The signal names no roles, which tells Qt that anything about the row may have changed, so the
// view repaints it.
void ListboxModel::Changed(int row)
{
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed);
}

// Every row gets the same height, which the view's setUniformItemSizes(true) depends on.
QSize ListboxDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& /*index*/) const
{
    return QSize(option.rect.width(), owner_.DefaultRowHeight());
}

// Paints in layers: background, disclosure triangle, picture, then text, with x moving right as
// space is taken. The handlers get cell coordinates, because the origin is moved to the cell's
// corner first and the clip is set after that. The final restore undoes both for the next row.
void ListboxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int row = index.row();
    const QRect cell = option.rect;
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    // The palette never becomes the active window, yet its selection shows in active colours.
    const QPalette& palette = option.palette;
    painter->save();
    painter->translate(cell.topLeft());
    painter->setClipRect(QRect(0, 0, cell.width(), cell.height()));

    Graphics graphics(*painter, cell.width(), cell.height());
    // A handler that paints the background also suppresses the highlight, so arrow and text below
    // fall back to their unselected colours even in a selected row.
    const bool backgroundPainted = owner_.CellBackgroundPaint && owner_.CellBackgroundPaint(owner_, graphics, row, 0);
    if (!backgroundPainted && selected)
        painter->fillRect(QRect(0, 0, cell.width(), cell.height()),
                          palette.color(QPalette::Active, QPalette::Highlight));

    int x = owner_.TextIndent(row);
    if (owner_.Hierarchical() && owner_.RowIsFolder(row)) {
        const QColor arrow = selected && !backgroundPainted ? palette.color(QPalette::Active, QPalette::HighlightedText)
                                                            : QColor(0x60, 0x60, 0x60);
        // The slot lies left of the indent: an indent of 20 puts the triangle in x 4 to 19 and
        // leaves the picture or text to start at 20.
        PaintDisclosureTriangle(*painter, QRect(x - pictureSize, 0, pictureSize, cell.height()), owner_.Expanded(row),
                                arrow);
    }
    if (const PictureRef picture = owner_.RowPicture(row)) {
        graphics.DrawPicture(*picture, x, (cell.height() - picture->Height()) / 2);
        // A picture 16 wide drawn at 20 moves the text start to 20 + 16 + 3 = 39.
        x += picture->Width() + pictureGap;
    }

    const QColor defaultText = selected && !backgroundPainted
        ? palette.color(QPalette::Active, QPalette::HighlightedText)
        : palette.color(QPalette::Active, QPalette::Text);
    // Set before CellTextPaint runs, so a handler may change the colour and still return false:
    // the default text below is drawn in whatever ForeColor then holds.
    graphics.SetForeColor(FromQColor(defaultText));
    // Centres the line of text: a cell 20 high with ascent 12 and descent 4 gives a baseline of
    // (20 + 12 - 4) / 2 = 14.
    const int baseline = (cell.height() + painter->fontMetrics().ascent() - painter->fontMetrics().descent()) / 2;
    const bool textPainted = owner_.CellTextPaint && owner_.CellTextPaint(owner_, graphics, row, 0, x, baseline);
    if (!textPainted) {
        painter->setFont(option.font);
        painter->setPen(ToQColor(graphics.ForeColor()));
        // The width stops at 0 when indent and picture use up a narrow cell: width 30 with x at 39
        // would otherwise give -11.
        const QRect textArea(x, 0, std::max(cell.width() - x - 2, 0), cell.height() - 1);
        const QString text = painter->fontMetrics().elidedText(owner_.Cell(row, 0), Qt::ElideRight, textArea.width());
        painter->drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    painter->restore();
}

ListboxView::ListboxView(QWidget* parent, Listbox& owner) : QListView(parent), owner_(owner)
{
    setItemDelegate(new ListboxDelegate(owner_, this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Per-item scrolling makes the scroll bar's value a row number, which ScrollToRow relies on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Both bars are hidden, yet the vertical one still keeps the range and value that ScrollToRow
    // sets.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setDragEnabled(false);
    setFocusPolicy(Qt::ClickFocus);
}

void ListboxView::ScrollToRow(int row)
{
    // After rows change, the bar's range is stale until the layout is done, and setValue would
    // clamp the row to the old range.
    executeDelayedItemsLayout();
    verticalScrollBar()->setValue(row);
}

// Returns true only when the point hit a triangle and the row was toggled; the callers then stop,
// so the click neither selects the row nor counts as a double-click.
bool ListboxView::ToggledDisclosure(const QPoint& at)
{
    const QModelIndex index = indexAt(at);
    if (!index.isValid() || !owner_.InDisclosureTriangle(index.row(), at.x()))
        return false;
    owner_.SetExpanded(index.row(), !owner_.Expanded(index.row()));
    return true;
}

void ListboxView::mousePressEvent(QMouseEvent* event)
{
    const ContextualClickScope click(*event);
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    if (index.isValid() && owner_.CellClick) {
        const QRect cell = visualRect(index);
        // The handler sees any mouse button and a point relative to the cell: a click at y 47 in a
        // row whose top is 40 arrives as 7. True skips both the toggle and the selection.
        if (owner_.CellClick(owner_, index.row(), 0, at.x() - cell.left(), at.y() - cell.top()))
            return;
    }
    if (event->button() == Qt::LeftButton && ToggledDisclosure(at))
        return;
    QListView::mousePressEvent(event);
}

void ListboxView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double-click on a triangle is one more toggle, not a double-click.
    if (event->button() == Qt::LeftButton && ToggledDisclosure(event->position().toPoint()))
        return;
    QListView::mouseDoubleClickEvent(event);
    // Fires for the left button after Qt's own handling, even when the point is on no row.
    if (event->button() == Qt::LeftButton && owner_.DoubleClick)
        owner_.DoubleClick(owner_);
}

void ListboxView::keyPressEvent(QKeyEvent* event)
{
    // A key the handler takes never reaches QListView, so an arrow key then moves no selection.
    if (owner_.KeyDown && owner_.KeyDown(owner_, event->text()))
        return;
    QListView::keyPressEvent(event);
}
