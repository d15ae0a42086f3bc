/*
 * Calls the palette's double-click handler on rows made by hand and checks which script would run.
 * Script calls are recorded in runs instead of being carried out, and the pop-up menu is answered
 * by a function that notes the entries and picks the one named by choice. A row is described by
 * column 1: its text is the kind and its tag the file or folder. Script rows run their file, while
 * folder rows open in place in tree mode or offer their scripts in a pop-up in flat mode. The
 * files offered there are real ones in a temporary folder.
 */
#include "Window1.h"

#include "Application.h"
#include "Collection.h"
#include "FileName.h"
#include "forPrefs.h"
#include "support/ByteTempDir.h"
#include "support/PaletteDefaults.h"
#include "support/ScopedDesktop.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The palette with one row made by hand, the script runs and pop-ups answered by the test.
class DoubleClickTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The collation library lies in the built bundle.
        desktop.executableFile = BuiltBundleExecutable();
        desktop.screens = OffscreenScreens();
        SetLayoutSizedDefaults();
        palette().OpenWindow();
        // Captures the fixture, so the calls pile up over a test; loops over several cases clear
        // runs before each.
        desktop.runCompiledScript = [this](const CompiledScripts::Call& call) { runs.push_back(call); };
        desktop.popUpMenu = [this](MenuItem& menu, std::optional<QPoint> at) -> MenuItem* {
            ++popUps;
            EXPECT_FALSE(at.has_value()) << "the folder pop-up opens at the mouse pointer";
            offered.clear();
            MenuItem* chosen = nullptr;
            for (int i = 0; i < menu.Count(); ++i) {
                offered.push_back(menu.Item(i)->Text().toStdString());
                // The first entry with the chosen text wins, so of two entries "a" the upper one
                // is taken. If no text matches, as with an empty choice, null is returned and the
                // menu counts as dismissed.
                if (menu.Item(i)->Text() == choice && !chosen)
                    chosen = menu.Item(i);
            }
            return chosen;
        };
    }
    void TearDown() override { ForgetRun(); }

    static Window1& palette() { return Window1::Instance(); }
    static Listbox& list() { return palette().ListBox1(); }

    QString Path(const QString& relative) const { return temporary.path() + u'/' + relative; }
    // Paths below the temporary folder; a trailing "/" makes a folder.
    void Make(const std::vector<QString>& paths) const
    {
        for (const QString& relative : paths) {
            const QString path = Path(relative);
            if (relative.endsWith(u'/')) {
                QDir().mkpath(path);
                continue;
            }
            // QFile creates a file but not the folders above it.
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    // One selected row of that kind standing for the item.
    static void SelectOnlyRow(const QString& kind, const Variant& tag, bool folder = false)
    {
        // Emptying the list first makes the new row number 0, which the calls below rely on.
        list().DeleteAllRows();
        // Only a row added as a folder can be expanded, so the tree mode tests pass true here.
        if (folder)
            list().AddFolder(QStringLiteral("row"));
        else
            list().AddRow(QStringLiteral("row"));
        list().SetCell(0, 1, kind);
        list().SetCellTag(0, 1, tag);
        list().SetListIndex(0);
    }
    // Goes straight to the handler, without mouse events, so the selected row alone decides what
    // is acted on.
    void DoubleClick() { palette().ListBox1_DoubleClick(list()); }

    ScopedDesktop desktop;
    // It holds a name that is not UTF-8.
    ByteTempDir temporary;
    std::vector<CompiledScripts::Call> runs;
    int popUps = 0;
    std::vector<std::string> offered;
    QString choice;
};

TEST_F(DoubleClickTest, RowKindDecidesWhatRuns)
{
    struct Case {
        const char* kind;
        bool withFile;
        int item; // 0: nothing runs
    };
    const Case cases[] = {{"JS", true, 168}, {"AS", true, 169}, {"js", true, 168}, {"as", true, 169},
                          {"JS", false, 0},  {"TXT", true, 0},  {"", true, 0}};
    // The file is never made: the handler passes its path on without the file having to exist. The
    // Japanese name and the space must arrive unchanged.
    const QString path = Path(QStringLiteral("gone/スクリプト 1.jsx"));
    for (const Case& c : cases) {
        runs.clear();
        // An empty Variant stands for a row without a file, for which nothing may run even if the
        // kind is JS.
        SelectOnlyRow(QString::fromUtf8(c.kind), c.withFile ? Variant(FolderItem(path)) : Variant());
        DoubleClick();
        if (c.item == 0) {
            EXPECT_TRUE(runs.empty()) << c.kind;
            continue;
        }
        // Stops the test here on failure, as runs[0] must not be read from an empty list.
        ASSERT_EQ(runs.size(), 1u) << c.kind;
        EXPECT_EQ(runs[0].number, c.item);
        EXPECT_EQ(runs[0].parameters, std::vector<CompiledScripts::Parameter>{path});
    }
}

TEST_F(DoubleClickTest, NothingSelectedDoesNothing)
{
    SelectOnlyRow(QStringLiteral("JS"), FolderItem(Path(QStringLiteral("a.jsx"))));
    // The row would run if it were selected; -1 takes the selection away.
    list().SetListIndex(-1);
    DoubleClick();
    EXPECT_TRUE(runs.empty());
}

TEST_F(DoubleClickTest, TreeModeOpensAndClosesTheFolderAndFollowsWithTheScrollRange)
{
    std::vector<QString> files;
    files.reserve(20);
    // Two digits with a leading zero, t00 to t19, make the order by name the same as the order by
    // number, so the first child is t00.
    for (int i = 0; i < 20; ++i)
        files.push_back(QStringLiteral("Tools/t%1.jsx").arg(i, 2, 10, QChar(u'0')));
    Make(files);
    list().SetHierarchical(true);
    SelectOnlyRow(QStringLiteral("fold"), FolderItem(Path(QStringLiteral("Tools"))), true);
    // Brings the scroll range up to date with the single row, so that the later changes of the
    // maximum come from the double-clicks.
    palette().Event_Resizing();
    ASSERT_EQ(palette().ScrollBar1().Maximum(), 0);

    DoubleClick();
    EXPECT_TRUE(list().Expanded(0));
    // The folder's own row and its 20 files.
    EXPECT_EQ(list().ListCount(), 21);
    EXPECT_EQ(list().Cell(1, 0), QStringLiteral("t00"));
    const int openMaximum = palette().ScrollBar1().Maximum();
    EXPECT_GT(openMaximum, 0);

    // Selects the folder's row again, as the handler acts on the selection.
    list().SetListIndex(0);
    DoubleClick();
    EXPECT_FALSE(list().Expanded(0));
    EXPECT_EQ(list().ListCount(), 1);
    EXPECT_EQ(palette().ScrollBar1().Maximum(), 0);
    EXPECT_EQ(popUps, 0);
}

TEST_F(DoubleClickTest, FolderRowWithoutItsFolderDoesNothing)
{
    for (const bool tree : {true, false}) {
        list().SetHierarchical(tree);
        // The first tag names no folder at all, the second one that isn't on disk. Both are tried
        // in tree and in flat mode.
        for (const Variant& tag : {Variant(), Variant(FolderItem(Path(QStringLiteral("gone"))))}) {
            SelectOnlyRow(QStringLiteral("fold"), tag, true);
            DoubleClick();
            EXPECT_FALSE(list().Expanded(0));
        }
    }
    EXPECT_EQ(popUps, 0);
    EXPECT_TRUE(runs.empty());
}

TEST_F(DoubleClickTest, FlatModeOffersTheFolderScriptsInAPopUp)
{
    struct Case {
        std::vector<QString> files;
        const char* hidden; // the folder's ".hidden" file
        std::vector<std::string> entries; // none: no menu at all
        const char* choose;
        const char* runs; // the file that the choice runs
        int item;
    };
    // Entries come sorted by name without regard to case, so X follows tool. They lack their
    // extension, and the file's kind picks the item: 168 for the .js and .jsx files, 169 for
    // .scpt. A folder counts as a script if its name ends like one: tools.js is offered, lib is
    // not.
    const Case cases[] = {
        {{"b.jsx", "a.scpt", ".hidden.js", "notes.txt", "lib/"}, "", {"a", "b"}, "a", "a.scpt", 169},
        {{"X.JSX", "report.final.jsx", "tool.jsxbin", "日本語.jsx"},
         "",
         {"report.final", "tool", "X", "日本語"},
         "X",
         "X.JSX",
         168},
        {{"seen.jsx", "unseen.jsx"}, "unseen.jsx\n", {"seen"}, "seen", "seen.jsx", 168},
        {{"tools.js/", "z.jsx"}, "", {"tools", "z"}, "tools", "tools.js", 168},
        {{"a.js", "a.scpt"}, "", {"a", "a"}, "a", "a.js", 168},
        {{"lib/", "notes.txt", "a.applescript"}, "", {}, "", "", 0},
        {{}, "", {}, "", "", 0},
        {{"b.jsx"}, "", {"b"}, "", "", 0}, // dismissed
    };
    list().SetHierarchical(false);
    // Even with extensions shown in names, the expected entries carry none.
    forPrefs::prefsShowNameExt = true;
    int number = 0;
    for (const Case& c : cases) {
        // The number goes up here already, so failures in folder F0 are reported as 1.
        const QString folder = QStringLiteral("F%1").arg(number++);
        // Made on its own, so that the folder exists even in the case without files.
        Make({folder + u'/'});
        for (const QString& file : c.files)
            Make({folder + u'/' + file});
        if (*c.hidden) {
            QFile hidden(Path(folder + QStringLiteral("/.hidden")));
            ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
            hidden.write(c.hidden);
        }
        runs.clear();
        popUps = 0;
        offered.clear();
        choice = QString::fromUtf8(c.choose);
        SelectOnlyRow(QStringLiteral("fold"), FolderItem(Path(folder)));
        DoubleClick();

        EXPECT_EQ(popUps, c.entries.empty() ? 0 : 1) << number;
        EXPECT_EQ(offered, c.entries) << number;
        if (c.item == 0) {
            EXPECT_TRUE(runs.empty()) << number;
            continue;
        }
        ASSERT_EQ(runs.size(), 1u) << number;
        EXPECT_EQ(runs[0].number, c.item) << number;
        EXPECT_EQ(runs[0].parameters,
                  std::vector<CompiledScripts::Parameter>{Path(folder + u'/' + QString::fromUtf8(c.runs))})
            << number;
    }
}

TEST_F(DoubleClickTest, EqualEntriesEachRunTheirOwnFile)
{
    Make({QStringLiteral("F/a.js"), QStringLiteral("F/a.scpt")});
    list().SetHierarchical(false);
    // Both entries read "a", so the choice is made by position. The second one belongs to a.scpt,
    // which shows that an entry keeps its own file and isn't looked up again by its text.
    desktop.popUpMenu = [](MenuItem& menu, std::optional<QPoint>) { return menu.Item(1); };
    SelectOnlyRow(QStringLiteral("fold"), FolderItem(Path(QStringLiteral("F"))));
    DoubleClick();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].number, 169);
    EXPECT_EQ(runs[0].parameters, std::vector<CompiledScripts::Parameter>{Path(QStringLiteral("F/a.scpt"))});
}

TEST_F(DoubleClickTest, PopUpEntryOfANameThatIsNotUtf8RunsThatVeryFile)
{
    Make({QStringLiteral("F/")});
    // The bytes ff and fe occur in no valid UTF-8, so the name is built as bytes and the file made
    // with fopen, without passing through a QString.
    const QByteArray file = QFile::encodeName(Path(QStringLiteral("F"))) + "/bad\xff\xfe.jsx";
    std::FILE* made = std::fopen(file.constData(), "w");
    ASSERT_TRUE(made);
    std::fclose(made);
    list().SetHierarchical(false);
    // The menu shows one replacement character for each of the two bad bytes.
    choice = QStringLiteral("bad\uFFFD\uFFFD");
    SelectOnlyRow(QStringLiteral("fold"), FolderItem(Path(QStringLiteral("F"))));
    DoubleClick();
    EXPECT_EQ(offered, std::vector<std::string>{choice.toStdString()});
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(runs[0].parameters.size(), 1u);
    // The parameter is compared as bytes: the path has to lead back to the very name on disk,
    // which the replacement characters in the menu could not.
    EXPECT_EQ(FileNameBytes(std::get<QString>(runs[0].parameters[0])), file);
}

} // namespace
