/*
 * Runs the functions that deal with the host application against a made-up process list and
 * bundles written to disk: reading the host's version, finding it, bringing it to the front, and
 * showing a file in the Finder. The fixture replaces the sender of Apple events with a function
 * that records them, so a test can read what would have gone out and choose whether sending
 * succeeds. The version is kept in a global that outlives a test, so it is set back to 0 before
 * each one.
 */
#include "Globals.h"

#include "AppleEvent.h"

#include "support/HostBundles.h"
#include "support/ScopedDesktop.h"

#include <gtest/gtest.h>

namespace {

// Keeps the parts of an event that the tests look at, because the sender gets the event only by
// reference. directObject holds the file passed under the key "----" and is empty when the event
// carries none.
struct SentEvent {
    QString eventClass;
    QString eventID;
    QString target;
    std::optional<FolderItem> directObject;
};

// The host bridge against a fake process list, with every Apple event recorded instead of sent.
class GlobalsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Globals::AIVersion = 0;
        // The lambda uses the fixture through this, so it must not be called once the fixture is
        // gone.
        desktop.sendAppleEvent = [this](const AppleEvent& event) {
            sent.push_back(
                {event.EventClass(), event.EventID(), event.Target(), event.FolderItemParam(QStringLiteral("----"))});
            // The code under test sees this as the outcome. The event has been recorded by then,
            // so a refused one counts in sent as well.
            return sendSucceeds;
        };
    }

    FolderItem PlistFile(const QByteArray& bytes)
    {
        // Each call gets a number of its own, so no file overwrites an earlier one and nothing
        // remembered for one path can answer for other contents.
        const QString path = bundles.Root() + QStringLiteral("/Info%1.plist").arg(++files);
        HostBundles::Write(path, bytes);
        return FolderItem(path);
    }
    static QByteArray VersionPlist(const QString& version)
    {
        return InfoPlistXml({{QStringLiteral("CFBundleShortVersionString"), version}});
    }

    HostBundles bundles;
    ScopedDesktop desktop;
    std::vector<SentEvent> sent;
    bool sendSucceeds = true;
    int files = 0;
};

TEST_F(GlobalsTest, VersionIsTheLeadingNumberRoundedDown)
{
    // 15.9 gives 15, so the fraction is cut off and not rounded to the nearest number. CS4 gives
    // 0, because its digit does not come first.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"13.0.2", 13}, {"14.0", 14}, {"12.0.1", 12}, {"", 0}, {"16", 16}, {"15.9", 15}, {"CS4", 0},
    };
    for (const auto& [text, major] : cases)
        EXPECT_EQ(Globals::GetVersionInPlist(PlistFile(VersionPlist(QString::fromUtf8(text)))), major) << text;
}

TEST_F(GlobalsTest, VersionIsZeroWithoutUsableVersionText)
{
    // In order: the key is absent, the bytes are no property list, the top level is an array
    // instead of a dictionary, and the version is a number instead of text. Even that last one,
    // which holds 14.0, must give 0.
    const QByteArray cases[] = {
        InfoPlistXml({{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.adobe.illustrator")}}),
        QByteArray("this is no property list"),
        QByteArray("<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>14.0</string></array></plist>"),
        QByteArray("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                   "<key>CFBundleShortVersionString</key><real>14.0</real></dict></plist>"),
    };
    for (const QByteArray& bytes : cases)
        EXPECT_EQ(Globals::GetVersionInPlist(PlistFile(bytes)), 0) << bytes.toStdString();
    EXPECT_EQ(Globals::GetVersionInPlist(FolderItem(bundles.Root() + QStringLiteral("/missing.plist"))), 0);
}

TEST_F(GlobalsTest, VersionArrayReadsItsFirstNumber)
{
    const QByteArray xml = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                           "<key>CFBundleShortVersionString</key>"
                           "<array><string>13.0.2</string><string>14</string></array></dict></plist>";
    // Flattened to text the array reads "13.0.2, 14", and the leading number of that is 13.
    EXPECT_EQ(Globals::GetVersionInPlist(PlistFile(xml)), 13);
}

TEST_F(GlobalsTest, ObjectToStringFlattensArrays)
{
    const auto text = [](const char* s) { return NewCFStringMBS(QString::fromUtf8(s)); };
    const auto array = [](std::vector<CFObjectRef> items) { return std::make_shared<CFArrayMBS>(std::move(items)); };
    // The nested array of a and (b, c) comes out as "a, b, c", the same as a flat one, so the text
    // does not tell the nesting. Null and objects that are neither text nor array, a dictionary
    // among them, give empty text.
    const std::pair<CFObjectRef, const char*> cases[] = {
        {text("14.0"), "14.0"},
        {array({text("a"), text("b")}), "a, b"},
        {array({text("a"), array({text("b"), text("c")})}), "a, b, c"},
        {array({text("only")}), "only"},
        {array({}), ""},
        {nullptr, ""},
        {std::make_shared<CFObjectMBS>(), ""},
        {std::make_shared<CFDictionaryMBS>(std::map<QString, CFObjectRef>{{QStringLiteral("k"), text("v")}}), ""},
    };
    for (const auto& [object, expected] : cases)
        EXPECT_EQ(Globals::CFObjectMBStoString(object), QString::fromUtf8(expected)) << expected;
}

TEST_F(GlobalsTest, CheckAIVersionReadsTheFrontBundle)
{
    // The steps below build on one another: process 7 sets the version to 13, which gives the
    // later calls a value to keep or to lose.
    bundles.Source().SetProcesses(
        {{7, bundles.MakeHost(QStringLiteral("AI.app"), QStringLiteral("13.0.2"))},
         {8, bundles.Make(QStringLiteral("Bare.app"), QByteArray("APPLART5"), std::nullopt)},
         {9, bundles.Make(QStringLiteral("Broken.app"), QByteArray("APPLART5"), QByteArray("x"))}});
    bundles.Source().SetFrontProcess(7);
    Globals::CheckAIVersion();
    EXPECT_EQ(Globals::AIVersion, 13);

    // No Info.plist, or no front process: the version stays as it was.
    bundles.Source().SetFrontProcess(8);
    Globals::CheckAIVersion();
    EXPECT_EQ(Globals::AIVersion, 13);
    bundles.Source().SetFrontProcess(std::nullopt);
    Globals::CheckAIVersion();
    EXPECT_EQ(Globals::AIVersion, 13);

    // This Info.plist is there but cannot be parsed, which sets the version to 0. A missing one,
    // as for process 8, leaves the old value in place.
    bundles.Source().SetFrontProcess(9);
    Globals::CheckAIVersion();
    EXPECT_EQ(Globals::AIVersion, 0);
}

TEST_F(GlobalsTest, IsAIBootedTestsEveryProcessTheFirstIncluded)
{
    const QString host = bundles.MakeHost(QStringLiteral("AI.app"), QStringLiteral("14.0"));
    // The creator code is in lower case here and must still count as the host's.
    const QString lower = bundles.Make(QStringLiteral("Lower.app"), QByteArray("APPLart5"), std::nullopt);
    const QString other = bundles.Make(QStringLiteral("Other.app"), QByteArray("APPLMACS"), std::nullopt);
    struct Case {
        std::map<ProcessId, QString> processes;
        bool booted;
        const char* what;
    };
    // The map is sorted by process id, so the ids fix the order of the list. A search that passed
    // over its first entry would fail for "host first" and "host alone", one that stopped too
    // early for "host last".
    const Case cases[] = {
        {{{1, host}, {2, other}}, true, "host first"},
        {{{1, other}, {2, QString()}, {3, host}}, true, "host last"},
        {{{1, host}}, true, "host alone"},
        {{{1, other}, {2, lower}}, true, "lower-case creator"},
        {{{1, other}, {2, QString()}}, false, "no host"},
        {{}, false, "empty list"},
    };
    for (const Case& c : cases) {
        bundles.Source().SetProcesses(c.processes);
        EXPECT_EQ(Globals::IsAIBooted(), c.booted) << c.what;
    }
}

TEST_F(GlobalsTest, SetFrontBringsTheFirstMatchingProcess)
{
    const QString host = bundles.MakeHost(QStringLiteral("AI.app"), QStringLiteral("14.0"));
    const QString other = bundles.Make(QStringLiteral("Other.app"), QByteArray("APPLMACS"), std::nullopt);
    // Processes 1 and 3 both match, and only the first of them may be brought forward.
    bundles.Source().SetProcesses({{1, host}, {2, other}, {3, host}});
    Globals::SetFront(QStringLiteral("ART5"));
    EXPECT_EQ(bundles.Source().BroughtToFront(), std::vector<ProcessId>{1});

    // No process has this code, so nothing happens: the record still has just the entry from the
    // call before.
    Globals::SetFront(QStringLiteral("XXXX"));
    EXPECT_EQ(bundles.Source().BroughtToFront(), std::vector<ProcessId>{1});
}

TEST_F(GlobalsTest, SetFrontMyselfBringsThisProcess)
{
    // The current process is not the first in the list, so taking the first entry would give 1 and
    // fail.
    bundles.Source().SetProcesses({{1, QString()}, {42, QString()}});
    bundles.Source().SetCurrentProcess(42);
    Globals::SetFrontMyself();
    EXPECT_EQ(bundles.Source().BroughtToFront(), std::vector<ProcessId>{42});
}

TEST_F(GlobalsTest, ViewFinderSendsNothingForMissingItems)
{
    // An absent item and an item whose file is gone both stop everything, the activation of the
    // Finder included.
    Globals::aeViewFinder(std::nullopt);
    Globals::aeViewFinder(FolderItem(bundles.Root() + QStringLiteral("/gone.jsx")));
    EXPECT_TRUE(sent.empty());
}

TEST_F(GlobalsTest, ViewFinderRevealsThenActivatesTheFinder)
{
    // The path has a space in it and must arrive in the event as it is, neither quoted nor
    // escaped.
    const QString script = bundles.Root() + QStringLiteral("/run me.jsx");
    HostBundles::Write(script, "alert(1)");
    Globals::aeViewFinder(FolderItem(script));

    // The order matters: "slct" selects the file first, then "actv" brings the Finder forward, and
    // that second event carries no file.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].eventClass, QStringLiteral("misc"));
    EXPECT_EQ(sent[0].eventID, QStringLiteral("slct"));
    EXPECT_EQ(sent[0].target, QStringLiteral("com.apple.finder"));
    ASSERT_TRUE(sent[0].directObject);
    EXPECT_EQ(sent[0].directObject->AbsolutePath(), script);
    EXPECT_EQ(sent[1].eventID, QStringLiteral("actv"));
    EXPECT_EQ(sent[1].target, QStringLiteral("com.apple.finder"));
    EXPECT_FALSE(sent[1].directObject);
}

TEST_F(GlobalsTest, ViewFinderDoesNotActivateAfterAFailedReveal)
{
    sendSucceeds = false;
    // The folder exists, so the reveal is really tried. It is the refused event, not a missing
    // item, that keeps the second one from being sent.
    Globals::aeViewFinder(FolderItem(bundles.Root()));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].eventID, QStringLiteral("slct"));
}

TEST_F(GlobalsTest, FrontIllustratorActivatesTheHost)
{
    sendSucceeds = false; // nobody listens; nothing is done about it
    Globals::aeFlontIllustrator();
    // The refusal leads to no second attempt.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].eventClass, QStringLiteral("misc"));
    EXPECT_EQ(sent[0].eventID, QStringLiteral("actv"));
    EXPECT_EQ(sent[0].target, QStringLiteral("com.adobe.illustrator"));
}

TEST_F(GlobalsTest, PackagesAreFoldersWithPackageExtensionsOrBundleContents)
{
    const QString root = bundles.Root();
    // The first two folders are empty and count as packages by extension alone, in either case of
    // letters. Odd.folder counts because of the Info.plist in its Contents, while file.app has the
    // right extension but is no folder and does not count.
    QDir().mkpath(root + QStringLiteral("/Tool.app"));
    QDir().mkpath(root + QStringLiteral("/Script.SCPTD"));
    QDir().mkpath(root + QStringLiteral("/Folder"));
    QDir().mkpath(root + QStringLiteral("/Odd.folder/Contents"));
    HostBundles::Write(root + QStringLiteral("/Odd.folder/Contents/Info.plist"), InfoPlistXml({}));
    HostBundles::Write(root + QStringLiteral("/file.app"), "not a folder");
    const std::pair<const char*, bool> cases[] = {
        {"Tool.app", true},   {"Script.SCPTD", true}, {"Folder", false},
        {"Odd.folder", true}, {"file.app", false},    {"missing.app", false},
    };
    for (const auto& [name, package] : cases)
        EXPECT_EQ(Globals::IsPackage(FolderItem(root + u'/' + QString::fromUtf8(name))), package) << name;
}

} // namespace
