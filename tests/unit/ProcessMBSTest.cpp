/*
 * Tests how running processes are walked, identified and described, and how changes of the front
 * application reach listeners. The first tests use a scripted source, bundles.Source(), which is
 * told what runs, what is in front and when an event fires; ProcessMBS handles and listeners draw
 * on it, so it is set up before they are asked. Serial numbers are memory blocks, compared by
 * their bytes with the one SerialNumberOf makes for an id. The last tests turn to
 * X11ProcessSource, with /proc, real child processes and the DISPLAY variable.
 */
#include "ProcessMBS.h"

#include "CarbonApplicationEventsMBS.h"
#include "X11ProcessSource.h"

#include "support/HostBundles.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class ProcessMBSTest : public ::testing::Test {
protected:
    HostBundles bundles;
};

TEST_F(ProcessMBSTest, WalksTheListInIdOrder)
{
    // Each pair is an id and the path of its executable, left empty where only the ids matter. The
    // ids are given out of order so that the walk has to sort them.
    bundles.Source().SetProcesses({{30, QString()}, {4, QString()}, {17, QString()}});
    std::vector<MemoryBlockRef> seen;
    ProcessMBS process;
    ASSERT_TRUE(process.GetFirstProcess());
    // GetFirstProcess already stands on a process, so its number is taken before the first step.
    do
        seen.push_back(process.SerialNumber());
    while (process.GetNextProcess());

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0]->Bytes(), ProcessMBS::SerialNumberOf(4)->Bytes());
    EXPECT_EQ(seen[2]->Bytes(), ProcessMBS::SerialNumberOf(30)->Bytes());
    // A walk that has ended stays ended: a further step does not begin again at the first process.
    EXPECT_FALSE(process.GetNextProcess());
}

TEST_F(ProcessMBSTest, AWalkReadsTheListOnce)
{
    const QString host = bundles.MakeHost(QStringLiteral("Host.app"), QStringLiteral("14.0"));
    bundles.Source().SetProcesses({{4, QString()}, {17, host}, {30, QString()}});
    ProcessMBS process;
    ASSERT_TRUE(process.GetFirstProcess());
    // 17 ends during the walk: it is still visited, and reads as gone.
    bundles.Source().SetProcesses({{4, QString()}, {30, QString()}});
    ASSERT_TRUE(process.GetNextProcess());
    EXPECT_EQ(process.SerialNumber()->Bytes(), ProcessMBS::SerialNumberOf(17)->Bytes());
    // The id comes from the list taken at the start, but the path is asked for now, when 17 no
    // longer runs.
    EXPECT_FALSE(process.Path());
    EXPECT_EQ(process.MacCreator(), QString());
    ASSERT_TRUE(process.GetNextProcess());
    EXPECT_FALSE(process.GetNextProcess());
    // Three processes were visited and the source's list was read once, by GetFirstProcess.
    EXPECT_EQ(bundles.Source().ProcessListReads(), 1);

    // A handle positioned otherwise takes the list at its first step, and walks on by id.
    ProcessMBS other;
    // No process 5 runs, and the handle is positioned all the same. The next step goes to the
    // first id above 5, which is 30, and passes over 4.
    ASSERT_TRUE(other.GetProcess(ProcessMBS::SerialNumberOf(5)));
    ASSERT_TRUE(other.GetNextProcess());
    EXPECT_EQ(other.SerialNumber()->Bytes(), ProcessMBS::SerialNumberOf(30)->Bytes());
    EXPECT_FALSE(other.GetNextProcess());
    EXPECT_EQ(bundles.Source().ProcessListReads(), 2);
}

TEST_F(ProcessMBSTest, UnknownFrontProcessIsNoProcess)
{
    bundles.Source().SetProcesses({{5, QString()}});
    // UnknownProcess is a front process that cannot be named, which differs from there being none.
    // The handle must not position on it.
    bundles.Source().SetFrontProcess(UnknownProcess);
    ProcessMBS process;
    EXPECT_FALSE(process.GetFrontProcess());
    EXPECT_FALSE(process.SerialNumber());
    EXPECT_FALSE(process.SetFrontProcessWithOptions(0));
    // It does have a serial number, so that an event can carry it, but no handle can be positioned
    // by that number.
    ASSERT_TRUE(ProcessMBS::SerialNumberOf(UnknownProcess));
    EXPECT_FALSE(process.GetProcess(ProcessMBS::SerialNumberOf(UnknownProcess)));
    EXPECT_EQ(process.MacCreator(), QString());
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
    // The refusal happens before the source is asked, so no request to bring a process forward is
    // recorded.
    EXPECT_TRUE(bundles.Source().BroughtToFront().empty());
}

TEST_F(ProcessMBSTest, CreatorCodeComesFromTheBundle)
{
    // An absent `pkgInfo` or `infoPlist` means that the bundle is made without that file. An empty
    // `creator` means that neither file gives one.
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
        {"SevenBytePkgInfo.app", QByteArray("APLXYZW"), signature, "ART5"},
        {"UnknownCreator.app", QByteArray("APPL????"), signature, "ART5"},
        {"UnknownCreatorLine.app", QByteArray("APPL????\n"), signature, "ART5"},
        {"UnknownCreatorOnly.app", QByteArray("APPL????"), InfoPlistXml({}), ""},
        {"Neither.app", std::nullopt, InfoPlistXml({}), ""},
        {"BrokenPlist.app", std::nullopt, QByteArray("garbage"), ""},
        {"NotABundle", QByteArray("APPLART5"), signature, ""},
    };
    ProcessId id = 100;
    for (const Case& c : cases) {
        // Every case runs under a new id, from 101 up, so an answer for an earlier case's process
        // cannot pass for this one's.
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
    // Two steps up from the executable is Contents, and the folder above that is the bundle.
    EXPECT_EQ(process.Path()->Parent()->Parent()->Name(), QStringLiteral("Contents"));
    EXPECT_EQ(process.Bundle()->Name(), QStringLiteral("Host.app"));
}

TEST_F(ProcessMBSTest, MalformedSerialNumbersPositionOnNothing)
{
    bundles.Source().SetProcesses({{5, QString()}});
    // No block at all, a block of three bytes, and the number made for process 0.
    const MemoryBlockRef cases[] = {
        nullptr,
        std::make_shared<MemoryBlock>(QByteArray(3, 'x')),
        ProcessMBS::SerialNumberOf(0),
    };
    for (const MemoryBlockRef& serialNumber : cases) {
        ProcessMBS process;
        EXPECT_FALSE(process.GetProcess(serialNumber));
        // A refused number leaves the handle unpositioned, so it has no serial number to give.
        EXPECT_FALSE(process.SerialNumber());
    }
}

// Keeps what arrives in order, switches apart from terminations. Null serial numbers are kept too,
// since a test has to see them.
class RecordingListener : public CarbonApplicationEventsMBS {
public:
    void Event_ApplicationSwitched(const MemoryBlockRef& serialNumber) override { switched.push_back(serialNumber); }
    void Event_ApplicationTerminated(const MemoryBlockRef& serialNumber) override
    {
        terminated.push_back(serialNumber);
    }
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
    // A switch to no application still arrives as an event, with a null serial number. Handlers
    // have to expect null here.
    bundles.Source().FireApplicationSwitched(std::nullopt);
    bundles.Source().FireApplicationTerminated(5);

    ASSERT_EQ(listener.switched.size(), 2u);
    ProcessMBS process;
    // The number from the event is enough to position a new handle, through which the process's
    // creator can be read.
    ASSERT_TRUE(process.GetProcess(listener.switched[0]));
    process.Update();
    EXPECT_EQ(process.MacCreator(), QStringLiteral("ART5"));
    EXPECT_FALSE(listener.switched[1]);
    ASSERT_EQ(listener.terminated.size(), 1u);
    EXPECT_EQ(listener.terminated[0]->Bytes(), ProcessMBS::SerialNumberOf(5)->Bytes());
}

// Counts into a place of the test's, which outlives it.
class CountingListener : public CarbonApplicationEventsMBS {
public:
    // The count lies outside the listener because the test reads it after the listener is
    // destroyed.
    explicit CountingListener(int& switches) : switches_(switches) {}
    void Event_ApplicationSwitched(const MemoryBlockRef&) override { ++switches_; }

private:
    int& switches_;
};

TEST_F(ProcessMBSTest, DestroyedListenerReceivesNothing)
{
    int destroyedSwitches = 0;
    int keptSwitches = 0;
    auto destroyed = std::make_unique<CountingListener>(destroyedSwitches);
    CountingListener kept(keptSwitches);
    ASSERT_TRUE(destroyed->Listen());
    ASSERT_TRUE(kept.Listen());
    // Destruction must end the listening, or the source would call into a listener that no longer
    // exists. The one kept proves that the event was sent at all.
    destroyed.reset();
    bundles.Source().FireApplicationSwitched(5);
    EXPECT_EQ(keptSwitches, 1);
    EXPECT_EQ(destroyedSwitches, 0);
}

// The serial numbers the listener got, as process ids (UnknownProcess for the one of no
// process); a null serial number reads as -1.
std::vector<ProcessId> Ids(const std::vector<MemoryBlockRef>& serialNumbers)
{
    std::vector<ProcessId> ids;
    for (const MemoryBlockRef& serialNumber : serialNumbers) {
        ProcessId id = -1;
        // Only these ids can be recognised. Any other reads as -1, just like null, so a test that
        // uses a further id has to add it here.
        for (ProcessId candidate : {ProcessId(UnknownProcess), ProcessId(5), ProcessId(6), ProcessId(7)}) {
            if (serialNumber && serialNumber->Bytes() == ProcessMBS::SerialNumberOf(candidate)->Bytes())
                id = candidate;
        }
        ids.push_back(id);
    }
    return ids;
}

TEST_F(ProcessMBSTest, ActiveWindowChangesBecomeSwitchesOfApplications)
{
    bundles.Source().SetProcesses({{5, QString()}, {6, QString()}});
    RecordingListener listener;
    ASSERT_TRUE(listener.Listen());
    // The event says only that the active window changed. Who is in front is read from the source,
    // so that has to be set before firing.
    const auto activate = [this](std::optional<ProcessId> front) {
        bundles.Source().SetFrontProcess(front);
        bundles.Source().FireActiveWindowChanged();
    };
    activate(5);
    activate(5); // another window of the same application
    activate(UnknownProcess);
    activate(6);
    activate(std::nullopt); // 6 still runs: still the front application, and no switch
    // Five changes give four switches, as the repeated 5 is dropped. The last arrives as null (-1)
    // and not as UnknownProcess, because 6 still runs without an active window.
    EXPECT_EQ(Ids(listener.switched), (std::vector<ProcessId>{5, UnknownProcess, 6, -1}));

    // The front application ends with no window after it: a switch away from it.
    bundles.Source().SetProcesses({{5, QString()}});
    // The process is taken off the list before its end is reported. As 6 was still the front
    // application, one event gives both a termination and a switch to UnknownProcess.
    bundles.Source().FireWindowOwnerEnded(6);
    EXPECT_EQ(Ids(listener.terminated), std::vector<ProcessId>{6});
    EXPECT_EQ(Ids(listener.switched), (std::vector<ProcessId>{5, UnknownProcess, 6, -1, UnknownProcess}));

    // One that was not in front ends: only its termination.
    activate(5);
    // 7 comes and goes without ever being in front.
    bundles.Source().SetProcesses({{5, QString()}, {7, QString()}});
    bundles.Source().SetProcesses({{5, QString()}});
    bundles.Source().FireWindowOwnerEnded(7);
    // The sixth switch is the one to 5 just above; the end of 7 added a second termination and no
    // switch.
    EXPECT_EQ(listener.switched.size(), 6u);
    EXPECT_EQ(listener.terminated.size(), 2u);
}

TEST_F(ProcessMBSTest, FrontApplicationEndingIsASwitchAwayFromIt)
{
    // The ways in which news of an ending application can arrive: its window goes while the
    // process still runs, the process is gone when the window change comes, or no window change
    // comes at all.
    enum class Order { WindowGoesFirst, ProcessEndsFirst, WindowStaysNamed };
    for (const Order order : {Order::WindowGoesFirst, Order::ProcessEndsFirst, Order::WindowStaysNamed}) {
        bundles.Source().SetProcesses({{5, QString()}});
        RecordingListener listener;
        ASSERT_TRUE(listener.Listen());
        bundles.Source().SetFrontProcess(5);
        bundles.Source().FireActiveWindowChanged();
        // With WindowGoesFirst the process is still listed when the front becomes empty, which
        // gives the null switch (-1) first and UnknownProcess only at the end.
        if (order != Order::WindowGoesFirst)
            bundles.Source().SetProcesses({});
        if (order != Order::WindowStaysNamed) {
            bundles.Source().SetFrontProcess(std::nullopt);
            bundles.Source().FireActiveWindowChanged();
        }
        // By now the process is off the list in every order, as it must be when its end is
        // reported.
        bundles.Source().SetProcesses({});
        bundles.Source().FireWindowOwnerEnded(5);
        // The other two orders give UnknownProcess once: either at the window change, after which
        // the end adds nothing, or at the end itself.
        const std::vector<ProcessId> expected = order == Order::WindowGoesFirst
            ? std::vector<ProcessId>{5, -1, UnknownProcess}
            : std::vector<ProcessId>{5, UnknownProcess};
        EXPECT_EQ(Ids(listener.switched), expected) << static_cast<int>(order);
    }
}

TEST(CarbonApplicationEventsMBSTest, TypeStringIsTheFourCharacters)
{
    const RecordingListener listener;
    // The characters are read from the highest byte down: 0x41 is A, 0x52 R, 0x54 T and 0x35 the
    // digit 5.
    EXPECT_EQ(listener.CreateTypeStringWithOSType(0x41525435), QStringLiteral("ART5"));
    EXPECT_EQ(listener.CreateTypeStringWithOSType(0), QString());
}

// Qt's offscreen platform has no X connection: the list still comes from /proc, but there is
// no front application and nothing to bring forward.
TEST(X11ProcessSourceTest, ReadsProcFileSystemWithoutDisplay)
{
    X11ProcessSource source;
    const auto processes = source.Processes();
    // The real source gives its ids in ascending order.
    EXPECT_TRUE(std::is_sorted(processes.begin(), processes.end()));
    EXPECT_NE(std::find(processes.begin(), processes.end(), ProcessId(::getpid())), processes.end());
    EXPECT_EQ(source.CurrentProcess(), ProcessId(::getpid()));
    EXPECT_EQ(source.ExecutablePath(::getpid()), QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
    // /proc has no entry for process 0, so its path is empty.
    EXPECT_EQ(source.ExecutablePath(0), QString());
    EXPECT_FALSE(source.FrontProcess());
    EXPECT_FALSE(source.BringToFront(::getpid()));
}

TEST(X11ProcessSourceTest, DisplayNamesCompareByServer)
{
    // The number of the screen after the dot is ignored, "unix" means the same as no host, and
    // host names compare without regard to case. The display number is compared whole, so 1 is not
    // 10. A name that is empty or cannot be read equals nothing, not even itself.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {":1", ":1", true},
        {":1", ":1.0", true},
        {":1.0", ":1.1", true},
        {"unix:1", ":1", true},
        {"Host:1", "host:1.0", true},
        {":1", ":10", false},
        {":1", "host:1", false},
        {":1", "", false},
        {"", "", false},
        {"nonsense", "nonsense", false},
    };
    for (const auto& [a, b, same] : cases)
        EXPECT_EQ(SameDisplay(a, b), same) << a << " / " << b;
}

// A sleeping child with the environment given, of another user when one is given; made, it
// already runs sleep with that environment.
class Sleeper {
public:
    // The environment is taken by value because `envp` points into its bytes, which must stay in
    // place until the fork has copied them.
    explicit Sleeper(std::vector<QByteArray> environment, std::optional<uid_t> user = std::nullopt)
    {
        std::vector<char*> envp;
        envp.reserve(environment.size() + 1);
        for (QByteArray& entry : environment)
            envp.push_back(entry.data());
        // execve finds the end of the array by a null pointer.
        envp.push_back(nullptr);
        char sleep[] = "sleep";
        char seconds[] = "30";
        char* argv[] = {sleep, seconds, nullptr};
        // The child's end closes as sleep starts (or as the child gives up): then the read ends.
        int started[2];
        // Without a pipe no child is started and the id stays -1, which the destructor takes for
        // nothing to end.
        if (::pipe2(started, O_CLOEXEC) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            // The group is changed before the user, because after setuid the child may no longer
            // have the right to do it. On failure _exit leaves without running the exit handlers
            // copied from the test program.
            if (user && (::setgid(*user) != 0 || ::setuid(*user) != 0))
                ::_exit(127);
            ::execve("/bin/sleep", argv, envp.data());
            ::_exit(127);
        }
        ::close(started[1]);
        // The parent has closed its own writing end, without which the read would never end.
        // Nothing is ever written: the read returns 0 when the child's end closes, and is repeated
        // only if a signal interrupted it.
        char byte = 0;
        while (pid_ > 0 && ::read(started[0], &byte, 1) < 0 && errno == EINTR) {}
        ::close(started[0]);
    }
    // A copy would own the same child, and the second destructor would signal an id that is
    // already reaped.
    Sleeper(const Sleeper&) = delete;
    Sleeper& operator=(const Sleeper&) = delete;
    ~Sleeper()
    {
        // The check matters beyond tidiness: kill with -1 signals every process the caller may
        // signal. Waiting afterwards removes the ended child from the process table.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    ProcessId Id() const { return pid_; }

private:
    pid_t pid_ = -1;
};

// Reads the list anew at each call, so a child must still be running when it is asked for.
bool Lists(X11ProcessSource& source, ProcessId process)
{
    const auto processes = source.Processes();
    return std::find(processes.begin(), processes.end(), process) != processes.end();
}

// Without a display the session is told by environment alone.
TEST(X11ProcessSourceTest, ListsOnlyThisUsersProcessesOfThisDisplay)
{
    // A null value means that DISPLAY was not set, which differs from an empty one and is why the
    // end may unset it.
    const QByteArray savedDisplay = qgetenv("DISPLAY");
    // Named after this process's id. With 1234 the display is ":1234", the child `same` has
    // ":1234.0", and `other` has ":12341", which only a comparison of the whole number tells
    // apart.
    const QByteArray display = ':' + QByteArray::number(::getpid());
    qputenv("DISPLAY", display);
    const Sleeper same({"DISPLAY=" + display + ".0"});
    const Sleeper other({"DISPLAY=" + display + '1'});
    const Sleeper none({"HOME=/"});
    // Started as root, a child can run as somebody else on the same display.
    const std::optional<Sleeper> otherUser = ::geteuid() == 0
        ? std::optional<Sleeper>(std::in_place, std::vector<QByteArray>{"DISPLAY=" + display}, 65534)
        : std::nullopt;

    X11ProcessSource source;
    // This process counts as one of the session although /proc goes on showing the environment it
    // was started with, not the DISPLAY set above.
    EXPECT_TRUE(Lists(source, ::getpid()));
    EXPECT_TRUE(Lists(source, same.Id()));
    EXPECT_FALSE(Lists(source, other.Id()));
    EXPECT_FALSE(Lists(source, none.Id()));
    // There is such a child only when the tests run as root; otherwise this part is left out.
    if (otherUser) {
        EXPECT_FALSE(Lists(source, otherUser->Id()));
    }
    if (savedDisplay.isNull())
        qunsetenv("DISPLAY");
    else
        qputenv("DISPLAY", savedDisplay);
}

} // namespace
