// The main job end to end: the runner boots the layer on the sample data and
// plays the bundled session, beside the runner's start-up and shutdown alone
// (ratio_to_startup); and that start-up (launch with the login scene, the
// runner's log sink, shutdown) beside loading the data alone, with no scene
// opened (ratio_to_data_load).
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "BenchClock.h"
#include "Scenario.h"
#include "util/tavu/hostcalls/launch.h"

namespace {

layer::LaunchOptions Options() {
    layer::LaunchOptions o;
    o.dataRoot = VELTARA_DATA_ROOT;
    o.prefabDir = std::string(VELTARA_RES_ROOT) + "/prefabs";
    return o;
}

// The runner's start-up and shutdown, with or without the login scene.
double StartUpSeconds(runner::ScenarioOptions options, bool openFirstScene) {
    const auto t0 = Clock::now();
    {
        runner::Scenario scenario(options);
        layer::LaunchOptions o = Options();
        o.openFirstScene = openFirstScene;
        layer::Launch(o);
        layer::Shutdown();
    }
    return Seconds(Clock::now() - t0);
}

std::string BundledScript() {
    std::ifstream in(std::string(VELTARA_RES_ROOT) + "/scenarios/first-session.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void BM_BundledScenario(benchmark::State& state) {
    const std::string script = BundledScript();
    std::ostringstream sink;
    runner::ScenarioOptions options;
    options.quiet = true;
    options.out = &sink;
    double session = 0, startUp = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        bool ok = false;
        std::string failure;
        {
            runner::Scenario scenario(options);
            layer::Launch(Options());
            std::istringstream in(script);
            ok = scenario.Run(in, "first-session");
            if (!ok) failure = scenario.Failure();
            layer::Shutdown();
        }
        const double t = Seconds(Clock::now() - t0);
        if (!ok) {
            state.SkipWithError(failure.c_str());
            break;
        }
        session += t;
        startUp += StartUpSeconds(options, true);
        state.SetIterationTime(t);
    }
    state.counters["startup_ms"] = startUp / static_cast<double>(state.iterations()) * 1e3;
    state.counters["ratio_to_startup"] = startUp > 0 ? session / startUp : 0;
}
BENCHMARK(BM_BundledScenario)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RunnerStartUp(benchmark::State& state) {
    std::ostringstream sink;
    runner::ScenarioOptions options;
    options.quiet = true;
    options.out = &sink;
    double startUp = 0, dataLoad = 0;
    for (auto _ : state) {
        const double t = StartUpSeconds(options, true);
        startUp += t;
        dataLoad += StartUpSeconds(options, false);
        state.SetIterationTime(t);
    }
    state.counters["data_load_ms"] = dataLoad / static_cast<double>(state.iterations()) * 1e3;
    state.counters["ratio_to_data_load"] = dataLoad > 0 ? startUp / dataLoad : 0;
}
BENCHMARK(BM_RunnerStartUp)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
