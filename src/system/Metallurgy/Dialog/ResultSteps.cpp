/*
 * Small steps that find the alchemy window and the cauldron through their current instances at
 * each call, so callers keep no pointer to either.
 */
#include "system/Metallurgy/Dialog/ResultSteps.h"

#include <string>

#include "prepare_require/bind_log.h"
#include "system/Metallurgy/MetallurgyMainView.h"
#include "system/Metallurgy/MetallurgyScene.h"

namespace layer::alchemyresult {

void ShowWindow(const char* who) {
    MetallurgyMainView* window = MetallurgyMainView::Ins;
    if (!window || !window->sceneObject) {
        LogError(std::string(who) + ": the alchemy window has gone; nothing to show again");
        return;
    }
    window->sceneObject->SetActive(true);
}

std::optional<Tavu::Vector3> CauldronAnchor() {
    MetallurgyScene* scene = MetallurgyScene::Live();
    return scene ? scene->AnchorInUI() : std::nullopt;
}

// Only x and y are taken from the anchor; without an anchor the node stays where it was.
void MoveToCauldron(Tavu::Transform* node) {
    if (!node) return;
    if (std::optional<Tavu::Vector3> at = CauldronAnchor()) node->anchoredPosition = {at->x, at->y};
}

}  // namespace layer::alchemyresult
