// Typed arguments for `open dialog CLASS ARGS...`. A dialog whose caller
// passes more than one number or text (a list of items, a mode, a callback)
// registers a reader here, from its area's file under open/, so the runner
// can open it as its callers do. The reader gets the words after the class
// and either fills the arguments or says why it cannot.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "Arguments.h"
#include "prepare_require/Base/UIFrame/ViewArgs.h"

namespace runner {

using OpenArgsReader = bool (*)(const std::vector<Word>& words, layer::ViewArgs& args, std::string& why);

struct OpenArgsEntry {
    std::string dialog;   // the class name the UI manager registers
    std::string usage;    // the words after the class, as --help shows them
    std::string example;  // a whole `open dialog ...` line
    OpenArgsReader read = nullptr;
};

// Registers a reader; a second one for the same dialog is a programming
// error and is refused (false), so two areas cannot silently fight over it.
bool RegisterOpenArgs(OpenArgsEntry entry);
// The reader of a dialog, or null when it takes one number or text.
[[nodiscard]] const OpenArgsEntry* FindOpenArgs(const std::string& dialog);
// Every registered reader, by dialog name (for --help).
[[nodiscard]] std::vector<const OpenArgsEntry*> OpenArgsEntries();

// A callback for a dialog's caller: a script cannot write one, so running it
// writes the info record "runner: callback NAME ran", which a script can expect.
[[nodiscard]] std::function<void()> ScriptCallback(std::string name);
// The same for a callback that is given one value; the record shows it.
template <typename T>
[[nodiscard]] std::function<void(T)> ScriptCallbackOf(std::string name);

void WriteCallbackRecord(const std::string& name, const std::string& value);

template <typename T>
std::function<void(T)> ScriptCallbackOf(std::string name) {
    return [name = std::move(name)](T value) {
        if constexpr (std::is_arithmetic_v<std::decay_t<T>>) WriteCallbackRecord(name, std::to_string(value));
        else WriteCallbackRecord(name, std::string(value));
    };
}

}  // namespace runner

#define RUNNER_OPEN_ARGS_CAT2(a, b) a##b
#define RUNNER_OPEN_ARGS_CAT(a, b) RUNNER_OPEN_ARGS_CAT2(a, b)
// RUNNER_OPEN_ARGS(ItemDisplayShelfDialog, "ID NUM [ID NUM...]", "open dialog ItemDisplayShelfDialog 1001 2", &Read);
#define RUNNER_OPEN_ARGS(CLASS, USAGE, EXAMPLE, READ)                                                       \
    [[maybe_unused]] static const bool RUNNER_OPEN_ARGS_CAT(runner_open_args_, __LINE__) =                   \
        ::runner::RegisterOpenArgs(::runner::OpenArgsEntry{#CLASS, USAGE, EXAMPLE, READ})
