// The main job end to end: the runner boots the layer on the sample data and
// plays the bundled scenario (login, enter data, lobby, a town function and
// back); and the runner's start-up alone (launch with the login scene, the
// runner's log sink, shutdown).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Scenario.h"
#include "util/tavu/hostcalls/launch.h"

namespace {

layer::LaunchOptions Options() {
    layer::LaunchOptions o;
    o.dataRoot = VELTARA_DATA_ROOT;
    o.prefabDir = std::string(VELTARA_RES_ROOT) + "/prefabs";
    return o;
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
    for (auto _ : state) {
        runner::Scenario scenario(options);
        layer::Launch(Options());
        std::istringstream in(script);
        const bool ok = scenario.Run(in, "first-session");
        layer::Shutdown();
        if (!ok) {
            state.SkipWithError(scenario.Failure().c_str());
            break;
        }
    }
}
BENCHMARK(BM_BundledScenario)->Unit(benchmark::kMillisecond);

void BM_RunnerStartUp(benchmark::State& state) {
    std::ostringstream sink;
    runner::ScenarioOptions options;
    options.quiet = true;
    options.out = &sink;
    for (auto _ : state) {
        runner::Scenario scenario(options);
        layer::Launch(Options());
        layer::Shutdown();
    }
}
BENCHMARK(BM_RunnerStartUp)->Unit(benchmark::kMillisecond);

}  // namespace
