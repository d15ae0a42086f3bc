// Reading and writing a settings file with 2,000 and 200,000 hand-added keys, each holding an
// array, as the start and the quit do: the cost per key is what to compare between the sizes.
#include "XMLDictionary.h"

#include "Collection.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// The settings of a run, and one key after the other, each with an array of one integer.
QString SettingsText(int keys)
{
    static std::map<int, QString> made;
    QString& text = made[keys];
    if (!text.isEmpty())
        return text;
    const auto dictionary = std::make_shared<Dictionary>();
    for (int i = 0; i < keys; ++i) {
        auto items = std::make_shared<Collection>();
        items->Add(i);
        dictionary->SetValue(QStringLiteral("Added %1").arg(i), items);
    }
    text = XMLDictionary::ExportXMLString(dictionary, true);
    return text;
}

benchmark::Counter PerKey(benchmark::State& state)
{
    return benchmark::Counter(static_cast<double>(state.range(0)),
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Load(benchmark::State& state)
{
    const QString text = SettingsText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto target = std::make_shared<Dictionary>();
        benchmark::DoNotOptimize(XMLDictionary::LoadXML(target, text));
    }
    state.counters["per_key"] = PerKey(state);
}

void Save(benchmark::State& state)
{
    const auto dictionary = std::make_shared<Dictionary>();
    (void)XMLDictionary::LoadXML(dictionary, SettingsText(static_cast<int>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(XMLDictionary::ExportXMLString(dictionary, true));
    state.counters["per_key"] = PerKey(state);
}

} // namespace

// On a shared machine other work only ever adds time, so the fastest repetition is the
// figure to compare (run with --benchmark_repetitions).
double Fastest(const std::vector<double>& times)
{
    return times.empty() ? 0.0 : *std::min_element(times.begin(), times.end());
}

BENCHMARK(Load)
    ->ArgName("keys")
    ->Arg(2000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(Save)
    ->ArgName("keys")
    ->Arg(2000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
