// veltara-headless: boots the layer on the headless host with the sample data
// and plays a scenario script, printing the log records as they come.
#include <fstream>
#include <iostream>
#include <string>

#include "Scenario.h"
#include "util/tavu/hostcalls/launch.h"

namespace {

void Usage(std::ostream& out) {
    out << "usage: veltara-headless [--quiet] [--debug] [--data DIR] [--prefabs DIR] SCRIPT\n"
           "       veltara-headless [options] --script -      read the script from standard input\n"
           "  --quiet    print only a failing expectation\n"
           "  --debug    print debug records too\n"
           "  --data     the folder holding Doc/excel/ (default: the build folder)\n"
           "  --prefabs  the prefab catalogue folder (default: res/prefabs)\n"
           "Exits 0 when every expectation held, 1 at the first failing line.\n\n"
        << runner::Scenario::Help();
}

}  // namespace

int main(int argc, char** argv) {
    runner::ScenarioOptions options;
    layer::LaunchOptions launch;
    launch.dataRoot = VELTARA_DATA_ROOT;
    launch.prefabDir = std::string(VELTARA_RES_ROOT) + "/prefabs";
    std::string script;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            Usage(std::cout);
            return 0;
        } else if (a == "--quiet") {
            options.quiet = true;
        } else if (a == "--debug") {
            options.debugRecords = true;
        } else if ((a == "--data" || a == "--prefabs" || a == "--script") && i + 1 < argc) {
            std::string v = argv[++i];
            if (a == "--data") launch.dataRoot = v;
            else if (a == "--prefabs") launch.prefabDir = v;
            else script = v;
        } else if (!a.empty() && a[0] != '-' && script.empty()) {
            script = a;
        } else {
            Usage(std::cerr);
            return 2;
        }
    }
    if (script.empty()) {
        Usage(std::cerr);
        return 2;
    }

    runner::Scenario scenario(options);
    layer::Launch(launch);
    bool ok;
    if (script == "-") {
        ok = scenario.Run(std::cin, "<stdin>");
    } else {
        std::ifstream in(script);
        if (!in) {
            std::cerr << "cannot read " << script << "\n";
            layer::Shutdown();
            return 2;
        }
        ok = scenario.Run(in, script);
    }
    layer::Shutdown();
    return ok ? 0 : scenario.ScriptFault() ? 2 : 1;
}
