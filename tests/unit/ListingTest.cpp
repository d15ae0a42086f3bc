/*
 * Builds a host bundle and a Scripts folder on disk, lets the palette list that folder, and
 * compares the rows with literal text. A test usually creates files with Make, calls Update, opens
 * or closes rows through SetOpen, and then reads the result from Listed or ExpandedPaths. The
 * palette is a single instance and the version and preferences are globals, so SetUp and TearDown
 * put them in a known state around each test. A change of host version reaches the list only after
 * CheckAIVersion and then Update, in that order.
 */
#include "Window1.h"

#include "Application.h"
#include "GetIconImage.h"
#include "Globals.h"
#include "RegExMBSGeneral.h"
#include "TabPictures.h"
#include "forPrefs.h"
#include "support/HostBundles.h"
#include "support/PaletteDefaults.h"
#include "support/ScopedDesktop.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::string>;

// The syllable "pu" is spelled decomposed here and in the next constant, as U+30D5 followed by the
// combining mark U+309A instead of the single U+30D7. A file system that does not normalise names
// takes the two spellings for different folders.
const QString scriptsJapanese = QString::fromUtf16(u"\u30B9\u30AF\u30EA\u30D5\u309A\u30C8");
const QString presetsJapanese = QString::fromUtf16(u"\u30D5\u309A\u30EA\u30BB\u30C3\u30C8");

constexpr ProcessId hostProcess = 100;
constexpr ProcessId otherProcess = 200;

// A host of version 14 in front, its empty Scripts folder, and the palette opened in tree
// mode with extensions and icons off.
class ListingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The collation library lies in the built bundle.
        desktop.executableFile = BuiltBundleExecutable();
        desktop.screens = OffscreenScreens();
        SetLayoutSizedDefaults();
        forPrefs::prefsIsHierarchical = true;
        forPrefs::prefsShowNameExt = false;
        forPrefs::prefsShowIcon = false;
        SetHostVersion(QStringLiteral("14.0.0"));
        const QString other = bundles.Make(QStringLiteral("Other.app"), QByteArray("APPLOTHR"), std::nullopt);
        // Both processes are registered once, so a test can bring the other application forward
        // with SetFrontProcess alone.
        bundles.Source().SetProcesses({{hostProcess, host}, {otherProcess, other}});
        bundles.Source().SetFrontProcess(hostProcess);
        // As the switch that brings the host forward does before each refresh.
        Globals::CheckAIVersion();
        // The folder is still empty when the palette opens, so a test has to call Update after
        // Make before its files can appear.
        QDir().mkpath(Scripts());
        palette().OpenWindow();
    }
    void TearDown() override
    {
        // The palette instance and Globals outlive the fixture, which is built anew for each test;
        // without these two lines one test's state would reach the next. The three preferences
        // need no reset here, because SetUp assigns them again.
        ForgetRun();
        Globals::AIVersion = 0;
    }

    static Window1& palette() { return Window1::Instance(); }
    static Listbox& list() { return palette().ListBox1(); }

    void SetHostVersion(const QString& version)
    {
        // Each call uses the same bundle path with another version, so the process table from
        // SetUp is not renewed. The first call must come before SetProcesses, which takes the path
        // from host.
        host = bundles.MakeHost(QStringLiteral("Host/Adobe Illustrator.app"), version);
    }
    QString Base() const { return bundles.Root() + QStringLiteral("/Host"); }
    // This is the folder the palette lists for version 14; the files for other versions are
    // written out in the version test.
    QString Scripts() const { return Base() + QStringLiteral("/Presets.localized/ja_JP/") + scriptsJapanese; }
    // Paths are below the Scripts folder; a trailing "/" makes a folder.
    void Make(const std::vector<QString>& paths) const
    {
        for (const QString& relative : paths) {
            const QString path = Scripts() + u'/' + relative;
            if (relative.endsWith(u'/')) {
                QDir().mkpath(path);
            } else {
                // Parents are created as well, so "A/B/b.jsx" makes A, then A/B, then the file.
                // "Pack.jsx/Contents/Info.plist" makes a folder whose own name ends in a script
                // suffix.
                QDir().mkpath(QFileInfo(path).path());
                HostBundles::Write(path, "//");
            }
        }
    }
    void Link(const QString& relative, const QString& target) const
    {
        // A relative target is stored as given and resolves from the folder that holds the link:
        // "A/Up" to ".." leads to Scripts. A failed assertion leaves only this helper, and the
        // calling test goes on.
        ASSERT_TRUE(QFile::link(target, Scripts() + u'/' + relative));
    }

    // Each row as its indentation by depth, shown name and kind; "+" marks a folder row and
    // "-" an open one.
    static Rows Listed()
    {
        Rows rows;
        for (int row = 0; row < list().ListCount(); ++row) {
            // Two blanks stand for each level, so a script in an open top folder reads "  a JS".
            // The blank before the kind is added even when column 1 is empty, which makes a row
            // with only a name end in a blank.
            std::string text(static_cast<std::size_t>(list().RowDepth(row)) * 2, ' ');
            text += list().Cell(row, 0).toStdString() + ' ' + list().Cell(row, 1).toStdString();
            if (list().RowIsFolder(row))
                text += list().Expanded(row) ? " -" : " +";
            rows.push_back(text);
        }
        return rows;
    }
    static int RowNamed(const QString& shown)
    {
        // The first match wins and case counts, so "tools" does not find "Tools". Where two rows
        // show the same name, the upper one is returned.
        for (int row = 0; row < list().ListCount(); ++row) {
            if (list().Cell(row, 0) == shown)
                return row;
        }
        return -1;
    }
    static void SetOpen(const QString& shown, bool open)
    {
        const int row = RowNamed(shown);
        // A name that is not listed ends the helper here, before -1 could be passed to
        // SetExpanded.
        ASSERT_GE(row, 0) << shown.toStdString();
        list().SetExpanded(row, open);
    }
    std::vector<QString> Paths(const std::vector<QString>& relatives) const
    {
        // The order of the arguments is kept, and it matters: ExpandedPaths is compared element by
        // element, in the order the folders were opened.
        std::vector<QString> paths;
        paths.reserve(relatives.size());
        for (const QString& relative : relatives)
            paths.push_back(Scripts() + u'/' + relative);
        return paths;
    }

    HostBundles bundles;
    ScopedDesktop desktop;
    QString host;
};

TEST_F(ListingTest, ScriptFileTestKindsAndShownNames)
{
    // The suffix is matched without regard to case (Tool.JSX), and the folder Pack.jsx counts as a
    // script. No row appears for a.scptd, a.applescript, a.txt, Tool.app, the bare names jsx and
    // js, or names with a leading dot. Common.lib is an ordinary folder and keeps its suffix in
    // both cases.
    Make({QStringLiteral("Tool.JSX"), QStringLiteral("a.jsxbin"), QStringLiteral("a.scpt"), QStringLiteral("a.b.jsx"),
          QStringLiteral("x.js"), QStringLiteral("a.scptd/"), QStringLiteral("a.applescript"), QStringLiteral("a.txt"),
          QStringLiteral("jsx"), QStringLiteral("js"), QStringLiteral(".hidden.jsx"), QStringLiteral(".Secret/in.jsx"),
          QStringLiteral("Common.lib/"), QStringLiteral("Pack.jsx/Contents/Info.plist"),
          QStringLiteral("Tool.app/Contents/MacOS/exe")});

    struct Case {
        bool extensions;
        Rows rows;
    };
    // The order follows the text shown: without extensions "a" precedes "a.b", but with them
    // "a.b.jsx" precedes "a.jsxbin".
    const Case cases[] = {
        {false, {"a JS", "a AS", "a.b JS", "Common.lib fold +", "Pack JS", "Tool JS", "x JS"}},
        {true,
         {"a.b.jsx JS", "a.jsxbin JS", "a.scpt AS", "Common.lib fold +", "Pack.jsx JS", "Tool.JSX JS", "x.js JS"}},
    };
    for (const Case& c : cases) {
        forPrefs::prefsShowNameExt = c.extensions;
        palette().Update();
        EXPECT_EQ(Listed(), c.rows) << "extensions " << c.extensions;
    }
    // The last case left extensions on, so the row is found under its full name. The tag in column
    // 1 carries the item itself, whatever text column 0 shows.
    const int tool = RowNamed(QStringLiteral("Tool.JSX"));
    EXPECT_EQ(list().CellTag(tool, 1).FolderItemValue(), FolderItem(Scripts() + QStringLiteral("/Tool.JSX")));
}

// The shown name is what the pattern leaves of the name, also where that is more than the
// name less its script suffix: in a name of more than one line.
TEST_F(ListingTest, ShownNamesAreWhatTheExtensionPatternLeaves)
{
    // The pattern also matches at the end of an inner line, and each match is removed. In
    // "two.x\nlines.y.js" both ".x" and ".js" go, while ".y" stays because a dot follows it, which
    // leaves "two\nlines.y".
    Make({QStringLiteral("Tool.JSX"), QStringLiteral("a.b.jsxbin"), QStringLiteral("x_1.scpt"),
          QStringLiteral("two.x\nlines.y.js"), QStringLiteral("end.jsx\n.jsx")});
    palette().Update();
    ASSERT_EQ(list().ListCount(), 5);
    for (int row = 0; row < list().ListCount(); ++row) {
        // The real name comes from the row's tag, so the check does not depend on the order of the
        // rows.
        const QString name = list().CellTag(row, 1).FolderItemValue()->Name();
        EXPECT_EQ(list().Cell(row, 0), RegExMBSGeneral::RegExMBS_ReplaceAll(name, QStringLiteral("\\.\\w+$"), {}))
            << name.toStdString();
    }
    EXPECT_GE(RowNamed(QStringLiteral("two\nlines.y")), 0);
}

TEST_F(ListingTest, HiddenAndInvisibleItemsAtEachLevel)
{
    Make({QStringLiteral("top.jsx"), QStringLiteral("shown.jsx"), QStringLiteral("Sub/inner.jsx"),
          QStringLiteral("Sub/kept.jsx"), QStringLiteral("Sub/.dot.jsx"), QStringLiteral("Sub/.Deep/x.jsx")});
    // A .hidden file names entries of its own folder that count as invisible. The same kind of
    // entry is written at both levels, because the list treats the two levels differently.
    HostBundles::Write(Scripts() + QStringLiteral("/.hidden"), "top.jsx\n");
    HostBundles::Write(Scripts() + QStringLiteral("/Sub/.hidden"), "inner.jsx\n");

    palette().Update();
    SetOpen(QStringLiteral("Sub"), true);
    // Invisible but without a leading dot: listed at the top, left out inside a folder.
    EXPECT_EQ(Listed(), (Rows{"shown JS", "Sub fold -", "  kept JS", "top JS"}));
}

TEST_F(ListingTest, VersionChoosesTheScriptsFolder)
{
    // Each candidate folder gets one script with its own name, so the single row tells which
    // folder was read.
    Make({QStringLiteral("cs4.jsx")});
    QDir().mkpath(Base() + QStringLiteral("/Presets.localized/Scripts.localized"));
    HostBundles::Write(Base() + QStringLiteral("/Presets.localized/Scripts.localized/cs3.jsx"), "//");
    QDir().mkpath(Base() + u'/' + presetsJapanese + u'/' + scriptsJapanese);
    HostBundles::Write(Base() + u'/' + presetsJapanese + u'/' + scriptsJapanese + QStringLiteral("/cs.jsx"), "//");

    struct Step {
        const char* version;
        const char* shown; // the one row listed after the refresh
    };
    // In sequence: a version without a folder, or a folder missing on the way, keeps the rows.
    const Step steps[] = {{"13.0.2", "cs3"}, {"14.0", "cs4"}, {"15.1", "cs4"}, {"10.0", "cs"},
                          {"9.0", "cs"},     {"0.5", "cs"},   {"11.0", "cs3"}};
    // The steps depend on each other: 15.1 expects cs4 only because 14.0 came just before it, and
    // 9.0 and 0.5 still show the row that 10.0 listed.
    for (const Step& step : steps) {
        SetHostVersion(QString::fromUtf8(step.version));
        Globals::CheckAIVersion();
        palette().Update();
        EXPECT_EQ(Listed(), (Rows{std::string(step.shown) + " JS"})) << step.version;
    }
    // This removes the folders of both cs3 and cs4. Version 14 then has nothing to read, and the
    // row from the last step, 11.0, stays.
    QDir(Base() + QStringLiteral("/Presets.localized")).removeRecursively();
    SetHostVersion(QStringLiteral("14.0"));
    Globals::CheckAIVersion();
    palette().Update();
    EXPECT_EQ(Listed(), (Rows{"cs3 JS"}));
}

TEST_F(ListingTest, ScriptsFolderThatLinksToNothingKeepsTheRows)
{
    // The Scripts folder a link to a folder elsewhere: listed through the link.
    const QString elsewhere = bundles.Root() + QStringLiteral("/Elsewhere");
    QDir().mkpath(elsewhere);
    HostBundles::Write(elsewhere + QStringLiteral("/linked.jsx"), "//");
    // SetUp has already made the folder, and a link cannot be created under a name that is taken.
    ASSERT_TRUE(QDir(Scripts()).removeRecursively());
    ASSERT_TRUE(QFile::link(elsewhere, Scripts()));
    palette().Update();
    EXPECT_EQ(Listed(), (Rows{"linked JS"}));

    // The link itself remains and now points to nothing, which must not be taken for an empty
    // folder: the old row stays.
    ASSERT_TRUE(QDir(elsewhere).removeRecursively());
    palette().Update();
    EXPECT_EQ(Listed(), (Rows{"linked JS"}));
}

TEST_F(ListingTest, ExpandedFoldersOpenAgainAfterARefreshUntilCollapsed)
{
    Make({QStringLiteral("A/a.jsx"), QStringLiteral("A/B/b.jsx"), QStringLiteral("z.jsx")});
    palette().Update();
    SetOpen(QStringLiteral("A"), true);
    EXPECT_EQ(palette().ExpandedPaths(), Paths({QStringLiteral("A")}));

    // Repeating the refresh shows that reopening a folder neither adds its path a second time nor
    // drops it. B stays closed, since opening A does not open what lies inside.
    for (int refresh = 0; refresh < 3; ++refresh) {
        palette().Update();
        EXPECT_EQ(Listed(), (Rows{"A fold -", "  a JS", "  B fold +", "z JS"}));
        EXPECT_EQ(palette().ExpandedPaths(), Paths({QStringLiteral("A")}));
    }

    SetOpen(QStringLiteral("A"), false);
    EXPECT_TRUE(palette().ExpandedPaths().empty());
    palette().Update();
    EXPECT_EQ(Listed(), (Rows{"A fold +", "z JS"}));
}

TEST_F(ListingTest, CollapsingAFolderKeepsWhatWasOpenInside)
{
    Make({QStringLiteral("A/a.jsx"), QStringLiteral("A/B/b.jsx")});
    palette().Update();
    SetOpen(QStringLiteral("A"), true);
    SetOpen(QStringLiteral("B"), true);
    SetOpen(QStringLiteral("A"), false);
    // Closing A forgets A alone. B has lost its row, but its path is kept, so it opens again with
    // A.
    EXPECT_EQ(palette().ExpandedPaths(), Paths({QStringLiteral("A/B")}));

    SetOpen(QStringLiteral("A"), true);
    EXPECT_EQ(Listed(), (Rows{"A fold -", "  a JS", "  B fold -", "    b JS"}));
    // A was forgotten and then added again, so it now comes after A/B.
    EXPECT_EQ(palette().ExpandedPaths(), Paths({QStringLiteral("A/B"), QStringLiteral("A")}));
}

TEST_F(ListingTest, OpenFoldersAreRememberedByTheirExactPath)
{
    // The two folders differ only in case, so this test needs a file system that tells case apart.
    Make({QStringLiteral("Tools/a.jsx"), QStringLiteral("Tools/Deep/d.jsx"), QStringLiteral("tools/t.jsx"),
          QStringLiteral("C/c.jsx")});
    palette().Update();
    SetOpen(QStringLiteral("C"), true);
    SetOpen(QStringLiteral("Tools"), true);
    SetOpen(QStringLiteral("Deep"), true);
    // "tools" is another folder than "Tools": it stays closed.
    const Rows open{"C fold -", "  c JS", "tools fold +", "Tools fold -", "  a JS", "  Deep fold -", "    d JS"};
    const std::vector<QString> remembered =
        Paths({QStringLiteral("C"), QStringLiteral("Tools"), QStringLiteral("Tools/Deep")});
    for (int refresh = 0; refresh < 3; ++refresh) {
        palette().Update();
        EXPECT_EQ(Listed(), open) << "refresh " << refresh;
        EXPECT_EQ(palette().ExpandedPaths(), remembered) << "refresh " << refresh;
    }

    // With both open, closing one forgets that one alone.
    SetOpen(QStringLiteral("tools"), true);
    SetOpen(QStringLiteral("Tools"), false);
    // "tools" was opened last and stands at the end. Tools/Deep is still remembered although its
    // parent is closed, so the refresh below shows no row for it.
    EXPECT_EQ(palette().ExpandedPaths(),
              Paths({QStringLiteral("C"), QStringLiteral("Tools/Deep"), QStringLiteral("tools")}));
    palette().Update();
    EXPECT_EQ(Listed(), (Rows{"C fold -", "  c JS", "tools fold -", "  t JS", "Tools fold +"}));
}

TEST_F(ListingTest, FlatModeListsFoldersAsPlainRowsAndKeepsTheMemory)
{
    Make({QStringLiteral("A/a.jsx"), QStringLiteral("b.jsx")});
    palette().Update();
    SetOpen(QStringLiteral("A"), true);

    list().SetHierarchical(false);
    palette().Update();
    // Without the hierarchy a folder row is not marked as a folder, so neither "+" nor "-" follows
    // its kind. The remembered path survives this refresh and opens A again once the hierarchy is
    // back.
    EXPECT_EQ(Listed(), (Rows{"A fold", "b JS"}));
    EXPECT_EQ(palette().ExpandedPaths(), Paths({QStringLiteral("A")}));

    list().SetHierarchical(true);
    palette().Update();
    EXPECT_EQ(Listed(), (Rows{"A fold -", "  a JS", "b JS"}));
    EXPECT_EQ(palette().ExpandedPaths(), Paths({QStringLiteral("A")}));
}

TEST_F(ListingTest, EqualShownNamesNeverCompareEqual)
{
    Make({QStringLiteral("Foo/"), QStringLiteral("Foo.jsx")});
    palette().Update();
    ASSERT_EQ(Listed(), (Rows{"Foo fold +", "Foo JS"}));
    // Both orders are asked, because the handler answers 1 for equal names whichever row comes
    // first. The result starts at 0, so a handler that left it alone would fail the check.
    for (const auto& [first, second] : {std::pair{0, 1}, std::pair{1, 0}}) {
        int result = 0;
        EXPECT_TRUE(palette().ListBox1_CompareRows(list(), first, second, 0, result));
        EXPECT_EQ(result, 1) << first << " against " << second;
    }
}

TEST_F(ListingTest, EmptyFolders)
{
    palette().Update();
    EXPECT_TRUE(Listed().empty());
    Make({QStringLiteral("Empty/")});
    palette().Update();
    SetOpen(QStringLiteral("Empty"), true);
    // Opening an empty folder marks its row as open although no rows are added.
    EXPECT_EQ(Listed(), (Rows{"Empty fold -"}));
}

TEST_F(ListingTest, RefreshWithAnotherApplicationInFrontOnlySortsAgain)
{
    Make({QStringLiteral("b.jsx")});
    palette().Update();
    bundles.Source().SetFrontProcess(otherProcess);
    Make({QStringLiteral("c.jsx")});
    list().AddRow(QStringLiteral("a"));
    // Set by hand, without CheckAIVersion, so that the backdrop checked below can only follow from
    // this value.
    Globals::AIVersion = 13;

    palette().Update();
    // The file c.jsx is on disk but not listed, as the folder is not read again. The row added by
    // hand moves above b, which shows that the sort still ran; its kind is empty, hence the
    // trailing blank.
    EXPECT_EQ(Listed(), (Rows{"a ", "b JS"}));
    EXPECT_EQ(palette().Canvas2().Backdrop(), AItabCS3());
}

TEST_F(ListingTest, PaletteOpenedWithAnotherApplicationInFrontStaysEmpty)
{
    Make({QStringLiteral("b.jsx")});
    // SetUp has already opened the palette with the host in front; its run is forgotten so that
    // OpenWindow can be tried under the other condition.
    ForgetRun();
    bundles.Source().SetFrontProcess(otherProcess);
    palette().OpenWindow();
    EXPECT_TRUE(Listed().empty());

    bundles.Source().SetFrontProcess(hostProcess);
    palette().Update();
    EXPECT_EQ(Listed(), (Rows{"b JS"}));
}

// At start the palette is hidden until the host comes forward: the switch that shows it lists
// the folder, and the opening does not list it before.
TEST_F(ListingTest, PaletteOpenedHiddenWaitsForTheRefreshThatShowsIt)
{
    Make({QStringLiteral("b.jsx")});
    ForgetRun();
    // The host is still the front process here, so only the hidden window can account for the
    // empty list.
    palette().SetVisible(false);
    palette().OpenWindow();
    EXPECT_TRUE(Listed().empty());
}

TEST_F(ListingTest, FolderThatHasGoneNeitherOpensNorForgets)
{
    Make({QStringLiteral("A/a.jsx"), QStringLiteral("B/b.jsx")});
    palette().Update();
    SetOpen(QStringLiteral("B"), true);
    // The folders go after the refresh, so their rows are still there to be opened and closed.
    QDir(Scripts() + QStringLiteral("/A")).removeRecursively();
    QDir(Scripts() + QStringLiteral("/B")).removeRecursively();

    SetOpen(QStringLiteral("A"), true);
    SetOpen(QStringLiteral("B"), false);
    EXPECT_EQ(Listed(), (Rows{"A fold -", "B fold +"}));
    // The rows change their marks, but the memory does not: A is not added, and B is not removed.
    EXPECT_EQ(palette().ExpandedPaths(), Paths({QStringLiteral("B")}));
}

TEST_F(ListingTest, LinksToAnOpenFolderAboveAreListedButDoNotOpen)
{
    Make({QStringLiteral("A/a.jsx"), QStringLiteral("C/c.jsx")});
    Link(QStringLiteral("Loop"), QStringLiteral("."));
    Link(QStringLiteral("A/Up"), QStringLiteral(".."));
    // The target is spelled with a doubled slash and a detour through "..", so comparing path
    // texts would not reveal that it is A itself.
    Link(QStringLiteral("A/Self"), Scripts() + QStringLiteral("//A/../A/"));
    Link(QStringLiteral("A/Sibling"), QStringLiteral("../C"));
    palette().Update();
    // A has to be opened first, because Up, Self and Sibling have rows only while it is open.
    SetOpen(QStringLiteral("A"), true);
    for (const char* name : {"Loop", "Up", "Self", "Sibling"})
        SetOpen(QString::fromUtf8(name), true);

    EXPECT_EQ(Listed(),
              (Rows{"A fold -", "  a JS", "  Self fold -", "  Sibling fold -", "    c JS", "  Up fold -", "C fold +",
                    "Loop fold -"}));
    // Sibling leads to C, which is not above it, so it opens and is remembered under the link's
    // own path; the row of C stays closed. Loop, Up and Self show "-" without rows and are not
    // remembered, so the next refresh shows them with "+".
    EXPECT_EQ(palette().ExpandedPaths(), Paths({QStringLiteral("A"), QStringLiteral("A/Sibling")}));

    // A refresh that reopens them all ends, with the same rows.
    palette().Update();
    EXPECT_EQ(Listed(),
              (Rows{"A fold -", "  a JS", "  Self fold +", "  Sibling fold -", "    c JS", "  Up fold +", "C fold +",
                    "Loop fold +"}));
}

TEST_F(ListingTest, RowPicturesOnlyWithIconsOn)
{
    Make({QStringLiteral("A/"), QStringLiteral("b.jsx")});
    palette().Update();
    for (int row = 0; row < list().ListCount(); ++row)
        EXPECT_EQ(list().RowPicture(row), nullptr);

    forPrefs::prefsShowIcon = true;
    palette().Update();
    for (int row = 0; row < list().ListCount(); ++row) {
        const auto item = list().CellTag(row, 1).FolderItemValue();
        ASSERT_TRUE(item);
        // Whether an icon exists is asked of GetIcon and not assumed, so the test also holds where
        // there is none for an item.
        EXPECT_EQ(list().RowPicture(row) != nullptr, GetIconImage::GetIcon(*item, 16, 16) != nullptr);
    }
}

// Rows that share a picture show what each would show alone, whichever is listed first.
TEST_F(ListingTest, RowPicturesAreEachItemsOwnIcon)
{
    Make({QStringLiteral("README.jsx"), QStringLiteral("a.jsx"), QStringLiteral("b.jsx"), QStringLiteral("c.JSX"),
          QStringLiteral("d.scpt"), QStringLiteral("e.js"), QStringLiteral("Sub/f.jsx"),
          QStringLiteral("Pack.jsx/Contents/Info.plist")});
    forPrefs::prefsShowIcon = true;
    palette().Update();
    SetOpen(QStringLiteral("Sub"), true);
    // Eight entries at the top and f.jsx inside the opened Sub make nine rows.
    ASSERT_EQ(list().ListCount(), 9);
    for (int row = 0; row < list().ListCount(); ++row) {
        const auto item = list().CellTag(row, 1).FolderItemValue();
        ASSERT_TRUE(item);
        const PictureRef shown = list().RowPicture(row);
        const PictureRef alone = GetIconImage::GetIcon(*item, 16, 16);
        // Both pictures may be null, which passes; the assertion also makes sure that alone can be
        // dereferenced below whenever shown is set.
        ASSERT_EQ(shown != nullptr, alone != nullptr) << item->Name().toStdString();
        if (shown) {
            // The pixels are compared, not the pointers, since rows may share one picture object.
            EXPECT_EQ(shown->Composited(), alone->Composited()) << item->Name().toStdString();
        }
    }
}

} // namespace
