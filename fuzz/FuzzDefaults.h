// libFuzzer flags a target sets for itself unless the command line gives them.
// A target whose every input touches thousands of coverage features spends
// more on the entropic schedule's bookkeeping for them than on the input, so
// such a target turns it off here (LLVMFuzzerInitialize).
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

namespace fuzzdefaults {

// Puts each flag ("-name=value") right after the program name, before any
// -ignore_remaining_args, unless a flag of that name is given already.
inline void Add(int* argc, char*** argv, std::initializer_list<char*> flags) {
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    for (char* flag : flags) {
        const std::string_view name(flag, std::string_view(flag).find('=') + 1);
        bool given = false;
        for (int i = 1; i < *argc; ++i) given = given || std::string_view((*argv)[i]).starts_with(name);
        if (!given) args.insert(args.begin() + (args.empty() ? 0 : 1), flag);
    }
    *argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    *argv = args.data();
}

}  // namespace fuzzdefaults
