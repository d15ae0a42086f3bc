/*
 * Follows a script call from doJavaScriptCS and runAppleScript, through the parameter handles, to
 * the desktop.runCompiledScript hook and on to LinuxDesktop::RunItem, which starts an executable
 * item from the bundle. Some tests replace the hook with a lambda that keeps the calls; others let
 * it start real shell scripts that write their arguments to a file the test reads back. The later
 * tests put the bundle's own items or the palette in that path. Environment variables and the
 * current folder belong to the whole process, so a change to them outlives its test unless undone.
 */
#include "Window1.h"

#include "Application.h"
#include "ApplicationEvents.h"
#include "FileName.h"
#include "FollowTheHost.h"
#include "LinuxDesktop.h"
#include "ScriptItems.h"
#include "forPrefs.h"
#include "support/HostBundles.h"
#include "support/PaletteDefaults.h"
#include "support/ScopedDesktop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Parameters = std::vector<CompiledScripts::Parameter>;

// A bundle in a temporary folder whose script items are the shell scripts given, run for real,
// each told where to record its arguments (one per NUL-ended record) by $RECORD.
class ScriptBundle {
public:
    // No executable is written at Contents/MacOS/T: the path is there to place the bundle, whose
    // items lie in Contents/Resources/Scripts. The hook runs the real item and drops the result,
    // so a test that needs it calls RunItem itself or sets another hook. RECORD is set in this
    // process because the shell scripts inherit its environment.
    ScriptBundle()
    {
        QDir().mkpath(Scripts());
        desktop.executableFile = FolderItem(root_.path() + QStringLiteral("/T.app/Contents/MacOS/T"));
        desktop.runCompiledScript = [](const CompiledScripts::Call& call) { (void)LinuxDesktop::RunItem(call); };
        qputenv("RECORD", QFile::encodeName(RecordFile()));
    }
    ~ScriptBundle() { qunsetenv("RECORD"); }
    QString Root() const { return root_.path(); }
    QString Scripts() const { return root_.path() + QStringLiteral("/T.app/Contents/Resources/Scripts"); }
    QString RecordFile() const { return root_.path() + QStringLiteral("/record"); }

    void Install(const QString& path, const QByteArray& script) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script);
        file.close();
        // Set once the file is closed, for Linux refuses to execute a file that is still open for
        // writing; without the execute bit the item could not be started.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void InstallItem(int number, const QByteArray& script) const
    {
        Install(Scripts() + u'/' + QString::number(number), script);
    }
    // The arguments the last recording script got, byte for byte; nothing when none ran.
    std::vector<QByteArray> RecordedBytes() const
    {
        QFile file(RecordFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QByteArray bytes = file.readAll();
        // Each argument ends in NUL, so the last one is cut before the split, which would
        // otherwise add an empty argument. For -12 and an empty text the file holds "-12", NUL,
        // NUL; one NUL less splits into "-12" and "". The file is then removed, so a later call
        // can't take this run's record for its own.
        bytes.chop(1);
        (void)QFile::remove(RecordFile());
        const QList<QByteArray> arguments = bytes.split('\0');
        return {arguments.begin(), arguments.end()};
    }
    std::vector<QString> Recorded() const
    {
        std::vector<QString> arguments;
        for (const QByteArray& argument : RecordedBytes())
            arguments.push_back(QString::fromUtf8(argument));
        return arguments;
    }

    ScopedDesktop desktop;

private:
    QTemporaryDir root_;
};

// The quoted "$@" keeps an argument whole whatever spaces or line breaks it holds, and NUL is the
// one byte that no argument can contain, so the records can't run together. With no arguments
// printf still goes through its format once and writes a lone NUL, which reads back as one empty
// argument.
const QByteArray recordingScript = "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$RECORD\"\n";

// Names a user may well give a script, and some that a shell would take for commands.
const char* const awkwardNames[] = {
    "Plain.jsx",
    "With spaces and  two.jsx",
    "日本語のスクリプト.jsx",
    "quote'double\"back\\slash.jsx",
    "$(touch PWNED) `touch PWNED` ;touch PWNED; |x& >y.jsx",
    "new\nline.jsx",
    "-leading dash.jsx",
    "100% [done] {x} * ?.jsx",
};

QString Bytes(const QString& text) { return QString::fromLatin1(text.toUtf8().toPercentEncoding()); }

TEST(ScriptItemsTest, ValuesReachTheItemByKind)
{
    std::vector<CompiledScripts::Call> calls;
    ScopedDesktop desktop;
    desktop.runCompiledScript = [&calls](const CompiledScripts::Call& call) { calls.push_back(call); };

    doJavaScriptCS({Variant(QStringLiteral("/a b/ス.jsx"))});
    runAppleScript({Variant(std::int32_t{42})});
    doJavaScriptCS({});
    runAppleScript({Variant(2.5), Variant(true), Variant(std::int32_t{-7})});

    ASSERT_EQ(calls.size(), 4u);
    // doJavaScriptCS asks for item 168 and runAppleScript for 169. Texts and 32-bit integers keep
    // their kind, whereas the double 2.5 and the boolean true arrive as the texts "2.5" and
    // "True"; an empty list still makes a call, with no parameters.
    const std::pair<std::int32_t, Parameters> expected[] = {
        {168, {QStringLiteral("/a b/ス.jsx")}},
        {169, {std::int32_t{42}}},
        {168, {}},
        {169, {QStringLiteral("2.5"), QStringLiteral("True"), std::int32_t{-7}}},
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].number, expected[i].first) << i;
        EXPECT_EQ(calls[i].parameters, expected[i].second) << i;
    }
}

TEST(CompiledScriptsTest, HandlesCloseAfterTheRunAndUnknownOnesAreIgnored)
{
    std::vector<CompiledScripts::Call> calls;
    ScopedDesktop desktop;
    desktop.runCompiledScript = [&calls](const CompiledScripts::Call& call) { calls.push_back(call); };
    // Both handles are open at once and filled in the opposite order, so a parameter kept anywhere
    // but under its own handle would turn up in the wrong call.
    const std::int32_t first = StartParamScript(168);
    const std::int32_t second = StartParamScript(169);
    EXPECT_NE(first, 0);
    EXPECT_NE(first, second);
    AddStringScriptParam(second, QStringLiteral("b"));
    AddStringScriptParam(first, QStringLiteral("a"));
    CompleteParamScriptExecute(first);
    // The first run closed this handle: running it again and adding to it must neither make a
    // third call nor leave a parameter for the second handle.
    CompleteParamScriptExecute(first);
    AddIntegerScriptParam(first, 1);
    CompleteParamScriptExecute(second);

    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].number, 168);
    EXPECT_EQ(calls[0].parameters, (Parameters{QStringLiteral("a")}));
    EXPECT_EQ(calls[1].number, 169);
    EXPECT_EQ(calls[1].parameters, (Parameters{QStringLiteral("b")}));
}

TEST(CompiledScriptsTest, EachParameterIsOneArgumentUnchanged)
{
    ScriptBundle bundle;
    bundle.InstallItem(168, recordingScript);
    // A command that got out of its argument would leave its file where the item runs.
    const QString workingFolder = QDir::currentPath();
    QDir::setCurrent(bundle.Root());
    for (const char* name : awkwardNames) {
        const QString path = bundle.Root() + QStringLiteral("/Scripts/") + QString::fromUtf8(name);
        doJavaScriptCS({Variant(path)});
        EXPECT_EQ(bundle.Recorded(), std::vector<QString>{path}) << Bytes(path).toStdString();
    }
    EXPECT_FALSE(QFile::exists(bundle.Root() + QStringLiteral("/PWNED")));
    QDir::setCurrent(workingFolder);

    // The integer becomes the decimal text "-12", and a null QString must still take up an
    // argument of its own, or later ones would move forward.
    const std::int32_t handle = StartParamScript(168);
    AddIntegerScriptParam(handle, -12);
    AddStringScriptParam(handle, QString());
    CompleteParamScriptExecute(handle);
    EXPECT_EQ(bundle.Recorded(), (std::vector<QString>{QStringLiteral("-12"), QString()}));

    ScriptExecute(168);
    EXPECT_EQ(bundle.Recorded(), std::vector<QString>{QString()});
}

TEST(CompiledScriptsTest, PathOfANameThatIsNotUtf8ReachesTheItemAsItsBytes)
{
    ScriptBundle bundle;
    bundle.InstallItem(168, recordingScript);
    // The bytes FF and FE occur nowhere in valid UTF-8, so decoding and encoding the name as
    // ordinary text would not bring them back; the record is therefore compared as bytes too.
    const QByteArray path = "/Scripts/bad\xff\xfe.jsx";
    doJavaScriptCS({Variant(FileNameFromBytes(path))});
    EXPECT_EQ(bundle.RecordedBytes(), std::vector<QByteArray>{path});
}

class KeyCountingWindow : public QWindow {
public:
    int presses = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        ++presses;
        event->accept();
    }
};

// The loop goes on during a run, but user input that comes meanwhile waits for its end: it
// could start another run, or act on a palette that is hidden.
TEST(CompiledScriptsTest, UserInputDuringARunWaitsForItsEnd)
{
    ScriptBundle bundle;
    const QString started = bundle.Root() + QStringLiteral("/started");
    const QString go = bundle.Root() + QStringLiteral("/go");
    // The item tells that it runs by creating its first argument, then looks every hundredth of a
    // second for the second one. It can't end before the timer below creates that file.
    bundle.InstallItem(168, "#!/bin/sh\n: > \"$1\"\nwhile [ ! -e \"$2\" ]; do sleep 0.01; done\n");
    KeyCountingWindow window;
    window.show();
    // Once the item runs, a key press as the window system delivers one; only then may the
    // item end.
    bool posted = false;
    QTimer whileRunning;
    // Runs inside RunItem, whose event loop fires the timer. It returns until the item has made
    // its file, and posted keeps later ticks from sending a second key press.
    QObject::connect(&whileRunning, &QTimer::timeout, [&] {
        if (posted || !QFile::exists(started))
            return;
        // Asynchronous delivery puts the event in the window system's queue, so the loop that is
        // running decides whether to hand it on. The press is queued before the go file exists,
        // which places it within the run.
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            &window, QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        posted = true;
        (void)QFile(go).open(QIODevice::WriteOnly);
    });
    whileRunning.start(1);
    ASSERT_TRUE(LinuxDesktop::RunItem({168, {started, go}}));
    whileRunning.stop();
    ASSERT_TRUE(posted);
    EXPECT_EQ(window.presses, 0) << "the key press came in during the run";
    // An ordinary pass over the events hands over what the run held back; the press is delayed,
    // not dropped.
    QCoreApplication::processEvents();
    EXPECT_EQ(window.presses, 1);
}

// The result of RunItem tells whether an item was started, not how it ended: it is true for an
// item that kills itself and for exit code 3, and false when there is no file 169.
TEST(CompiledScriptsTest, MissingOrFailingItemsReturn)
{
    ScriptBundle bundle;
    EXPECT_FALSE(LinuxDesktop::RunItem({169, {QStringLiteral("x")}}));
    bundle.InstallItem(169, "#!/bin/sh\nkill -9 $$\n");
    EXPECT_TRUE(LinuxDesktop::RunItem({169, {QStringLiteral("x")}}));
    bundle.InstallItem(169, "#!/bin/sh\nexit 3\n");
    EXPECT_TRUE(LinuxDesktop::RunItem({169, {}}));
    bundle.desktop.executableFile = FolderItem(QStringLiteral("/loose-executable"));
    EXPECT_FALSE(LinuxDesktop::RunItem({169, {}}));
}

// The bundle's own items, with stand-ins for the bus client and the script runner on PATH.
class BundleItemsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString source = qEnvironmentVariable("QUILLET_SOURCE_DIR") + QStringLiteral("/resources/Scripts/");
        for (const int number : {168, 169}) {
            QFile item(source + QString::number(number));
            ASSERT_TRUE(item.open(QIODevice::ReadOnly)) << item.fileName().toStdString();
            bundle.InstallItem(number, item.readAll());
        }
        QDir().mkpath(Tools());
        savedPath = qgetenv("PATH");
        // Tools comes first, so a program installed there is found before a system one of that
        // name. The two system folders stay, so ordinary commands are still found.
        qputenv("PATH", QFile::encodeName(Tools()) + ":/usr/bin:/bin");
    }
    void TearDown() override { qputenv("PATH", savedPath); }

    QString Tools() const { return bundle.Root() + QStringLiteral("/tools"); }

    ScriptBundle bundle;
    QByteArray savedPath;
};

TEST_F(BundleItemsTest, HostIsAskedToOpenTheFileUri)
{
    bundle.Install(Tools() + QStringLiteral("/gdbus"), recordingScript);
    for (const char* name : awkwardNames) {
        const QString path = QStringLiteral("/Scripts/") + QString::fromUtf8(name);
        doJavaScriptCS({Variant(path)});
        const std::vector<QString> arguments = bundle.Recorded();
        // Checked before the indexing below. The recording script takes the place of gdbus, so
        // argument 10 is the text of the list of files and 11 an empty dictionary.
        ASSERT_EQ(arguments.size(), 12u) << name;
        EXPECT_EQ(arguments[2], QStringLiteral("--timeout"));
        EXPECT_EQ(arguments[3], QStringLiteral("120")) << "a host that never answers is given up";
        EXPECT_EQ(arguments[9], QStringLiteral("org.freedesktop.Application.Open"));
        EXPECT_EQ(arguments[11], QStringLiteral("@a{sv} {}"));
        const QString& files = arguments[10];
        ASSERT_TRUE(files.startsWith(QStringLiteral("@as ['")) && files.endsWith(QStringLiteral("']"))) << name;
        const QString uri = files.mid(6, files.size() - 8);
        // Nothing that could end the quoted text, and the very file once decoded.
        EXPECT_EQ(uri.indexOf(QRegularExpression(QStringLiteral("[^A-Za-z0-9/%._~:-]"))), -1) << uri.toStdString();
        EXPECT_EQ(QUrl(uri).toLocalFile(), path) << uri.toStdString();
    }
    EXPECT_FALSE(QFile::exists(bundle.Root() + QStringLiteral("/PWNED")));
}

TEST_F(BundleItemsTest, HostIsAskedToOpenTheVeryBytesOfTheName)
{
    bundle.Install(Tools() + QStringLiteral("/gdbus"), recordingScript);
    doJavaScriptCS({Variant(FileNameFromBytes("/Scripts/bad\xff\xfe.jsx"))});
    const std::vector<QString> arguments = bundle.Recorded();
    ASSERT_EQ(arguments.size(), 12u);
    EXPECT_EQ(arguments[10], QStringLiteral("@as ['file:///Scripts/bad%FF%FE.jsx']"));
}

TEST_F(BundleItemsTest, CompiledScriptGoesToTheRunnerOnPath)
{
    bundle.Install(Tools() + QStringLiteral("/osascript"), recordingScript);
    for (const char* name : awkwardNames) {
        const QString path = QStringLiteral("/Scripts/") + QString::fromUtf8(name);
        runAppleScript({Variant(path)});
        EXPECT_EQ(bundle.Recorded(), std::vector<QString>{path}) << name;
    }
}

TEST_F(BundleItemsTest, WithoutRunnerOrBusTheCallsReturn)
{
    std::vector<std::pair<std::int32_t, bool>> runs;
    bundle.desktop.runCompiledScript = [&runs](const CompiledScripts::Call& call) {
        runs.emplace_back(call.number, LinuxDesktop::RunItem(call));
    };
    // Tools is empty here, so a gdbus may come from the system folders; the address names a socket
    // that doesn't exist, which makes its connection fail rather than reach a real session.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(bundle.Root()) + "/no-bus");
    runAppleScript({Variant(QStringLiteral("/x.scpt"))});
    doJavaScriptCS({Variant(QStringLiteral("/x.jsx"))});
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    // Each item ran to its end.
    EXPECT_EQ(runs, (std::vector<std::pair<std::int32_t, bool>>{{169, true}, {168, true}}));
}

// The palette hides for as long as the item runs.
class PaletteRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        desktop.executableFile = LooseExecutable();
        desktop.screens = OffscreenScreens();
        SetLayoutSizedDefaults();
        Window1::Instance().OpenWindow();
    }
    void TearDown() override { ForgetRun(); }

    ScopedDesktop desktop;
};

TEST_F(PaletteRunTest, PaletteIsHiddenWhileTheScriptRuns)
{
    Window1& palette = Window1::Instance();
    Listbox& list = palette.ListBox1();
    for (const auto& [kind, number] : {std::pair{"JS", 168}, std::pair{"AS", 169}}) {
        list.DeleteAllRows();
        list.AddRow(QStringLiteral("日本語 name"));
        // Column 1 carries the kind that decides which item is called, JS for 168 and AS for 169;
        // its tag carries the file, whose path becomes the parameter.
        list.SetCell(0, 1, QString::fromUtf8(kind));
        const QString path = QStringLiteral("/gone/日本語 name.") + QString::fromUtf8(kind);
        list.SetCellTag(0, 1, FolderItem(path));
        list.SetListIndex(0);

        std::vector<bool> visibleDuringCall;
        std::vector<CompiledScripts::Call> calls;
        desktop.runCompiledScript = [&](const CompiledScripts::Call& call) {
            visibleDuringCall.push_back(palette.Visible());
            calls.push_back(call);
        };
        ASSERT_TRUE(palette.Visible());
        palette.ListBox1_DoubleClick(list);

        // One entry, and false: the hook was called once, with the palette already hidden. Looking
        // after the double click couldn't show this, since the palette is back by then.
        EXPECT_EQ(visibleDuringCall, std::vector<bool>{false}) << kind;
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].number, number);
        EXPECT_EQ(calls[0].parameters, Parameters{path});
        EXPECT_TRUE(palette.Visible()) << kind;
    }
}

TEST_F(PaletteRunTest, PaletteShowsAgainAfterAMissingItem)
{
    ScriptBundle bundle;
    Window1& palette = Window1::Instance();
    palette.ListBox1().AddRow(QStringLiteral("a"));
    palette.ListBox1().SetCell(0, 1, QStringLiteral("JS"));
    palette.ListBox1().SetCellTag(0, 1, FolderItem(QStringLiteral("/a.jsx")));
    palette.ListBox1().SetListIndex(0);
    palette.ListBox1_DoubleClick(palette.ListBox1());
    EXPECT_TRUE(palette.Visible());
}

// A real run: the loop goes on meanwhile, but a switch away from the host that happens during
// the run reaches the palette only after it has come back.
TEST_F(PaletteRunTest, TheLoopRunsDuringTheRunAndApplicationEventsWaitForItsEnd)
{
    ScriptBundle bundle;
    // The item ends only once the loop has run the switch below, or after half a minute.
    const QString go = bundle.Root() + QStringLiteral("/go");
    bundle.InstallItem(
        168, "#!/bin/sh\nfor i in $(seq 3000); do [ -e '" + go.toUtf8() + "' ] && exit 0; sleep 0.01; done\n");
    HostBundles bundles;
    bundles.Source().SetProcesses(
        {{10, bundles.MakeHost(QStringLiteral("AI.app"), QStringLiteral("14.0"))},
         {20, bundles.Make(QStringLiteral("Other.app"), QByteArray("APPLMACS"), std::nullopt)}});
    StartFollowingTheHost();
    Window1& palette = Window1::Instance();
    Listbox& list = palette.ListBox1();
    list.AddRow(QStringLiteral("a"));
    list.SetCell(0, 1, QStringLiteral("JS"));
    list.SetCellTag(0, 1, FolderItem(bundle.Root() + QStringLiteral("/a.jsx")));
    list.SetListIndex(0);

    bool ranDuringTheRun = false;
    // A zero timer waits for an event loop, and the first to turn is the one within the double
    // click, so the switch falls inside the run. It is fired before the go file is made, while the
    // item still waits for that file.
    QTimer::singleShot(0, [&] {
        ranDuringTheRun = true;
        bundles.Source().FireApplicationSwitched(20);
        (void)QFile(go).open(QIODevice::WriteOnly);
    });
    palette.ListBox1_DoubleClick(list);
    EXPECT_TRUE(ranDuringTheRun);
    EXPECT_TRUE(palette.Visible()) << "the switch waits for the handler that ran the script";

    QCoreApplication::processEvents();
    EXPECT_FALSE(palette.Visible());
    // bundles is destroyed when the test body ends, before TearDown runs, so the follower is
    // dropped while its source still exists.
    ApplicationEvents::aevents.reset();
}

} // namespace
