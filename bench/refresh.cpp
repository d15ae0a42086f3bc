// A refresh of the palette (Window1.Update, offscreen) on generated Scripts folders, each
// beside the floor that any listing must pay, measured in the same run: reading the folder,
// one collation sort key per name and a sort on the keys.
//
//   refresh [--sizes=3000,30000,100000] [Google Benchmark flags]
//
// Reported, with the fastest of the interleaved repetitions the figure to compare:
// - Refresh: a warm refresh of a flat folder, icons on and off; x_floor is the refresh over the floor.
// - Nested: 300 folders of 10 scripts, all open; x_flat_per_row is its time per row over a
//   flat list's of 3,000 scripts.
// - OpenFolder: a double-click that opens a folder of 1,000 scripts at the top of the list, to
//   the next turn of the event loop; x_alone is it over the same folder opened as the only row.
// - FirstRefresh: a fresh process's start, from opening the palette to the end of the refresh
//   of the first switch to the host; x_warm is it over a warm switch to the host in the same
//   process.
// - Memory: the growth in memory from a list of 3,000 rows to one of the largest size, per row.
#include "Window1.h"

#include "Application.h"
#include "ApplicationEvents.h"
#include "FollowTheHost.h"
#include "Globals.h"
#include "LinuxDesktop.h"
#include "forPrefs.h"
#include "support/HostBundles.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

#include <benchmark/benchmark.h>
#include <unicode/ucol.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <malloc.h>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr ProcessId hostProcess = 100;
constexpr ProcessId otherProcess = 200;
constexpr int nestedFolders = 300;
constexpr int nestedScripts = 10;
constexpr int memoryBaseRows = 3000;
constexpr int openedScripts = 1000;
const QString openedFolder = QStringLiteral("0 Folder");

// Names as a large, untidy Scripts folder has them: words, numbers, mixed case, Japanese,
// every script extension.
QString ScriptName(int i)
{
    static const char16_t* const words[] = {u"Export",   u"align", u"Batch rename", u"レイヤー",   u"swatch",
                                            u"Artboard", u"文字",  u"outline",      u"Path-tools", u"z_old"};
    static const char* const extensions[] = {".jsx", ".js", ".jsxbin", ".scpt", ".JSX"};
    return QString::fromUtf16(words[i % 10]) + u' ' + QString::number(i * 7919 % 100003)
        + QString::fromLatin1(extensions[i % 5]);
}

void WriteScript(const QString& path)
{
    const int file = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file >= 0) {
        (void)::write(file, "//", 2);
        ::close(file);
    }
}

// The generated sets of scripts, each a folder made once under one root.
class Sets {
public:
    QString Flat(int scripts)
    {
        QString folder = root_.path() + QStringLiteral("/flat-") + QString::number(scripts);
        if (QDir().mkpath(folder) && !made_[folder]) {
            for (int i = 0; i < scripts; ++i)
                WriteScript(folder + u'/' + ScriptName(i));
        }
        made_[folder] = true;
        return folder;
    }

    // Folders of scripts, with names that sort among one another as scripts' do.
    QString Nested()
    {
        QString folder = root_.path() + QStringLiteral("/nested");
        if (!made_[folder]) {
            for (int f = 0; f < nestedFolders; ++f) {
                const QString sub = folder + QStringLiteral("/Folder ") + QString::number(f * 7919 % 1009);
                QDir().mkpath(sub);
                for (int i = 0; i < nestedScripts; ++i)
                    WriteScript(sub + u'/' + ScriptName(f * nestedScripts + i));
            }
        }
        made_[folder] = true;
        return folder;
    }

    // A folder of scripts that sorts first, above the given number of scripts.
    QString FolderAbove(int scripts)
    {
        QString folder = root_.path() + QStringLiteral("/above-") + QString::number(scripts);
        const QString opened = folder + u'/' + openedFolder;
        if (QDir().mkpath(opened) && !made_[folder]) {
            for (int i = 0; i < openedScripts; ++i)
                WriteScript(opened + u'/' + ScriptName(i));
            for (int i = 0; i < scripts; ++i)
                WriteScript(folder + u'/' + ScriptName(i));
        }
        made_[folder] = true;
        return folder;
    }

private:
    QTemporaryDir root_;
    std::map<QString, bool> made_;
};

Sets& SharedSets()
{
    static Sets sets;
    return sets;
}

// A host in front whose Scripts folder is a link to the set in use, and the palette on it.
class Host {
public:
    Host()
    {
        host_ = bundles_.MakeHost(QStringLiteral("Host/Adobe Illustrator.app"), QStringLiteral("14.0"));
        const QString other = bundles_.Make(QStringLiteral("Other.app"), QByteArray("APPLOTHR"), std::nullopt);
        bundles_.Source().SetProcesses({{hostProcess, host_}, {otherProcess, other}});
        bundles_.Source().SetFrontProcess(hostProcess);
        // As the switch that brought the host forward has done before each refresh.
        Globals::CheckAIVersion();
        QDir().mkpath(Base());
    }

    void Use(const QString& set)
    {
        const QString scripts = Base() + u'/' + QString::fromUtf16(u"\u30B9\u30AF\u30EA\u30D5\u309A\u30C8");
        (void)QFile::remove(scripts);
        (void)QFile::link(set, scripts);
    }

    // The host comes to the front: the switch handler reads its version, refreshes the palette
    // and shows it.
    void SwitchToHost() { bundles_.Source().FireApplicationSwitched(hostProcess); }

private:
    QString Base() const { return bundles_.Root() + QStringLiteral("/Host/Presets.localized/ja_JP"); }

    HostBundles bundles_;
    QString host_;
};

Host& SharedHost()
{
    static Host host;
    return host;
}

// A fresh palette, not yet opened, in tree mode, extensions off, icons as asked.
Window1& NewPalette(bool icons)
{
    ForgetRun();
    forPrefs::SetDefault();
    forPrefs::prefsWinWidfh = 195;
    forPrefs::prefsWinHeight = 143;
    forPrefs::prefsIsHierarchical = true;
    forPrefs::prefsShowIcon = icons;
    forPrefs::prefsShowNameExt = false;
    return Window1::Instance();
}

Window1& FreshPalette(bool icons)
{
    Window1& palette = NewPalette(icons);
    palette.OpenWindow();
    return palette;
}

double Seconds(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e9; }

template <class Work>
double Timed(Work&& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return Seconds(timer);
}

double RefreshTime(Window1& palette)
{
    return Timed([&palette] { palette.Update(); });
}

struct CollatorCloser {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};
using Collator = std::unique_ptr<UCollator, CollatorCloser>;

// The palette's collation: compose- and width-insensitive, punctuation significant, digits
// as numbers.
Collator PaletteCollator()
{
    UErrorCode status = U_ZERO_ERROR;
    Collator collator(ucol_open("", &status));
    ucol_setAttribute(collator.get(), UCOL_STRENGTH, UCOL_SECONDARY, &status);
    ucol_setAttribute(collator.get(), UCOL_CASE_LEVEL, UCOL_ON, &status);
    ucol_setAttribute(collator.get(), UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    ucol_setAttribute(collator.get(), UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    ucol_setAttribute(collator.get(), UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
    return collator;
}

// Read the folder, make one sort key per name, sort on the keys: what any listing must do.
double FloorTime(const QString& folder)
{
    static const Collator collator = PaletteCollator();
    const QByteArray path = QFile::encodeName(folder);
    return Timed([&] {
        std::vector<std::string> keys;
        DIR* directory = ::opendir(path.constData());
        std::u16string name;
        uint8_t key[512];
        while (const dirent* entry = ::readdir(directory)) {
            if (entry->d_name[0] == '.')
                continue;
            name = QString::fromUtf8(entry->d_name).toStdU16String();
            const int32_t length = ucol_getSortKey(collator.get(), reinterpret_cast<const UChar*>(name.data()),
                                                   static_cast<int32_t>(name.size()), key, sizeof key);
            keys.emplace_back(reinterpret_cast<const char*>(key), static_cast<std::size_t>(std::max(length, 0)));
        }
        ::closedir(directory);
        std::sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    });
}

// The fastest of each, taken in turns over the benchmark's iterations.
struct Fastest {
    double value = std::numeric_limits<double>::max();
    void Take(double seconds) { value = std::min(value, seconds); }
};

void Floor(benchmark::State& state)
{
    const QString folder = SharedSets().Flat(static_cast<int>(state.range(0)));
    for (auto _ : state)
        state.SetIterationTime(FloorTime(folder));
}

void Refresh(benchmark::State& state)
{
    const QString folder = SharedSets().Flat(static_cast<int>(state.range(0)));
    SharedHost().Use(folder);
    Window1& palette = FreshPalette(state.range(1) != 0);
    palette.Update();
    Fastest refresh;
    Fastest floor;
    for (auto _ : state) {
        floor.Take(FloorTime(folder));
        const double seconds = RefreshTime(palette);
        refresh.Take(seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["rows"] = palette.ListBox1().ListCount();
    state.counters["x_floor"] = refresh.value / floor.value;
    ForgetRun();
}

void OpenEveryFolder(Window1& palette)
{
    Listbox& list = palette.ListBox1();
    for (int row = 0; row < list.ListCount(); ++row)
        list.SetExpanded(row, true);
}

void Nested(benchmark::State& state)
{
    const QString flatFolder = SharedSets().Flat(nestedFolders * nestedScripts);
    const QString nestedFolder = SharedSets().Nested();
    // One palette each, so that each keeps its own rows and what it opened.
    SharedHost().Use(nestedFolder);
    Window1& palette = FreshPalette(true);
    palette.Update();
    OpenEveryFolder(palette);
    Fastest nested;
    Fastest flat;
    int nestedRows = 0;
    int flatRows = 0;
    for (auto _ : state) {
        SharedHost().Use(flatFolder);
        flat.Take(RefreshTime(palette));
        flatRows = palette.ListBox1().ListCount();
        SharedHost().Use(nestedFolder);
        const double seconds = RefreshTime(palette);
        nestedRows = palette.ListBox1().ListCount();
        nested.Take(seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["rows"] = nestedRows;
    state.counters["x_flat_per_row"] = (nested.value / nestedRows) / (flat.value / flatRows);
    ForgetRun();
}

// The palette listing the set, with the row of the folder to open selected.
void ListWithFolderSelected(Window1& palette, const QString& set)
{
    SharedHost().Use(set);
    palette.Update();
    Listbox& list = palette.ListBox1();
    for (int row = 0; row < list.ListCount(); ++row) {
        if (list.Cell(row, 0) == openedFolder)
            list.SetListIndex(row);
    }
}

// Opens the selected folder by a double-click and closes it again; the opening's time.
double OpenTime(Window1& palette)
{
    Listbox& list = palette.ListBox1();
    const double seconds = Timed([&] {
        palette.ListBox1_DoubleClick(list);
        QCoreApplication::processEvents();
    });
    palette.ListBox1_DoubleClick(list);
    QCoreApplication::processEvents();
    return seconds;
}

void OpenFolder(benchmark::State& state)
{
    const QString alone = SharedSets().FolderAbove(0);
    const QString above = SharedSets().FolderAbove(static_cast<int>(state.range(0)));
    SharedHost().Use(alone);
    Window1& palette = FreshPalette(true);
    Fastest opened;
    Fastest openedAlone;
    int rows = 0;
    for (auto _ : state) {
        ListWithFolderSelected(palette, alone);
        openedAlone.Take(OpenTime(palette));
        ListWithFolderSelected(palette, above);
        rows = palette.ListBox1().ListCount();
        const double seconds = OpenTime(palette);
        opened.Take(seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["rows"] = rows;
    state.counters["x_alone"] = opened.value / openedAlone.value;
    ForgetRun();
}

// What a fresh process of this program reports, one number a line.
std::vector<double> RunChild(const QStringList& arguments)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    std::vector<double> numbers;
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        return numbers;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty())
            numbers.push_back(line.toDouble());
    }
    return numbers;
}

void FirstRefresh(benchmark::State& state)
{
    const QString folder = SharedSets().Flat(static_cast<int>(state.range(0)));
    Fastest first;
    Fastest warm;
    for (auto _ : state) {
        const std::vector<double> times = RunChild({QStringLiteral("--first-refresh=") + folder});
        if (times.size() != 2) {
            state.SkipWithError("the child process failed");
            return;
        }
        first.Take(times[0]);
        warm.Take(times[1]);
        state.SetIterationTime(times[0]);
    }
    state.counters["x_warm"] = first.value / warm.value;
}

void Memory(benchmark::State& state)
{
    const QString small = SharedSets().Flat(memoryBaseRows);
    const QString large = SharedSets().Flat(static_cast<int>(state.range(0)));
    std::vector<double> perRow;
    for (auto _ : state) {
        perRow = RunChild({QStringLiteral("--memory=") + small + u',' + large});
        if (perRow.size() != 3) {
            state.SkipWithError("the child process failed");
            return;
        }
        state.SetIterationTime(perRow[2]);
    }
    state.counters["rss_bytes_per_row"] = perRow[0];
    state.counters["heap_bytes_per_row"] = perRow[1];
}

std::size_t HeapInUse() { return mallinfo2().uordblks; }

std::size_t ResidentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toULongLong() * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) : 0;
}

// In a fresh process: the start as the program makes it with the host in front, from opening
// the palette to the end of the first switch's refresh; then the fastest of a few more switches.
int ReportFirstRefresh(const QString& folder)
{
    SharedHost().Use(folder);
    Window1& palette = NewPalette(true);
    StartFollowingTheHost();
    const double first = Timed([&palette] {
        palette.OpenWindow();
        SharedHost().SwitchToHost();
    });
    Fastest warm;
    for (int i = 0; i < 5; ++i)
        warm.Take(Timed([] { SharedHost().SwitchToHost(); }));
    std::printf("%.9f\n%.9f\n", first, warm.value);
    ApplicationEvents::aevents.reset();
    return 0;
}

// In a fresh process: the memory that a list of the large folder holds beyond one of the small.
int ReportMemory(const QString& small, const QString& large)
{
    SharedHost().Use(small);
    Window1& palette = FreshPalette(true);
    palette.Update();
    const int smallRows = palette.ListBox1().ListCount();
    const std::size_t heapBefore = HeapInUse();
    const std::size_t residentBefore = ResidentBytes();
    SharedHost().Use(large);
    const double seconds = RefreshTime(palette);
    const int rows = palette.ListBox1().ListCount() - smallRows;
    const auto perRow = [rows](std::size_t after, std::size_t before) {
        return rows > 0 && after > before ? static_cast<double>(after - before) / rows : 0.0;
    };
    std::printf("%.1f\n%.1f\n%.9f\n", perRow(ResidentBytes(), residentBefore), perRow(HeapInUse(), heapBefore),
                seconds);
    return 0;
}

std::vector<int> SizesFrom(const QString& list)
{
    std::vector<int> sizes;
    for (const QString& size : list.split(u',', Qt::SkipEmptyParts)) {
        if (const int scripts = size.toInt(); scripts > 0)
            sizes.push_back(scripts);
    }
    return sizes;
}

void RegisterBenchmarks(const std::vector<int>& sizes)
{
    // On a shared machine other work only ever adds time, so the fastest repetition is the
    // figure to compare (run with --benchmark_repetitions).
    const auto fastest = [](const std::vector<double>& values) {
        return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
    };
    const auto common = [&fastest](benchmark::internal::Benchmark* benchmark) {
        benchmark->UseManualTime()->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
    };
    for (const int size : sizes) {
        common(benchmark::RegisterBenchmark("Floor", Floor)->ArgName("scripts")->Arg(size));
        // The second argument is the icon setting: the target is with icons on; off shows their share.
        common(benchmark::RegisterBenchmark("Refresh", Refresh)->ArgNames({"scripts", "icons"})->Args({size, 1}));
        common(benchmark::RegisterBenchmark("Refresh", Refresh)->ArgNames({"scripts", "icons"})->Args({size, 0}));
        common(
            benchmark::RegisterBenchmark("FirstRefresh", FirstRefresh)->ArgName("scripts")->Arg(size)->Iterations(3));
    }
    common(benchmark::RegisterBenchmark("Nested", Nested)->ArgName("folders_of_10")->Arg(nestedFolders));
    for (const int size : sizes) {
        common(
            benchmark::RegisterBenchmark("OpenFolder", OpenFolder)->ArgName("rows_below")->Arg(size)->Iterations(20));
    }
    const int largest = *std::max_element(sizes.begin(), sizes.end());
    if (largest > memoryBaseRows)
        common(benchmark::RegisterBenchmark("Memory", Memory)->ArgName("scripts")->Arg(largest)->Iterations(1));
}

// The value of "--name=value" among the arguments, taken out of them.
std::optional<QString> TakeOption(int& argc, char** argv, const char* name)
{
    const std::string prefix = std::string("--") + name + '=';
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) != 0)
            continue;
        const QString value = QString::fromLocal8Bit(argv[i] + prefix.size());
        std::copy(argv + i + 1, argv + argc + 1, argv + i);
        --argc;
        return value;
    }
    return std::nullopt;
}

// The desktop's own services, with the executable of the built bundle: the collation library
// lies there.
class BuiltBundleDesktop final : public DesktopServices {
public:
    FolderItem ExecutableFile() override
    {
        return FolderItem(QStringLiteral(QUILLET_BENCH_BUNDLE "/Contents/MacOS/Quillet AI"));
    }
    std::vector<ScreenRect> Screens() override { return desktop_.Screens(); }
    bool SendAppleEvent(const AppleEvent& event) override { return desktop_.SendAppleEvent(event); }
    void RunCompiledScript(const CompiledScripts::Call& call) override { desktop_.RunCompiledScript(call); }
    MenuItem* PopUpMenu(MenuItem& root, std::optional<QPoint> at) override { return desktop_.PopUpMenu(root, at); }
    MessageDialogButton* ShowMessageDialog(MessageDialog& dialog) override
    {
        return desktop_.ShowMessageDialog(dialog);
    }
    void ShowMsgBox(const QString& text) override { desktop_.ShowMsgBox(text); }
    void ShowURL(const QString& url) override { desktop_.ShowURL(url); }
    bool OpenItem(const FolderItem& item) override { return desktop_.OpenItem(item); }

private:
    LinuxDesktop desktop_;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::optional<QString> sizes = TakeOption(argc, argv, "sizes");
    const std::optional<QString> firstRefresh = TakeOption(argc, argv, "first-refresh");
    const std::optional<QString> memory = TakeOption(argc, argv, "memory");
    QApplication application(argc, argv);
    BuiltBundleDesktop desktop;
    (void)InstallDesktop(&desktop);
    if (firstRefresh)
        return ReportFirstRefresh(*firstRefresh);
    if (memory) {
        const QStringList folders = memory->split(u',');
        return folders.size() == 2 ? ReportMemory(folders[0], folders[1]) : 2;
    }

    std::vector<int> chosen = SizesFrom(sizes.value_or(QStringLiteral("3000,30000")));
    if (chosen.empty()) {
        std::fprintf(stderr, "refresh: --sizes takes a list of positive numbers, such as 3000,30000,100000\n");
        return 2;
    }
    RegisterBenchmarks(chosen);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
