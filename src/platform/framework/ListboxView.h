#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

class Listbox;

// The Qt model over a list box's rows: one model row per list row, column 0's text shown
// and read by assistive technologies.
class ListboxModel : public QAbstractListModel {
    Q_OBJECT
public:
    ListboxModel(Listbox& owner, QObject* parent) : QAbstractListModel(parent), owner_(owner) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void BeginInsert(int first, int last) { beginInsertRows({}, first, last); }
    void EndInsert() { endInsertRows(); }
    void BeginRemove(int first, int last) { beginRemoveRows({}, first, last); }
    void EndRemove() { endRemoveRows(); }
    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }
    void Changed(int row);

private:
    Listbox& owner_;
};

// Paints a row as the list box's paint events decide.
class ListboxDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The view does not own its delegate: the parent does.
    ListboxDelegate(Listbox& owner, QObject* parent) : QStyledItemDelegate(parent), owner_(owner) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    Listbox& owner_;
};

// The view: clicks, double-clicks and keys go to the list box's events first.
class ListboxView : public QListView {
    Q_OBJECT
public:
    ListboxView(QWidget* parent, Listbox& owner);

    // The scroll position, with any pending layout done first.
    void ScrollToRow(int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool ToggledDisclosure(const QPoint& at);

    Listbox& owner_;
};
