// The seams through which one feature reaches a class another one builds,
// found by class name, each writing a record of its absence when the build
// lacks it. Every class they name is in this build; the seams that take a
// function instead are covered by the scenario reach test, which fails on
// any such absence record.
#include <gtest/gtest.h>

#include <string_view>

#include "prepare_require/class.h"
#include "support/LayerFixture.h"
#include "system/CommonView/UIMessageShowDialog.h"
#include "system/Gather/GatherViewLinks.h"
#include "system/Lobby/GameFirstEpisode.h"
#include "system/Potting/PottingSeams.h"

namespace layer {
namespace {

class SeamsConnected : public LayerFixture {};

TEST_F(SeamsConnected, EveryClassASeamNamesIsBuilt) {
    struct Seam {
        std::string_view seam;
        std::string_view className;
    };
    for (const Seam& s : {
             Seam{"LobbyController.Start", GameFirstEpisode::kClassName},
             Seam{"PottingScene: the pot overlays", PotsUIViewFace::kClassName},
             Seam{"PottingScene: the focused pot", GrooveFocusViewFace::kClassName},
             Seam{"PottingScene: the elf of a pot", CultivateElfFace::kClassName},
             Seam{"CultivatePot: the elf picker's cultivation mode", "CultivateElfSelHandler"},
             Seam{"GatherViewLinks: the gathering window", GatherMainLink::kClassName},
             Seam{"GatherViewLinks: the prepare dialog", GatherPrepareLink::kClassName},
         }) {
        const ClassRegistry::Entry* e = ClassRegistry::Find(s.className);
        EXPECT_TRUE(e && e->create) << s.seam << ": " << s.className;
    }
    // The help texts of the help dialog come from the help table's module.
    EXPECT_TRUE(static_cast<bool>(UIMessageShowDialog::FindHelp));
}

}  // namespace
}  // namespace layer
