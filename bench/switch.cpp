// What every application switch asks when quitting together: whether the host runs
// (Globals.IsAIBooted, no host running, so the whole process list is walked), with 200 and
// 2,000 extra sleeping processes of this session. The figure to hold flat is the time per
// process walked.
#include "Globals.h"
#include "ProcessMBS.h"
#include "X11ProcessSource.h"

#include <QApplication>
#include <QByteArray>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Sleeping children of this process, in this session (they inherit its display); every one
// is ended and reaped when the set shrinks or the program ends.
class SleepingProcesses {
public:
    SleepingProcesses() = default;
    SleepingProcesses(const SleepingProcesses&) = delete;
    SleepingProcesses& operator=(const SleepingProcesses&) = delete;
    ~SleepingProcesses() { Resize(0); }

    // False when a child could not be started.
    bool Resize(std::size_t count)
    {
        while (children_.size() > count) {
            const pid_t child = children_.back();
            children_.pop_back();
            (void)::kill(child, SIGKILL);
            (void)::waitpid(child, nullptr, 0);
        }
        while (children_.size() < count) {
            char sleep[] = "sleep";
            char seconds[] = "600"; // outlives no crashed run for long
            char* argv[] = {sleep, seconds, nullptr};
            pid_t child = 0;
            if (::posix_spawn(&child, "/bin/sleep", nullptr, nullptr, argv, environ) != 0)
                return false;
            children_.push_back(child);
        }
        return true;
    }

private:
    std::vector<pid_t> children_;
};

SleepingProcesses& Extra()
{
    static SleepingProcesses processes;
    return processes;
}

int ProcessesWalked()
{
    int count = 0;
    ProcessMBS process;
    if (process.GetFirstProcess()) {
        do
            ++count;
        while (process.GetNextProcess());
    }
    return count;
}

void IsAIBooted(benchmark::State& state)
{
    if (!Extra().Resize(static_cast<std::size_t>(state.range(0)))) {
        state.SkipWithError("cannot start the sleeping processes");
        return;
    }
    const int walked = ProcessesWalked();
    for (auto _ : state)
        benchmark::DoNotOptimize(Globals::IsAIBooted());
    state.counters["processes"] = walked;
    state.counters["per_process"] =
        benchmark::Counter(walked, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// On a shared machine other work only ever adds time, so the fastest repetition is the
// figure to compare (run with --benchmark_repetitions).
double Fastest(const std::vector<double>& times)
{
    return times.empty() ? 0.0 : *std::min_element(times.begin(), times.end());
}

} // namespace

BENCHMARK(IsAIBooted)
    ->ArgName("extra")
    ->Arg(200)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a display of its own the benchmark names one that nothing else uses, so that its
    // session is exactly itself and its children.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("DISPLAY", ":" + QByteArray::number(static_cast<qint64>(::getpid())));
    QApplication application(argc, argv);
    (void)InstallProcessSource(std::make_shared<X11ProcessSource>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
