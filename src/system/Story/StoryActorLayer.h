// The two character sites of a story, left (site 1) and right (site 2). A
// site holds two slots that cross-fade one character into the next; a
// listening site is dimmed and plays its tween forward, the speaking one
// plays it back and comes to the front.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/Tavu/Tween.h"
#include "host/Tavu/UI/CanvasGroup.h"
#include "prepare_require/class.h"

namespace layer {

class StoryActor;

class StoryActorSite : public Object {
    LAYER_CLASS(StoryActorSite)
public:
    static constexpr double kFadeIn = 0.5;
    static constexpr double kFadeOut = 0.2;

    Tavu::Ref<Tavu::UI::CanvasGroup> canvas1, canvas2;
    Tavu::Ref<Tavu::Transform> node1, node2;
    std::vector<Tavu::Ref<Tavu::UI::CanvasGroup>> Canvases;
    std::vector<Tavu::Ref<Tavu::Transform>> Nodes;
    double Site = 1;  // horizontal scale factor (layout value)
    int Count = 0;    // the slot (0-based) that takes the next character
    std::optional<std::int32_t> Role;
    // Per slot: the character's object and its bound character.
    Tavu::Ref<Tavu::GameObject> Actors[2];

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    // An absent role changes nothing; a new one cross-fades to its character
    // (none when the NPC has no row); the front character plays the look.
    void Play(std::optional<std::int32_t> role, const std::string& look);
    void Dim(bool dim);
    // The character in a slot (0-based), while it exists.
    [[nodiscard]] StoryActor* ActorAt(int slot) const;
    [[nodiscard]] int FrontSlot() const { return (Count + 1) % 2; }

private:
    void Fade(int slot, double alpha, double seconds, bool clearBackOnEnd);
    void DestroyActor(int slot);
    Tavu::Tween::Ptr fades_[2];
};

class StoryActorLayer : public Object {
    LAYER_CLASS(StoryActorLayer)
public:
    Tavu::Ref<Tavu::TweenAnimation> tween_left, tween_right;
    Tavu::Ref<Tavu::Transform> node_left, node_right;
    StoryActorSite* site_left = nullptr;
    StoryActorSite* site_right = nullptr;
    std::vector<Tavu::Ref<Tavu::TweenAnimation>> Tweens;
    std::vector<Tavu::Ref<Tavu::Transform>> Nodes;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    // Nothing when a list is absent; one entry of positions per site, the
    // first two only.
    void Play(const std::vector<std::int32_t>* roles, const std::vector<std::string>* looks,
              const std::vector<std::int32_t>* positions);
    [[nodiscard]] StoryActorSite* SiteAt(int index0) const;

private:
    Tavu::BoundRef<StoryActorSite> sites_[2];
};

}  // namespace layer
