// The elf picker in cultivation mode, as a pot or its elf opens it: framed,
// with a new cultivation handler and the pot at a groove of the page shown.
#include <memory>
#include <string>
#include <vector>

#include "Arguments.h"
#include "PickerModes.h"
#include "system/Potting/CultivateElfSelHandler.h"
#include "system/Potting/CultivatePot.h"
#include "system/Potting/PottingScene.h"

namespace runner {
namespace {

bool ReadCultivate(const std::vector<Word>& rest, std::shared_ptr<layer::ElfSelMode>& mode, layer::ViewArgs& extra,
                   std::string& why) {
    auto page = rest.size() == 2 ? WholeNumber(rest[0].text, 1, 1'000) : std::nullopt;
    auto index = rest.size() == 2 ? WholeNumber(rest[1].text, 1, 1'000) : std::nullopt;
    if (!page || !index) {
        why = "takes PAGE INDEX: the groove's page and its position in the page, whole numbers from 1";
        return false;
    }
    layer::CultivatePot* pot = layer::PottingScene::Ins ? layer::PottingScene::Ins->PotAt(
                                                              static_cast<std::int32_t>(*page), static_cast<std::int32_t>(*index))
                                                        : nullptr;
    if (!pot) {
        why = "needs a pot at that groove of the cultivation page shown";
        return false;
    }
    mode = std::make_shared<layer::CultivateElfSelHandler>();
    extra = layer::ViewArgs::Of(pot);
    return true;
}

}  // namespace

RUNNER_PICKER_MODE("cultivate", "PAGE INDEX", &ReadCultivate);

}  // namespace runner
