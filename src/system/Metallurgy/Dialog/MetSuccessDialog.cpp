/*
 * Throws the products of an alchemy from the group node into its landing spots and runs the
 * success effect while the dialog is up. OnShowView has to come before OnPreOpen: it stores the
 * products, collects the spots and moves the groups to the cauldron, and the jumps then read the
 * spots' positions. Closing turns the effect off, brings the window back and triggers a refresh of
 * the scene.
 */
#include "system/Metallurgy/Dialog/MetSuccessDialog.h"

#include <algorithm>

#include "host/Tavu/JumpTween.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/Metallurgy/Dialog/ResultSteps.h"
#include "system/Metallurgy/Item/ProductItem.h"
#include "system/Metallurgy/MetallurgyArgs.h"
#include "system/Metallurgy/MetallurgyScene.h"
#include "util/tavu/TriggerMgr.h"

namespace layer {

void MetSuccessDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    ChainDialog::DeclareOutlets(b);
    b.Node("rt_three", rt_three);
    b.Node("rt_four", rt_four);
    b.Node("rt_five", rt_five);
    b.Node("rt_fx", rt_fx);
}

void MetSuccessDialog::OnShowView(const ViewArgs& args) {
    if (const MetSuccessArgs* a = args.As<MetSuccessArgs>()) Products = a->products;
    // Rebuilt on each show. A missing group still adds an empty list, so that index 0, 1 and 2
    // stay the groups for 3, 4 and 5 products.
    spots.clear();
    for (const Tavu::Ref<Tavu::Transform>* group : {&rt_three, &rt_four, &rt_five}) {
        std::vector<Tavu::Ref<Tavu::Transform>> in;
        if (*group)
            for (int i = 0; i < (*group)->childCount(); ++i) in.push_back((*group)->GetChild(i)->gameObject()->TransformRef());
        spots.push_back(std::move(in));
    }
    // Without an anchor the nodes keep the positions they have.
    if (std::optional<Tavu::Vector3> at = alchemyresult::CauldronAnchor())
        for (const Tavu::Ref<Tavu::Transform>* node : {&rt_three, &rt_four, &rt_five, &rt_fx})
            if (*node) (*node)->anchoredPosition = {at->x, at->y};
}

void MetSuccessDialog::OnPreOpen() {
    // Switched on before the product count is checked, so the effect shows even when no group
    // fits; OnAftClose switches it off in either case.
    if (MetallurgyScene* scene = MetallurgyScene::Live()) scene->ShowHideSucessFx(true);
    const std::size_t count = Products.size();
    if (count < 3 || count > 5) {
        LogError("MetSuccessDialog.OnPreOpen: no product group for", static_cast<std::int64_t>(count), "products");
        return;
    }
    // Four products give index 1, the group of four. The count is unsigned, so the check above
    // also keeps fewer than 3 from wrapping to a huge index.
    const std::size_t which = count - 3;
    Tavu::Transform* group = which == 0 ? rt_three.get() : which == 1 ? rt_four.get() : rt_five.get();
    const std::vector<Tavu::Ref<Tavu::Transform>>& landing = spots.at(which);
    if (landing.size() < count)
        LogError("MetSuccessDialog.OnPreOpen: the group for", static_cast<std::int64_t>(count), "products has",
                 static_cast<std::int64_t>(landing.size()), "spots; only those are filled");
    for (std::size_t i = 0; i < std::min(count, landing.size()); ++i) {
        ProductItem* item = ProductItem::Create(group, Products[i]);
        // A product that cannot be created or has no spot is skipped, and the others still jump.
        if (!item || !item->transform || !landing[i]) continue;
        Tavu::DOJump(item->transform.get(), landing[i]->position(), kJumpPower, kJumps, kJumpSeconds);
    }
    Veltara::SoundManager::Instance().PlayAudioEffect(std::string(kSound), 1, false, true);
}

void MetSuccessDialog::OnAftClose() {
    if (MetallurgyScene* scene = MetallurgyScene::Live()) scene->ShowHideSucessFx(false);
    alchemyresult::ShowWindow("MetSuccessDialog.OnAftClose");
    TriggerMgr::Trigger(Enum::TriggerMgr::RefreshMetallurgyScene);
}

LAYER_REGISTER_CLASS(MetSuccessDialog);

LAYER_MODULE("system/Metallurgy/Dialog/MetSuccessDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
