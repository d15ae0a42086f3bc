// A refresh (Window1.Update, offscreen) of a generated Scripts folder of 3,000 and 30,000
// scripts, extensions off, icons on (and off, to show their share), beside the floor measured in the same run: reading the
// folder, a stat of each entry and a collation sort of the names.
#include "Window1.h"

#include "Application.h"
#include "Bundle.h"
#include "forPrefs.h"
#include "support/HostBundles.h"

#include <QApplication>
#include <QDir>

#include <benchmark/benchmark.h>
#include <unicode/ucol.h>

#include <algorithm>
#include <dirent.h>
#include <malloc.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr ProcessId hostProcess = 100;

// Names as a large, untidy Scripts folder has them: words, numbers, mixed case, Japanese,
// every script extension.
QString ScriptName(int i)
{
    static const char16_t* const words[] = {u"Export", u"align", u"Batch rename", u"レイヤー", u"swatch",
                                            u"Artboard", u"文字", u"outline", u"Path-tools", u"z_old"};
    static const char* const extensions[] = {".jsx", ".js", ".jsxbin", ".scpt", ".JSX"};
    return QString::fromUtf16(words[i % 10]) + u' ' + QString::number(i * 7919 % 100003) +
           QString::fromLatin1(extensions[i % 5]);
}

// One host bundle whose Scripts folder holds a given number of scripts, made once per size.
class Trees {
public:
    Trees()
    {
        host_ = bundles_.MakeHost(QStringLiteral("Host/Adobe Illustrator.app"), QStringLiteral("14.0"));
        bundles_.Source().SetProcesses({{hostProcess, host_}});
        bundles_.Source().SetFrontProcess(hostProcess);
    }

    // The Scripts folder of that size, made on first use; the host then lists it.
    QString Use(int scripts)
    {
        const QString base = bundles_.Root() + QStringLiteral("/Host/Presets.localized/ja_JP");
        const QString scriptsName = QString::fromUtf16(u"\u30B9\u30AF\u30EA\u30D5\u309A\u30C8");
        QString folder = base + QStringLiteral("/set-") + QString::number(scripts);
        if (!made_[scripts]) {
            QDir().mkpath(folder);
            for (int i = 0; i < scripts; ++i)
                HostBundles::Write(folder + u'/' + ScriptName(i), "//");
            made_[scripts] = true;
        }
        // The host's Scripts folder is a link to the set in use.
        (void)QFile::remove(base + u'/' + scriptsName);
        (void)QFile::link(folder, base + u'/' + scriptsName);
        return folder;
    }

private:
    HostBundles bundles_;
    QString host_;
    std::map<int, bool> made_;
};

Trees& SharedTrees()
{
    static Trees trees;
    return trees;
}

std::size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

void Refresh(benchmark::State& state)
{
    const int scripts = static_cast<int>(state.range(0));
    (void)SharedTrees().Use(scripts);
    forPrefs::SetDefault();
    forPrefs::prefsWinWidfh = 195;
    forPrefs::prefsWinHeight = 143;
    forPrefs::prefsIsHierarchical = true;
    forPrefs::prefsShowIcon = state.range(1) != 0;
    forPrefs::prefsShowNameExt = false;
    Window1& palette = Window1::Instance();
    palette.OpenWindow();
    palette.ListBox1().DeleteAllRows();

    const std::size_t before = HeapInUse();
    palette.Update();
    const std::size_t after = HeapInUse();
    const int rows = palette.ListBox1().ListCount();
    for (auto _ : state)
        palette.Update();

    state.counters["rows"] = rows;
    state.counters["bytes_per_row"] =
        rows > 0 ? static_cast<double>(after > before ? after - before : 0) / rows : 0.0;
    ResetApplicationForTesting();
}

struct CollatorCloser {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};

// Read the folder, stat each entry, sort the names by collation: what any listing must do.
void Floor(benchmark::State& state)
{
    const QByteArray folder = QFile::encodeName(SharedTrees().Use(static_cast<int>(state.range(0))));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCollator, CollatorCloser> collator(ucol_open("", &status));
    ucol_setAttribute(collator.get(), UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    ucol_setAttribute(collator.get(), UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
    for (auto _ : state) {
        std::vector<std::u16string> names;
        DIR* directory = opendir(folder.constData());
        while (const dirent* entry = readdir(directory)) {
            if (entry->d_name[0] == '.')
                continue;
            struct stat info {};
            const std::string path = folder.toStdString() + '/' + entry->d_name;
            (void)stat(path.c_str(), &info);
            names.push_back(QString::fromUtf8(entry->d_name).toStdU16String());
        }
        closedir(directory);
        std::sort(names.begin(), names.end(), [&collator](const std::u16string& a, const std::u16string& b) {
            return ucol_strcoll(collator.get(), a.data(), static_cast<int32_t>(a.size()), b.data(),
                                static_cast<int32_t>(b.size())) == UCOL_LESS;
        });
        benchmark::DoNotOptimize(names.data());
    }
}

} // namespace

// On a shared machine other work only ever adds time, so the fastest repetition is the
// figure to compare (run with --benchmark_repetitions).
double Fastest(const std::vector<double>& times)
{
    return times.empty() ? 0.0 : *std::min_element(times.begin(), times.end());
}

BENCHMARK(Floor)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
// The second argument is the icon setting: the target is with icons on; off shows their share.
BENCHMARK(Refresh)
    ->ArgNames({"scripts", "icons"})
    ->Args({3000, 1})
    ->Args({30000, 1})
    ->Args({3000, 0})
    ->Args({30000, 0})
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The collation library lies in the built bundle.
    Bundle::SetExecutableFileForTesting(FolderItem(QStringLiteral(QUILLET_BENCH_BUNDLE "/Contents/MacOS/Quillet AI")));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
