// A pot's detail and level-up result, as its name plate and the cultivation
// controller open them (the pot at a groove of the page shown), and the pot
// shop, as the buy panel opens it (the groove record of the player state).
// A groove without a pot or record is handed on as none, as a caller whose
// pot has gone would: the dialog records it and does nothing.
#include <string>
#include <vector>

#include "Arguments.h"
#include "OpenArgs.h"
#include "system/ClientDataStruct/CultureGrooveInfo.h"
#include "system/Data/GameData.h"
#include "system/Potting/CultivatePot.h"
#include "system/Potting/PottingScene.h"

namespace runner {
namespace {

constexpr const char* kPlace = "takes PAGE INDEX: the groove's page and its position in the page, whole numbers from 1";

bool ReadPlace(const std::vector<Word>& words, std::int32_t& page, std::int32_t& index, std::string& why) {
    auto p = words.size() == 2 ? WholeNumber(words[0].text, 1, 1'000) : std::nullopt;
    auto i = words.size() == 2 ? WholeNumber(words[1].text, 1, 1'000) : std::nullopt;
    if (!p || !i) {
        why = kPlace;
        return false;
    }
    page = static_cast<std::int32_t>(*p);
    index = static_cast<std::int32_t>(*i);
    return true;
}

bool ReadPot(const std::vector<Word>& words, layer::ViewArgs& args, std::string& why) {
    std::int32_t page = 0, index = 0;
    if (!ReadPlace(words, page, index, why)) return false;
    layer::CultivatePot* pot = layer::PottingScene::Ins ? layer::PottingScene::Ins->PotAt(page, index) : nullptr;
    args = layer::ViewArgs::Of(pot);
    return true;
}

bool ReadGroove(const std::vector<Word>& words, layer::ViewArgs& args, std::string& why) {
    std::int32_t page = 0, index = 0;
    if (!ReadPlace(words, page, index, why)) return false;
    layer::CultureGrooveInfo* groove = nullptr;
    if (layer::GameData::Player) {
        auto& table = layer::GameData::Player->CultureGrooveTable;
        if (auto p = table.find(page); p != table.end())
            if (auto g = p->second.find(index); g != p->second.end()) groove = g->second.get();
    }
    args = layer::ViewArgs::Of(groove);
    return true;
}

}  // namespace

RUNNER_OPEN_ARGS(CultivatePotDetailDialog, "PAGE INDEX", "open dialog CultivatePotDetailDialog 1 1", &ReadPot);
RUNNER_OPEN_ARGS(PotLevelUpDialog, "PAGE INDEX", "open dialog PotLevelUpDialog 1 1", &ReadPot);
RUNNER_OPEN_ARGS(PotSellDialog, "PAGE INDEX", "open dialog PotSellDialog 1 3", &ReadGroove);

}  // namespace runner
