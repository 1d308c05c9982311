// `open dialog ElfSelDialog alchemist`: the picker in the alchemist mode, as
// the alchemy window's alchemist button opens it (the mode takes no further
// arguments).
#include <memory>
#include <string>
#include <vector>

#include "PickerModes.h"
#include "system/Metallurgy/MetElfSelHandler.h"

namespace runner {

namespace {

bool ReadAlchemist(const std::vector<Word>& rest, std::shared_ptr<layer::ElfSelMode>& mode, layer::ViewArgs& extra,
                   std::string& why) {
    if (!rest.empty()) {
        why = "takes no further words";
        return false;
    }
    mode = std::make_shared<layer::MetElfSelHandler>();
    extra = {};
    return true;
}

}  // namespace

RUNNER_PICKER_MODE("alchemist", "", &ReadAlchemist);

}  // namespace runner
