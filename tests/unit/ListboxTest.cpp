#include "Listbox.h"

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QListView>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

// A list box in a bare widget, with each row's path kept in column 1 for the checks. Qt's model
// tester watches the view's model through every test and aborts at the first broken rule.
class ListboxTest : public ::testing::Test {
protected:
    ListboxTest()
        : list_(std::make_unique<Listbox>(&parent_)),
          modelTester_(&model(), QAbstractItemModelTester::FailureReportingMode::Fatal)
    {
        list().SetColumnCount(2);
        list().SetHierarchical(true);
    }

    Listbox& list() { return *list_; }
    QAbstractItemModel& model() { return *parent_.findChild<QListView*>()->model(); }

    void AddFolder(const QString& name)
    {
        list().AddFolder(name);
        list().SetCell(list().LastIndex(), 1, name);
    }

    std::vector<QString> Shown()
    {
        std::vector<QString> names;
        names.reserve(static_cast<std::size_t>(list().ListCount()));
        for (int row = 0; row < list().ListCount(); ++row)
            names.push_back(QString(qsizetype{list().RowDepth(row)} * 2, u' ') + list().Cell(row, 0));
        return names;
    }

    QWidget parent_;
    std::unique_ptr<Listbox> list_;
    QAbstractItemModelTester modelTester_;
};

using Names = std::vector<QString>;

TEST_F(ListboxTest, RowsAddedInsideExpandRowBecomeThatRowsChildren)
{
    list().ExpandRow = [](Listbox& lb, int row) {
        lb.AddRow(lb.Cell(row, 0) + ".1");
        lb.AddRow(lb.Cell(row, 0) + ".2");
    };
    AddFolder("A");
    AddFolder("B");
    list().SetExpanded(0, true);
    EXPECT_EQ(Shown(), (Names{"A", "  A.1", "  A.2", "B"}));
    EXPECT_EQ(list().LastIndex(), 2);
    list().AddRow("C");
    EXPECT_EQ(Shown(), (Names{"A", "  A.1", "  A.2", "B", "C"}));
    EXPECT_EQ(list().LastIndex(), 4);
}

TEST_F(ListboxTest, NestedExpansionFiresInsideExpandedAndKeepsChildOrder)
{
    std::vector<int> expanded;
    list().ExpandRow = [&](Listbox& lb, int row) {
        expanded.push_back(row);
        const QString name = lb.Cell(row, 0);
        if (name == "A") {
            lb.AddFolder("B");
            lb.SetExpanded(lb.LastIndex(), true);
            lb.AddRow("a2");
        } else if (name == "B") {
            lb.AddRow("b1");
            lb.AddRow("b2");
        }
    };
    AddFolder("A");
    AddFolder("Z");
    list().SetExpanded(0, true);
    EXPECT_EQ(Shown(), (Names{"A", "  B", "    b1", "    b2", "  a2", "Z"}));
    EXPECT_EQ(expanded, (std::vector<int>{0, 1}));
    EXPECT_EQ(list().LastIndex(), 4);
    // An expanded row asked to expand again fires nothing.
    list().SetExpanded(0, true);
    EXPECT_EQ(expanded.size(), 2u);
}

TEST_F(ListboxTest, CollapseRemovesEveryDescendantAndFiresForThatRowOnly)
{
    list().ExpandRow = [](Listbox& lb, int row) {
        if (lb.Cell(row, 0) == "A") {
            lb.AddFolder("B");
            lb.SetExpanded(lb.LastIndex(), true);
        } else {
            lb.AddRow("b1");
        }
    };
    std::vector<int> collapsed;
    list().CollapseRow = [&](Listbox&, int row) { collapsed.push_back(row); };
    AddFolder("A");
    AddFolder("Z");
    list().SetExpanded(0, true);
    ASSERT_EQ(list().ListCount(), 4);
    list().SetExpanded(0, false);
    EXPECT_EQ(Shown(), (Names{"A", "Z"}));
    EXPECT_EQ(collapsed, (std::vector<int>{0}));
    EXPECT_FALSE(list().Expanded(0));
    // Expanding again asks for the children anew.
    list().SetExpanded(0, true);
    EXPECT_EQ(list().ListCount(), 4);
}

// The row added last keeps its index through a collapse above it; one that the collapse
// removes leaves the index on the folder that held it.
TEST_F(ListboxTest, LastIndexFollowsTheRowAddedLastThroughACollapse)
{
    list().ExpandRow = [](Listbox& lb, int) {
        lb.AddRow("a1");
        lb.AddRow("a2");
    };
    AddFolder("A");
    list().SetExpanded(0, true);
    list().AddRow("B");
    ASSERT_EQ(list().LastIndex(), 3);
    list().SetExpanded(0, false);
    EXPECT_EQ(list().Cell(list().LastIndex(), 0), "B");

    list().SetExpanded(0, true);
    ASSERT_EQ(list().Cell(list().LastIndex(), 0), "a2");
    list().SetExpanded(0, false);
    EXPECT_EQ(list().LastIndex(), 0);
}

// A folder's rows, nested folders' included, reach the view in one insert, whatever the
// handler changes on the way; a row below that changes meanwhile is told at its place.
TEST_F(ListboxTest, ExpandingTellsTheViewOfAllTheRowsAtOnce)
{
    list().ExpandRow = [](Listbox& lb, int row) {
        if (lb.Cell(row, 0) == "A") {
            lb.AddRow("a1");
            lb.SetRowPicture(lb.LastIndex(), std::make_shared<Picture>(16, 16));
            lb.AddFolder("B");
            lb.SetExpanded(lb.LastIndex(), true);
            lb.AddRow("a2");
            lb.SetCell(lb.LastIndex() + 1, 0, "Z changed");
        } else {
            lb.AddRow("b1");
            lb.SetCell(lb.LastIndex(), 1, "b1 kind");
        }
    };
    AddFolder("A");
    AddFolder("Z");
    std::vector<std::pair<int, int>> inserted;
    QObject::connect(&model(), &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int first, int last) { inserted.emplace_back(first, last); });
    std::vector<QString> changed;
    QObject::connect(&model(), &QAbstractItemModel::dataChanged, [&](const QModelIndex& topLeft, const QModelIndex&) {
        changed.push_back(topLeft.data().toString());
    });
    list().SetExpanded(0, true);
    EXPECT_EQ(Shown(), (Names{"A", "  a1", "  B", "    b1", "  a2", "Z changed"}));
    EXPECT_EQ(inserted, (std::vector<std::pair<int, int>>{{1, 4}}));
    EXPECT_EQ(changed, (Names{"A", "Z changed"}));
    ASSERT_EQ(model().rowCount(), 6);
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(model().index(row, 0).data().toString(), list().Cell(row, 0));
    EXPECT_EQ(list().Cell(3, 1), "b1 kind");
    EXPECT_NE(list().RowPicture(1), nullptr);
}

// Reading the selection or the scroll position leaves a list that is being filled anew as it
// is: the view hears of the new rows at the next turn of the event loop, or at a sort.
TEST_F(ListboxTest, GettersLeaveAPendingResetPending)
{
    list().AddRow("old");
    list().SetListIndex(0);
    int resets = 0;
    QObject::connect(&model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    list().DeleteAllRows();
    list().AddRow("new");
    EXPECT_EQ(list().ListIndex(), -1);
    EXPECT_EQ(list().ScrollPosition(), 0);
    EXPECT_EQ(resets, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(model().rowCount(), 1);
    EXPECT_EQ(list().ListIndex(), -1);
    // A sort tells the view at once, also when it has nothing to order.
    list().DeleteAllRows();
    list().SetSortedColumn(0);
    list().Sort();
    EXPECT_EQ(resets, 2);
}

TEST_F(ListboxTest, DeleteAllRowsFiresNothing)
{
    list().ExpandRow = [](Listbox& lb, int) { lb.AddRow("child"); };
    int collapses = 0;
    list().CollapseRow = [&](Listbox&, int) { ++collapses; };
    AddFolder("A");
    list().SetExpanded(0, true);
    list().DeleteAllRows();
    EXPECT_EQ(list().ListCount(), 0);
    EXPECT_EQ(collapses, 0);
    EXPECT_EQ(list().LastIndex(), -1);
}

TEST_F(ListboxTest, SortKeepsChildrenUnderTheirFolderInTheirOwnOrder)
{
    list().ExpandRow = [](Listbox& lb, int) {
        lb.AddRow("z");
        lb.AddRow("a");
    };
    list().CompareRows = [](Listbox& lb, int a, int b, int column, int& result) {
        result = lb.Cell(a, column) < lb.Cell(b, column) ? -1 : 1;
        return true;
    };
    list().AddRow("m");
    AddFolder("F");
    list().SetExpanded(list().LastIndex(), true);
    list().AddRow("b");
    list().SetListIndex(0);
    list().SetSortedColumn(0);
    list().Sort();
    EXPECT_EQ(Shown(), (Names{"F", "  z", "  a", "b", "m"}));
    // The selection stays on the row it was on.
    EXPECT_EQ(list().Cell(list().ListIndex(), 0), "m");
}

TEST_F(ListboxTest, SortSurvivesAComparisonThatAlwaysAnswersAfter)
{
    // A handler that never answers "before" gives no order at all: the rows stay as they are.
    for (const int answer : {+1, -1}) {
        list().DeleteAllRows();
        for (int i = 0; i < 100; ++i)
            list().AddRow(QString::number(i));
        list().CompareRows = [answer](Listbox&, int, int, int, int& result) {
            result = answer;
            return true;
        };
        list().SetSortedColumn(0);
        list().Sort();
        ASSERT_EQ(list().ListCount(), 100);
        if (answer > 0) {
            for (int i = 0; i < 100; ++i)
                EXPECT_EQ(list().Cell(i, 0), QString::number(i));
        }
    }
}

// Assistive technologies read the rows through the model.
TEST_F(ListboxTest, ModelReadsEachRowsFirstCellAsItChanges)
{
    list().ExpandRow = [](Listbox& lb, int) { lb.AddRow("child"); };
    AddFolder("A");
    list().AddRow("b");
    list().SetExpanded(0, true);
    list().SetCell(2, 0, "c");
    list().SetRowPicture(1, std::make_shared<Picture>(16, 16));
    list().SetCell(9, 0, "out of range");
    ASSERT_EQ(model().rowCount(), 3);
    EXPECT_EQ(model().index(1, 0).data().toString(), "child");
    EXPECT_EQ(model().index(2, 0).data(Qt::AccessibleTextRole).toString(), "c");
    list().SetExpanded(0, false);
    EXPECT_EQ(model().rowCount(), 2);
}

// Many folders with children, in a random order: each folder moves with its rows, the folders
// in the stable order of their texts, and the view is told of every row.
TEST_F(ListboxTest, SortedRowsMatchAStableSortOfTheFolders)
{
    list().ExpandRow = [](Listbox& lb, int row) {
        const int children = lb.Cell(row, 1).toInt();
        for (int i = 0; i < children; ++i)
            lb.AddRow(lb.Cell(row, 0) + QStringLiteral(".") + QString::number(i));
    };
    list().CompareRows = [](Listbox& lb, int a, int b, int column, int& result) {
        result = lb.Cell(a, column).left(2) < lb.Cell(b, column).left(2) ? -1 : 1;
        return true;
    };
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        list().DeleteAllRows();
        std::vector<std::pair<QString, int>> folders;
        for (int i = 0; i < 150; ++i) {
            folders.emplace_back(QString::number(random() % 60) + QStringLiteral("-") + QString::number(i),
                                 static_cast<int>(random() % 4));
            list().AddFolder(folders.back().first);
            list().SetCell(list().LastIndex(), 1, QString::number(folders.back().second));
            list().SetExpanded(list().LastIndex(), true);
        }
        list().SetSortedColumn(0);
        list().Sort();

        std::stable_sort(folders.begin(), folders.end(),
                         [](const auto& a, const auto& b) { return a.first.left(2) < b.first.left(2); });
        Names expected;
        for (const auto& [name, children] : folders) {
            expected.push_back(name);
            for (int i = 0; i < children; ++i)
                expected.push_back(QStringLiteral("  ") + name + QStringLiteral(".") + QString::number(i));
        }
        ASSERT_EQ(Shown(), expected) << "round " << round;
        const auto* view = parent_.findChild<QListView*>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->model()->rowCount(), list().ListCount());
        EXPECT_EQ(view->model()->index(3, 0).data().toString(), list().Cell(3, 0));
    }
}

TEST_F(ListboxTest, OutOfRangeCellsReadEmptyAndSelectionIsMinusOneWhenNone)
{
    list().AddRow("only");
    EXPECT_EQ(list().Cell(5, 0), "");
    EXPECT_TRUE(list().CellTag(-1, 1).IsNil());
    EXPECT_EQ(list().ListIndex(), -1);
    list().SetListIndex(0);
    EXPECT_EQ(list().ListIndex(), 0);
    list().SetListIndex(-1);
    EXPECT_EQ(list().ListIndex(), -1);
}

} // namespace
