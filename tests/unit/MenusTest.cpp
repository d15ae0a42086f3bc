/*
 * Drives the palette's settings menu and the list's context menu without putting a real pop-up on
 * screen. The fixture replaces the desktop's hooks with lambdas that record what they are given: a
 * pop-up records its entries and position, then answers with the entry named in `choose`, while
 * Apple Events, URLs and opened items go into vectors. A test sets `choose`, presses the button or
 * clicks a row, and compares the recordings. The application and the desktop must be in place
 * before the palette opens, and the rows are put in only after that.
 */
#include "Window1.h"

#include "AboutWindow.h"
#include "App.h"
#include "Application.h"
#include "ContextualClick.h"
#include "PrefsWindow.h"
#include "WindowRegistry.h"
#include "forPrefs.h"

#include "support/HostAndMyself.h"
#include "support/PaletteDefaults.h"
#include "support/ScopedDesktop.h"

#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

// What is compared of a menu entry: its text and the integer in its tag. A separator carries no
// integer, so its `code` is empty.
struct Entry {
    QString text;
    std::optional<std::int32_t> code;
};

// Tells ClickRow which mouse button to pretend is down: left for Ordinary, right for Contextual.
enum class Click { Ordinary, Contextual };

const QString settingsText = QStringLiteral("設定…");
const QString revealText = QStringLiteral("Finder に表示");
const QString helpText = QStringLiteral("ヘルプ");
const QString aboutText = QStringLiteral("Quillet AI について");

// For "Script.jsx" this gives “Script.jsx” を開く. It serves both as an expected text and as a value
// of `choose`, which must match an entry's text exactly.
QString OpenText(const QString& name) { return QStringLiteral("“") + name + QStringLiteral("” を開く"); }

// The palette listing a script (shown without its extension), a folder and a script whose
// file was deleted after the listing. Every pop-up is answered by the test: the menus shown
// are recorded and the entry with the text in `choose` is chosen (none when it is empty).
class MenusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterApplication(std::make_unique<App>());
        desktop.executableFile = LooseExecutable();
        desktop.screens = OffscreenScreens();
        SetLayoutSizedDefaults();
        forPrefs::prefsWinLeft = 300;
        forPrefs::prefsWinTop = 200;
        palette().OpenWindow();

        script = processes.bundles.Root() + QStringLiteral("/Scripts/Script.jsx");
        folder = processes.bundles.Root() + QStringLiteral("/Scripts/Folder");
        // Nothing is ever written to this path, which to the menus is the same as a file deleted
        // after the listing.
        gone = processes.bundles.Root() + QStringLiteral("/Scripts/Gone.jsx");
        QDir().mkpath(folder);
        HostBundles::Write(script, "// a script\n");
        // The list is emptied after the palette has opened, so that rows 0, 1 and 2 are surely the
        // script, the folder and the vanished script. The tests rely on these numbers.
        Listbox& list = palette().ListBox1();
        list.DeleteAllRows();
        AddRow(QStringLiteral("Script"), QStringLiteral("JS"), script);
        AddRow(QStringLiteral("Folder"), QStringLiteral("fold"), folder);
        AddRow(QStringLiteral("Gone"), QStringLiteral("JS"), gone);

        // Takes the place of the real pop-up and returns at once. It captures the fixture, so a
        // change to `choose` during a test counts from the next pop-up on.
        desktop.popUpMenu = [this](MenuItem& root, std::optional<QPoint> at) {
            std::vector<Entry> entries;
            MenuItem* chosen = nullptr;
            for (int i = 0; i < root.Count(); ++i) {
                MenuItem& item = *root.Item(i);
                entries.push_back({item.Text(), item.Tag().Integer()});
                // The test for emptiness keeps a dismissal from ever matching an entry with an
                // empty text.
                if (!choose.isEmpty() && item.Text() == choose)
                    chosen = &item;
            }
            shown.push_back(entries);
            shownAt.push_back(at);
            // Choosing the settings entry opens a dialog that waits for an answer. Its Cancel is
            // therefore queued before the menu returns, and runs once the dialog's event loop
            // turns; without it the button press would not come back.
            if (chosen && chosen->Text() == settingsText)
                QTimer::singleShot(0,
                                   [] { PrefsWindow::Instance(Window1::Instance().ListBox1()).PushButton2().Push(); });
            return chosen;
        };
        desktop.sendAppleEvent = [this](const AppleEvent& event) {
            // Flattens an event to its ID, target and path with a space between them. An event
            // without the "----" parameter gets an item with an empty path, so its text ends in
            // the space, as in "actv com.apple.finder ".
            events.push_back(
                event.EventID() + u' ' + event.Target() + u' '
                + event.FolderItemParam(QStringLiteral("----")).value_or(FolderItem(QString())).AbsolutePath());
            return true;
        };
        desktop.showURL = [this](const QString& url) { urls.push_back(url); };
        desktop.openItem = [this](const FolderItem& item) {
            launched.push_back(item.AbsolutePath());
            return true;
        };
    }
    void TearDown() override { ForgetRun(); }

    static Window1& palette() { return Window1::Instance(); }

    // The kind "fold" makes a folder row, any other a plain one. The item goes into the tag of
    // column 1, beside the kind's text; the row's visible name is not enough to find the file.
    static void AddRow(const QString& shownName, const QString& kind, const QString& path)
    {
        Listbox& list = palette().ListBox1();
        if (kind == u"fold")
            list.AddFolder(shownName);
        else
            list.AddRow(shownName);
        list.SetCell(list.LastIndex(), 1, kind);
        list.SetCellTag(list.LastIndex(), 1, FolderItem(path));
    }

    static void ExpectEntries(const std::vector<Entry>& actual, const std::vector<Entry>& expected)
    {
        // The sizes are asserted first because the loop indexes `actual` by the range of
        // `expected`. A failed assertion leaves only this helper, and the test goes on.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(actual[i].text, expected[i].text) << "entry " << i;
            EXPECT_EQ(actual[i].code, expected[i].code) << "entry " << i;
        }
    }

    // The settings menu's entries with open and reveal for the item of that name.
    static std::vector<Entry> LongSettingsMenu(const QString& name)
    {
        // The codes do not follow the order on screen: the settings entry has 0 although open and
        // reveal stand above it with 1 and 2. A test on the order alone would not notice exchanged
        // codes.
        return {{OpenText(name), 1}, {revealText, 2},           {QStringLiteral("-"), {}},
                {settingsText, 0},   {QStringLiteral("-"), {}}, {helpText, 3},
                {aboutText, 4}};
    }
    static std::vector<Entry> ShortSettingsMenu()
    {
        // The long menu without its first three entries: open, reveal and the separator below
        // them.
        return {{settingsText, 0}, {QStringLiteral("-"), {}}, {helpText, 3}, {aboutText, 4}};
    }

    // Calls the button's handler directly, with a point inside the button. The tests expect false
    // whichever entry is chosen, and a menu position that does not depend on this point.
    bool PressSettingsButton() { return palette().Canvas1_MouseDown(palette().Canvas1(), 3, 4); }
    // The list's cell click while the press of the left button, or of the right, is handled.
    static bool ClickRow(int row, Click click)
    {
        const Qt::MouseButton button = click == Click::Contextual ? Qt::RightButton : Qt::LeftButton;
        const QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 5), QPointF(10, 5), button, button,
                                Qt::NoModifier);
        // The cell click gets a row, a column and a place but no mouse button, so the scope has to
        // be alive during the call for a right press to be told from a left one.
        const ContextualClickScope scope(press);
        return palette().ListBox1_CellClick(palette().ListBox1(), row, 0, 10, 5);
    }

    // Provides the folder that the scripts are written to and records which process was brought
    // forward.
    HostAndMyself processes;
    ScopedDesktop desktop;
    // The items that the desktop was asked to open.
    std::vector<QString> launched;
    QString script;
    QString folder;
    QString gone;
    // Stays in force for later pop-ups until a test sets it again.
    QString choose;
    // One element for each pop-up, in step with `shownAt`, whose element is empty when the menu
    // was opened without a position.
    std::vector<std::vector<Entry>> shown;
    std::vector<std::optional<QPoint>> shownAt;
    std::vector<QString> events;
    std::vector<QString> urls;
};

TEST_F(MenusTest, SettingsMenuOffersTheSelectedRowsItemOnlyWhileItExists)
{
    struct Case {
        int selected;
        std::vector<Entry> entries;
    };
    // Row -1 is no selection. Row 2 is selected but its item does not exist, so it must give the
    // same short menu.
    const Case cases[] = {
        {-1, ShortSettingsMenu()},
        // The full file name, though the list shows the script without its extension.
        {0, LongSettingsMenu(QStringLiteral("Script.jsx"))},
        {1, LongSettingsMenu(QStringLiteral("Folder"))},
        {2, ShortSettingsMenu()},
    };
    for (const Case& c : cases) {
        // Recordings add up within a test, so they are cleared for the size check to count this
        // case's pop-up alone.
        shown.clear();
        palette().ListBox1().SetListIndex(c.selected);
        EXPECT_FALSE(PressSettingsButton());
        ASSERT_EQ(shown.size(), 1u);
        ExpectEntries(shown.front(), c.entries);
    }
}

TEST_F(MenusTest, SettingsMenuStandsAtTheButtonsRightEdgeLevelWithThePalettesTop)
{
    PressSettingsButton();
    ASSERT_EQ(shownAt.size(), 1u);
    const Canvas& button = palette().Canvas1();
    // The point is worked out twice, from the button and from the palette. Both agree only while
    // the button's right edge lies one pixel inside the palette's width and its top is at 0.
    EXPECT_EQ(shownAt.front(),
              QPoint(palette().Left() + button.Left() + button.Width(), palette().Top() + button.Top()));
    EXPECT_EQ(shownAt.front(), QPoint(palette().Left() + palette().Width() - 1, palette().Top()));
}

TEST_F(MenusTest, SettingsMenuActsOnTheChosenEntry)
{
    palette().ListBox1().SetListIndex(0);

    choose = OpenText(QStringLiteral("Script.jsx"));
    EXPECT_FALSE(PressSettingsButton());
    EXPECT_EQ(launched, std::vector<QString>{script});

    choose = revealText;
    EXPECT_FALSE(PressSettingsButton());
    // Reveal takes two events in this order: one selects the item, the next activates the Finder
    // and carries no item.
    EXPECT_EQ(events,
              (std::vector<QString>{QStringLiteral("slct com.apple.finder ") + script,
                                    QStringLiteral("actv com.apple.finder ")}));

    choose = helpText;
    // The help page is looked for in the bundle around the executable, so this step alone runs as
    // if from a built bundle.
    desktop.executableFile = BuiltBundleExecutable();
    EXPECT_FALSE(PressSettingsButton());
    desktop.executableFile = LooseExecutable();
    // The bundle's own page, which the build put there.
    ASSERT_EQ(urls.size(), 1u);
    const QUrl help(urls.front());
    EXPECT_TRUE(help.isLocalFile()) << urls.front().toStdString();
    QFile page(help.toLocalFile());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << page.fileName().toStdString();
    EXPECT_TRUE(page.readAll().contains("<html lang=\"ja\">"));

    // Nothing was cleared between the steps, so these totals show that no entry did another's
    // work: still one launch, two events, and no process brought forward.
    EXPECT_TRUE(processes.BroughtToFront().empty());
    EXPECT_EQ(launched.size(), 1u);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(MenusTest, AboutEntryBringsThisApplicationForwardAndLeavesTheBoxOpen)
{
    choose = aboutText;
    EXPECT_FALSE(PressSettingsButton());
    EXPECT_EQ(processes.BroughtToFront(), std::vector<ProcessId>{HostAndMyself::myself});
    const Window* about = WindowRegistry::Find(typeid(AboutWindow));
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->Visible());
    // The palette is hidden by the switch to this application, not by the menu.
    EXPECT_TRUE(palette().Visible());
}

TEST_F(MenusTest, PreferencesEntryHidesThePaletteAndWaitsForTheDialog)
{
    choose = settingsText;
    EXPECT_FALSE(PressSettingsButton());
    EXPECT_FALSE(palette().Visible());
    // This application came forward before the dialog, the host after its Cancel.
    EXPECT_EQ(processes.BroughtToFront(), (std::vector<ProcessId>{HostAndMyself::myself, HostAndMyself::host}));
}

TEST_F(MenusTest, DismissedMenuDoesNothing)
{
    palette().ListBox1().SetListIndex(0);
    EXPECT_FALSE(PressSettingsButton());
    EXPECT_FALSE(ClickRow(1, Click::Contextual));
    // Both menus did open, so the empty recordings below come from the dismissal and not from a
    // menu that never appeared.
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(urls.empty());
    EXPECT_TRUE(processes.BroughtToFront().empty());
    EXPECT_TRUE(palette().Visible());
}

TEST_F(MenusTest, OrdinaryClickOnARowShowsNoMenu)
{
    for (int row = 0; row < palette().ListBox1().ListCount(); ++row)
        EXPECT_FALSE(ClickRow(row, Click::Ordinary));
    EXPECT_TRUE(shown.empty());
}

TEST_F(MenusTest, ContextMenuConcernsTheClickedRowWhicheverIsSelected)
{
    // Row 0 is selected and row 1 is clicked, so a menu that went by the selection would name the
    // script.
    palette().ListBox1().SetListIndex(0);

    EXPECT_FALSE(ClickRow(1, Click::Contextual));
    ASSERT_EQ(shown.size(), 1u);
    ExpectEntries(shown.front(), {{OpenText(QStringLiteral("Folder")), 1}, {revealText, 2}});
    // Unlike the settings menu, the context menu is opened without a position of its own.
    EXPECT_EQ(shownAt.front(), std::nullopt);

    choose = OpenText(QStringLiteral("Folder"));
    EXPECT_FALSE(ClickRow(1, Click::Contextual));
    EXPECT_EQ(launched, std::vector<QString>{folder});

    choose = revealText;
    EXPECT_FALSE(ClickRow(1, Click::Contextual));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), QStringLiteral("slct com.apple.finder ") + folder);
}

TEST_F(MenusTest, ContextClickOnAVanishedItemShowsNoMenu)
{
    EXPECT_FALSE(ClickRow(2, Click::Contextual));
    // A row without any item at all, as a row that was never tagged.
    palette().ListBox1().AddRow(QStringLiteral("Untagged"));
    EXPECT_FALSE(ClickRow(palette().ListBox1().LastIndex(), Click::Contextual));
    EXPECT_TRUE(shown.empty());
}

} // namespace
