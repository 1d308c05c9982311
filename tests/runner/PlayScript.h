// A script played through the runner, as the executable plays it, on what
// the test launched: whether it held, whether the script itself was at fault,
// the failure and everything printed.
#pragma once

#include <sstream>
#include <string>

#include "Scenario.h"

namespace runner {

struct Played {
    bool ok = false;
    bool scriptFault = false;
    std::string failure;
    std::string out;
};

inline Played PlayScript(const std::string& script, ScenarioOptions options, const std::string& file = "test.txt") {
    std::ostringstream out;
    options.out = &out;
    Scenario s(options);
    std::istringstream in(script);
    const bool ok = s.Run(in, file);
    return {ok, s.ScriptFault(), s.Failure(), out.str()};
}

}  // namespace runner
