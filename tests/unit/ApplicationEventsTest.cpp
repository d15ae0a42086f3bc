/*
 * Drives the listener with events fired by hand and watches the palette, the version read and the
 * wish to quit. Each event goes through the fake source in bundles, whose process list and front
 * process are set before the event fires, because the listener may ask for them while it answers.
 * The host counts as running as long as it is in that list. The tests also count how often the
 * list is read, which shows whether the quit test ran even when its answer is to stay.
 */
#include "ApplicationEvents.h"

#include "Application.h"
#include "FollowTheHost.h"
#include "Globals.h"
#include "ProcessMBS.h"
#include "Window1.h"
#include "forPrefs.h"

#include "support/HostBundles.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

constexpr ProcessId HostProcess = 10;
constexpr ProcessId OtherProcess = 20;

// The listener with a host (version 14) and another application in the fake process list.
class ApplicationEventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Preferences and version are global and outlive a test. An AIVersion of 14 left by an
        // earlier test would let the version test pass without any reading.
        forPrefs::SetDefault();
        Globals::AIVersion = 0;
        hostExecutable = bundles.MakeHost(QStringLiteral("AI.app"), QStringLiteral("14.0.0"));
        otherExecutable = bundles.Make(QStringLiteral("Other.app"), QByteArray("APPLMACS"), std::nullopt);
        HostLaunches();
        // Listening starts last, when both applications are already in the process list.
        StartFollowingTheHost();
    }
    void TearDown() override
    {
        // The listener is held by a global, so it would otherwise outlive the fixture's bundles,
        // whose events it answers.
        ApplicationEvents::aevents.reset();
        ForgetRun();
    }

    void SwitchTo(std::optional<ProcessId> process)
    {
        bundles.Source().SetFrontProcess(process);
        bundles.Source().FireApplicationSwitched(process);
    }
    void HostLaunches()
    {
        bundles.Source().SetProcesses({{HostProcess, hostExecutable}, {OtherProcess, otherExecutable}});
    }
    void HostQuits()
    {
        // The list changes before the event fires, so a quit test run by the event already finds
        // the host gone.
        bundles.Source().SetProcesses({{OtherProcess, otherExecutable}});
        bundles.Source().FireApplicationTerminated(HostProcess);
    }
    static Window1& palette() { return Window1::Instance(); }

    HostBundles bundles;
    QString hostExecutable;
    QString otherExecutable;
};

TEST_F(ApplicationEventsTest, StartListensThroughOneListener)
{
    ASSERT_TRUE(ApplicationEvents::aevents);
    EXPECT_TRUE(bundles.Source().Watching());
    const auto* first = ApplicationEvents::aevents.get();
    StartFollowingTheHost();
    EXPECT_NE(ApplicationEvents::aevents.get(), first);

    // Only the new listener answers: one switch away from the host hides the palette once.
    palette().SetVisible(true);
    SwitchTo(OtherProcess);
    EXPECT_FALSE(palette().Visible());
}

TEST_F(ApplicationEventsTest, HostInFrontReadsVersionAndShowsPalette)
{
    // Hidden first, so that only the switch can have made the palette visible. The version 14 is
    // the leading number of the host's "14.0.0".
    palette().SetVisible(false);
    SwitchTo(HostProcess);
    EXPECT_EQ(Globals::AIVersion, 14);
    EXPECT_TRUE(palette().Visible());
}

TEST_F(ApplicationEventsTest, AnotherApplicationInFrontHidesPalette)
{
    SwitchTo(HostProcess);
    SwitchTo(OtherProcess);
    EXPECT_FALSE(palette().Visible());
    EXPECT_EQ(Globals::AIVersion, 14) << "the version is read only for the host";
    EXPECT_FALSE(Quitting()) << "the host still runs";

    SwitchTo(HostProcess);
    EXPECT_TRUE(palette().Visible());
}

TEST_F(ApplicationEventsTest, WindowOfNoKnownProcessInFrontHidesPalette)
{
    SwitchTo(HostProcess);
    SwitchTo(UnknownProcess);
    EXPECT_FALSE(palette().Visible());
}

// Quitting together off: the program stays, and the dead host's list is not left on screen.
TEST_F(ApplicationEventsTest, HostEndingWithNothingAfterItHidesPalette)
{
    forPrefs::prefsSimultaneousQuit = false;
    bundles.Source().SetFrontProcess(HostProcess);
    // This event names no process, so the listener has to ask the source which application is in
    // front.
    bundles.Source().FireActiveWindowChanged();
    ASSERT_TRUE(palette().Visible());

    bundles.Source().SetFrontProcess(std::nullopt);
    bundles.Source().FireActiveWindowChanged();
    EXPECT_FALSE(palette().Visible()) << "no application in front";
    bundles.Source().SetProcesses({{OtherProcess, otherExecutable}});
    bundles.Source().FireWindowOwnerEnded(HostProcess);
    EXPECT_FALSE(palette().Visible());
    EXPECT_FALSE(Quitting());
}

// Whatever is in front when the listening starts, or nothing, the palette waits for the host.
TEST_F(ApplicationEventsTest, PaletteShowsOnlyOnceASwitchNamesTheHost)
{
    EXPECT_FALSE(palette().Visible());
    const std::optional<ProcessId> others[] = {std::nullopt, OtherProcess, UnknownProcess};
    for (const auto& other : others) {
        SwitchTo(other);
        // The -1 only labels a failure in the round where no process is in front.
        EXPECT_FALSE(palette().Visible()) << other.value_or(-1);
    }
    SwitchTo(HostProcess);
    EXPECT_TRUE(palette().Visible());
}

TEST_F(ApplicationEventsTest, SwitchToNoApplicationIsASwitchAway)
{
    forPrefs::prefsSimultaneousQuit = true;
    SwitchTo(HostProcess);
    SwitchTo(std::nullopt);
    EXPECT_FALSE(palette().Visible());
    EXPECT_FALSE(Quitting()) << "the host still runs";

    // The palette returns to the host first, so that the next switch is again one away from it.
    // The host then leaves the list without a termination event, which leaves the switch alone to
    // cause the quit.
    SwitchTo(HostProcess);
    bundles.Source().SetProcesses({{OtherProcess, otherExecutable}});
    SwitchTo(std::nullopt);
    EXPECT_TRUE(Quitting()) << "the quit test runs as after any switch away";
}

TEST_F(ApplicationEventsTest, QuitsWithTheHostOnlyWhenSoSet)
{
    struct Case {
        bool quitTogether;
        bool hostRuns;
        bool quits;
    };
    const Case cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        // The first case ends with Quitting() true while the later ones expect false, so that
        // state must not carry over. The preference is set after the reset.
        ForgetRun();
        forPrefs::prefsSimultaneousQuit = c.quitTogether;
        HostLaunches();
        // The end of another application also runs the quit test. The host is still listed then,
        // so the program stays even with quitting together on.
        if (c.hostRuns)
            bundles.Source().FireApplicationTerminated(OtherProcess);
        else
            HostQuits();
        EXPECT_EQ(Quitting(), c.quits) << c.quitTogether << c.hostRuns;
    }
}

TEST_F(ApplicationEventsTest, QuitTestAsksForTheHostOnlyWhenQuittingTogether)
{
    forPrefs::prefsSimultaneousQuit = false;
    // The reads are compared with an earlier count, as the setup may have read the list already.
    // With the preference off, neither the host's end nor a switch may add one.
    const int readsBefore = bundles.Source().ProcessListReads();
    HostQuits();
    SwitchTo(OtherProcess);
    EXPECT_EQ(bundles.Source().ProcessListReads(), readsBefore);

    forPrefs::prefsSimultaneousQuit = true;
    SwitchTo(OtherProcess);
    EXPECT_GT(bundles.Source().ProcessListReads(), readsBefore);
    EXPECT_TRUE(Quitting());
}

TEST_F(ApplicationEventsTest, QuitTestWaitsUntilTheShownPaletteIsPainted)
{
    forPrefs::prefsSimultaneousQuit = true;
    palette().OpenWindow();
    // Lets the newly opened palette finish its pending events, so that they don't mix with those
    // of the rounds below.
    QCoreApplication::processEvents();
    struct Case {
        bool hiddenBeforePainted;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SwitchTo(OtherProcess);
        // Counted after the switch away, which may itself read the list, so that only reads caused
        // by the switch to the host are seen.
        const int readsBefore = bundles.Source().ProcessListReads();
        SwitchTo(HostProcess);
        EXPECT_TRUE(palette().Visible());
        EXPECT_EQ(bundles.Source().ProcessListReads(), readsBefore) << "asked before the palette was painted";
        // A palette hidden this early may never be painted. The second round shows that the
        // delayed quit test still runs then, rather than waiting for good.
        if (c.hiddenBeforePainted)
            palette().SetVisible(false);
        QElapsedTimer waited;
        waited.start();
        // The loop ends as soon as the list is read. The limit of 5000 milliseconds turns a quit
        // test that never comes into a failure instead of a hang.
        while (bundles.Source().ProcessListReads() == readsBefore && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_GT(bundles.Source().ProcessListReads(), readsBefore) << c.hiddenBeforePainted;
        EXPECT_FALSE(Quitting());
    }
}

} // namespace
