// Further modes of `open dialog ElfSelDialog WORD ARGS...`: a feature whose
// work the picker serves registers its mode handler by word, from its area's
// file under open/, as its openers hand it over (the handler and the mode's
// own arguments).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Arguments.h"
#include "prepare_require/Base/UIFrame/ViewArgs.h"
#include "system/CommonView/ElfSelMode.h"

namespace runner {

using PickerModeReader = bool (*)(const std::vector<Word>& rest, std::shared_ptr<layer::ElfSelMode>& mode,
                                  layer::ViewArgs& extra, std::string& why);

struct PickerModeEntry {
    std::string word;   // the first word after the class
    std::string usage;  // the words after it
    PickerModeReader read = nullptr;
};

// False for a word taken already (or "base" and "list", the picker's own).
bool RegisterPickerMode(PickerModeEntry entry);
[[nodiscard]] const PickerModeEntry* FindPickerMode(const std::string& word);

}  // namespace runner

#define RUNNER_PICKER_MODE_CAT2(a, b) a##b
#define RUNNER_PICKER_MODE_CAT(a, b) RUNNER_PICKER_MODE_CAT2(a, b)
// RUNNER_PICKER_MODE("gather", "AREA_TYPE", &Read);
#define RUNNER_PICKER_MODE(WORD, USAGE, READ)                                              \
    [[maybe_unused]] static const bool RUNNER_PICKER_MODE_CAT(runner_picker_mode_, __LINE__) = \
        ::runner::RegisterPickerMode(::runner::PickerModeEntry{WORD, USAGE, READ})
