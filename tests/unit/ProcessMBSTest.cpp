#include "ProcessMBS.h"

#include "CarbonApplicationEventsMBS.h"
#include "X11ProcessSource.h"

#include "support/HostBundles.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class ProcessMBSTest : public ::testing::Test {
protected:
    HostBundles bundles;
};

TEST_F(ProcessMBSTest, WalksTheListInIdOrder)
{
    bundles.Source().SetProcesses({{30, QString()}, {4, QString()}, {17, QString()}});
    std::vector<MemoryBlockRef> seen;
    ProcessMBS process;
    ASSERT_TRUE(process.GetFirstProcess());
    do
        seen.push_back(process.SerialNumber());
    while (process.GetNextProcess());

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0]->Bytes(), ProcessMBS::SerialNumberOf(4)->Bytes());
    EXPECT_EQ(seen[2]->Bytes(), ProcessMBS::SerialNumberOf(30)->Bytes());
    EXPECT_FALSE(process.GetNextProcess());
}

TEST_F(ProcessMBSTest, NextProcessSkipsOneThatEndedMeanwhile)
{
    bundles.Source().SetProcesses({{4, QString()}, {17, QString()}, {30, QString()}});
    ProcessMBS process;
    ASSERT_TRUE(process.GetFirstProcess());
    bundles.Source().SetProcesses({{4, QString()}, {30, QString()}});
    ASSERT_TRUE(process.GetNextProcess());
    EXPECT_EQ(process.SerialNumber()->Bytes(), ProcessMBS::SerialNumberOf(30)->Bytes());
}

TEST_F(ProcessMBSTest, EmptyListAndUnpositionedHandleAnswerNothing)
{
    ProcessMBS process;
    EXPECT_FALSE(process.GetNextProcess());
    EXPECT_FALSE(process.GetFirstProcess());
    EXPECT_FALSE(process.GetFrontProcess());
    EXPECT_FALSE(process.SerialNumber());
    EXPECT_FALSE(process.Path());
    EXPECT_EQ(process.MacCreator(), QString());
    EXPECT_FALSE(process.SetFrontProcessWithOptions(0));
    EXPECT_TRUE(bundles.Source().BroughtToFront().empty());
}

TEST_F(ProcessMBSTest, CreatorCodeComesFromTheBundle)
{
    struct Case {
        const char* bundle;
        std::optional<QByteArray> pkgInfo;
        std::optional<QByteArray> infoPlist;
        const char* creator;
    };
    const QByteArray signature = InfoPlistXml({{QStringLiteral("CFBundleSignature"), QStringLiteral("ART5")}});
    const Case cases[] = {
        {"PkgInfo.app", QByteArray("APPLART5"), signature, "ART5"},
        {"PkgInfoFirst.app", QByteArray("APPLXYZW\n"), signature, "XYZW"},
        {"SignatureOnly.app", std::nullopt, signature, "ART5"},
        {"ShortPkgInfo.app", QByteArray("AB"), signature, "ART5"},
        {"Neither.app", std::nullopt, InfoPlistXml({}), ""},
        {"BrokenPlist.app", std::nullopt, QByteArray("garbage"), ""},
        {"NotABundle", QByteArray("APPLART5"), signature, ""},
    };
    ProcessId id = 100;
    for (const Case& c : cases) {
        bundles.Source().SetProcesses({{++id, bundles.Make(QString::fromUtf8(c.bundle), c.pkgInfo, c.infoPlist)}});
        ProcessMBS process;
        ASSERT_TRUE(process.GetProcess(ProcessMBS::SerialNumberOf(id)));
        process.Update();
        EXPECT_EQ(process.MacCreator(), QString::fromUtf8(c.creator)) << c.bundle;
        EXPECT_EQ(process.Bundle().has_value(), QString::fromUtf8(c.bundle).endsWith(u".app")) << c.bundle;
    }
}

TEST_F(ProcessMBSTest, PathIsTheExecutableWhoseParentsParentIsContents)
{
    const QString executable = bundles.MakeHost(QStringLiteral("Host.app"), QStringLiteral("14.0"));
    bundles.Source().SetProcesses({{5, executable}});
    bundles.Source().SetFrontProcess(5);
    ProcessMBS process;
    ASSERT_TRUE(process.GetFrontProcess());
    ASSERT_TRUE(process.Path());
    EXPECT_EQ(process.Path()->AbsolutePath(), executable);
    EXPECT_EQ(process.Path()->Parent()->Parent()->Name(), QStringLiteral("Contents"));
    EXPECT_EQ(process.Bundle()->Name(), QStringLiteral("Host.app"));
}

TEST_F(ProcessMBSTest, MalformedSerialNumbersPositionOnNothing)
{
    bundles.Source().SetProcesses({{5, QString()}});
    const MemoryBlockRef cases[] = {
        nullptr,
        std::make_shared<MemoryBlock>(QByteArray(3, 'x')),
        ProcessMBS::SerialNumberOf(0),
    };
    for (const MemoryBlockRef& serialNumber : cases) {
        ProcessMBS process;
        EXPECT_FALSE(process.GetProcess(serialNumber));
        EXPECT_FALSE(process.SerialNumber());
    }
}

class RecordingListener : public CarbonApplicationEventsMBS {
public:
    void Event_ApplicationSwitched(const MemoryBlockRef& serialNumber) override { switched.push_back(serialNumber); }
    void Event_ApplicationTerminated(const MemoryBlockRef& serialNumber) override { terminated.push_back(serialNumber); }
    std::vector<MemoryBlockRef> switched;
    std::vector<MemoryBlockRef> terminated;
};

TEST_F(ProcessMBSTest, EventsCarryTheSerialNumberThatFindsTheProcess)
{
    const QString host = bundles.MakeHost(QStringLiteral("Host.app"), QStringLiteral("14.0"));
    bundles.Source().SetProcesses({{5, host}});
    RecordingListener listener;
    bundles.Source().FireApplicationSwitched(5);
    EXPECT_TRUE(listener.switched.empty()) << "nothing arrives before Listen";

    ASSERT_TRUE(listener.Listen());
    EXPECT_TRUE(bundles.Source().Watching());
    bundles.Source().FireApplicationSwitched(5);
    bundles.Source().FireApplicationSwitched(std::nullopt);
    bundles.Source().FireApplicationTerminated(5);

    ASSERT_EQ(listener.switched.size(), 2u);
    ProcessMBS process;
    ASSERT_TRUE(process.GetProcess(listener.switched[0]));
    process.Update();
    EXPECT_EQ(process.MacCreator(), QStringLiteral("ART5"));
    EXPECT_FALSE(listener.switched[1]);
    ASSERT_EQ(listener.terminated.size(), 1u);
    EXPECT_EQ(listener.terminated[0]->Bytes(), ProcessMBS::SerialNumberOf(5)->Bytes());
}

TEST_F(ProcessMBSTest, DestroyedListenerReceivesNothing)
{
    auto listener = std::make_unique<RecordingListener>();
    listener->Listen();
    listener.reset();
    bundles.Source().FireApplicationSwitched(5);  // must not reach freed memory
    SUCCEED();
}

TEST(CarbonApplicationEventsMBSTest, TypeStringIsTheFourCharacters)
{
    const RecordingListener listener;
    EXPECT_EQ(listener.CreateTypeStringWithOSType(0x41525435), QStringLiteral("ART5"));
    EXPECT_EQ(listener.CreateTypeStringWithOSType(0), QString());
}

// Qt's offscreen platform has no X connection: the list still comes from /proc, but there is
// no front application and nothing to bring forward.
TEST(X11ProcessSourceTest, ReadsProcFileSystemWithoutDisplay)
{
    X11ProcessSource source;
    const auto processes = source.Processes();
    EXPECT_TRUE(std::is_sorted(processes.begin(), processes.end()));
    EXPECT_NE(std::find(processes.begin(), processes.end(), ProcessId(::getpid())), processes.end());
    EXPECT_EQ(source.CurrentProcess(), ProcessId(::getpid()));
    EXPECT_EQ(source.ExecutablePath(::getpid()), QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
    EXPECT_EQ(source.ExecutablePath(0), QString());
    EXPECT_FALSE(source.FrontProcess());
    EXPECT_FALSE(source.BringToFront(::getpid()));
}

} // namespace
