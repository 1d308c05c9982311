/*
 * Shows up to two story characters, one per site, and cross-fades a site when its role changes.
 * The layer hands each site its role and look, then dims or raises it by its position value.
 * Inside a site, Count names the back slot: Play fills it, flips Count, and fades the other slot
 * out. Awake has to run first on both classes, since Play returns at once while their lists are
 * empty.
 */
#include "system/Story/StoryActorLayer.h"

#include <algorithm>

#include "cfg_msg/npc.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "system/Story/StoryActor.h"

namespace layer {

// --- one site -----------------------------------------------------------------
void StoryActorSite::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("slot1", canvas1);
    b.Element("slot2", canvas2);
    b.Node("slot1", node1);
    b.Node("slot2", node2);
    b.Value("Site", Site);
}

void StoryActorSite::Awake() {
    Canvases = {canvas1, canvas2};
    Nodes = {node1, node2};
    for (auto& c : Canvases)
        if (c) c->alpha = 0;
    Count = 0;
    Role.reset();
    Actors[0] = Actors[1] = {};
}

StoryActor* StoryActorSite::ActorAt(int slot) const {
    return Tavu::BoundOn<StoryActor>(Actors[slot].get());
}

void StoryActorSite::DestroyActor(int slot) {
    Tavu::QZ::Destroy(Actors[slot]);
    Actors[slot] = {};
}

void StoryActorSite::Play(std::optional<std::int32_t> role, const std::string& look) {
    if (!role || Canvases.size() != 2) return;
    // Role starts empty, so the first role given counts as a change. Repeating the same role skips
    // the fade and only plays the look.
    if (role != Role) {
        Role = role;
        const cfg_gen::npc_row* row = _cfg.get_npc(*role, false);
        if (Tavu::Transform* node = Nodes[static_cast<std::size_t>(Count)].get()) node->SetAsLastSibling();
        // When roles change faster than the fade-out, this slot can still hold an earlier
        // character, so it is emptied before being filled.
        DestroyActor(Count);
        if (row) {
            if (Tavu::Transform* node = Nodes[static_cast<std::size_t>(Count)].get()) {
                // Only x is scaled, so a negative product mirrors the character: Site -1 with a
                // draw_site of 1.2 gives -1.2.
                node->localScale = {Site * row->draw_site(), 1, 1};
                if (Tavu::GameObject* made = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(row->path(), node))
                    Actors[Count] = made->SelfRef();
            }
            Fade(Count, 1, kFadeIn, false);
        }
        // From Count 0, the first role fills slot 0 and Count becomes 1, so FrontSlot gives (1 +
        // 1) % 2 = 0. The second role fills slot 1, Count returns to 0, and slot 0 fades out.
        Count = (Count + 1) % 2;
        Fade(Count, 0, kFadeOut, true);
    }
    if (StoryActor* actor = ActorAt(FrontSlot())) actor->Play(look);
}

void StoryActorSite::Fade(int slot, double alpha, double seconds, bool clearBackOnEnd) {
    auto& running = fades_[slot];
    // Each slot keeps one tween; the old one is stopped so that two never drive the same alpha.
    if (running) running->Kill();
    running = nullptr;
    Tavu::UI::CanvasGroup* canvas = Canvases[static_cast<std::size_t>(slot)].get();
    if (!canvas) return;
    running = Tavu::DOFade(canvas, alpha, seconds);
    // The tween dies with the canvas, and the canvas with this site: the
    // completion never runs on a site that has gone.
    if (clearBackOnEnd) running->OnComplete([this] { DestroyActor(Count); });
}

void StoryActorSite::Dim(bool dim) {
    // Both slots are tinted because the outgoing character may still be visible during its fade.
    for (int slot = 0; slot < 2; ++slot)
        if (StoryActor* actor = ActorAt(slot)) actor->Dim(dim);
}

// --- both sites ---------------------------------------------------------------
void StoryActorLayer::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("tween_left", tween_left);
    b.Element("tween_right", tween_right);
    b.Node("node_left", node_left);
    b.Node("node_right", node_right);
    b.Script("node_left", site_left);
    b.Script("node_right", site_right);
}

void StoryActorLayer::Awake() {
    Tweens = {tween_left, tween_right};
    Nodes = {node_left, node_right};
    sites_[0] = Tavu::BoundRef<StoryActorSite>(site_left);
    sites_[1] = Tavu::BoundRef<StoryActorSite>(site_right);
}

StoryActorSite* StoryActorLayer::SiteAt(int index0) const {
    return index0 >= 0 && index0 < 2 ? sites_[index0].get() : nullptr;
}

void StoryActorLayer::Play(const std::vector<std::int32_t>* roles, const std::vector<std::string>* looks,
                           const std::vector<std::int32_t>* positions) {
    if (!roles || !looks || !positions || Tweens.size() != 2) return;
    // With positions {1, 0}, the left site is undimmed and comes to the front while the right one
    // is dimmed.
    const std::size_t sites = std::min<std::size_t>(positions->size(), 2);
    for (std::size_t i = 0; i < sites; ++i) {
        StoryActorSite* site = SiteAt(static_cast<int>(i));
        if (!site) continue;
        // A site without a role entry keeps its character but is still dimmed or raised below. A
        // missing look becomes an empty string, which StoryActor plays as "normal".
        const std::optional<std::int32_t> role = i < roles->size() ? std::optional((*roles)[i]) : std::nullopt;
        site->Play(role, i < looks->size() ? (*looks)[i] : std::string());
        const bool dim = (*positions)[i] == 0;
        // Comes after the site's Play, so a character created there gets the tint too.
        site->Dim(dim);
        if (Tavu::TweenAnimation* tween = Tweens[i].get()) {
            if (dim) tween->PlayForward();
            else tween->PlayBackwards();
        }
        if (!dim)
            if (Tavu::Transform* node = Nodes[i].get()) node->SetAsLastSibling();
    }
}

LAYER_REGISTER_CLASS(StoryActorSite);
LAYER_REGISTER_CLASS(StoryActorLayer);

}  // namespace layer
