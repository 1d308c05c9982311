// The chest of one draw activity: its animator and the effects shown under a
// revealed result (one for items, one per fairy rarity).
#pragma once

#include <cstdint>
#include <vector>

#include "host/Tavu/Animator.h"
#include "host/Tavu/GameObject.h"
#include "prepare_require/class.h"

namespace layer {

class DrawBox : public Object {
    LAYER_CLASS(DrawBox)
public:
    static constexpr std::string_view kPrefabPath = "prefabs/ui/randomdraw/item/box_";

    Tavu::Ref<Tavu::Animator> ani_box;
    Tavu::Ref<Tavu::GameObject> tran_goodsEffect;
    Tavu::Ref<Tavu::Transform> tran_elfEffect;
    // Child 1 is the effect of rarity 1, and so on.
    std::vector<Tavu::Ref<Tavu::GameObject>> ElfEffectArr;

    // The chest of the activity under parent at that local position; null
    // (with an error record) when the activity has no chest prefab.
    static DrawBox* Create(Tavu::Transform* parent, const Tavu::Vector3& localPos, std::int32_t activityId);

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;

    // Each plays its clip and gives its length in seconds.
    double PlayBoxOpenAni();
    double PlayBoxShakeAni();
    double AniReset();
    double ComeInAni(bool isLeft);
    double ComeOutAni(bool isLeft);

private:
    double Play(std::string_view clip, double from, double speed);
};

}  // namespace layer
