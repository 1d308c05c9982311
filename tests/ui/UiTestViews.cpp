/*
 * Keeps the one journal that all probe views write to, picks out a class's lines, and registers
 * the probes so they can be created by name.
 */
#include "ui/UiTestViews.h"

namespace layer::uitest {

std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

std::vector<std::string> JournalOf(std::string_view cls) {
    std::vector<std::string> out;
    // The colon keeps a class from also matching a longer name that starts the same way.
    std::string prefix = std::string(cls) + ":";
    for (auto& line : Journal())
        if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    return out;
}

LAYER_REGISTER_CLASS(WindowA);
LAYER_REGISTER_CLASS(WindowB);
LAYER_REGISTER_CLASS(PlainD);
LAYER_REGISTER_CLASS(ChainA);
LAYER_REGISTER_CLASS(ChainB);
LAYER_REGISTER_CLASS(ChainC);
LAYER_REGISTER_CLASS(AllyAll);
LAYER_REGISTER_CLASS(PairX);
LAYER_REGISTER_CLASS(PairY);
LAYER_REGISTER_CLASS(FramedProbe);
LAYER_REGISTER_CLASS(TopProbe);
LAYER_REGISTER_CLASS(ListCellProbe);

}  // namespace layer::uitest
