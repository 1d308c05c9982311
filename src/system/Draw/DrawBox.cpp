/*
 * Makes the chest of an activity from its prefab, hides its effects and plays its clips. Create
 * places the object and hands back the component; Awake fills ElfEffectArr, from which the draw
 * window picks an effect by rarity. The animation methods go through Play, and the length they
 * return lets the caller time what follows, such as removing a chest that has left.
 */
#include "system/Draw/DrawBox.h"

#include "host/Tavu/Binders.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"

namespace layer {

namespace {
constexpr std::string_view kOpen = "baoxiangdonghua1";
constexpr std::string_view kShake = "baoxiangdonghua2";
constexpr std::string_view kEmpty = "empty";
std::string_view SideClip(bool isLeft) { return isLeft ? "box1_1" : "box1_2"; }
}  // namespace

DrawBox* DrawBox::Create(Tavu::Transform* parent, const Tavu::Vector3& localPos, std::int32_t activityId) {
    const std::string path = std::string(kPrefabPath) + std::to_string(activityId);
    Tavu::GameObject* g = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(path, parent);
    if (!g) {
        LogError("DrawBox.Create: no chest prefab", path);
        return nullptr;
    }
    g->transform()->localPosition = localPos;
    return Tavu::BoundOn<DrawBox>(g);
}

void DrawBox::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("ani_box", ani_box);
    b.Node("tran_goodsEffect", tran_goodsEffect);
    b.Node("tran_elfEffect", tran_elfEffect);
}

void DrawBox::Awake() {
    if (tran_goodsEffect) tran_goodsEffect->SetActive(false);
    ElfEffectArr.clear();
    if (!tran_elfEffect) return;
    // Child order sets the index: rarity 1 is at 0, so moving children in the prefab changes which
    // effect a rarity gets.
    for (int i = 0; i < tran_elfEffect->childCount(); ++i) {
        Tavu::GameObject* effect = tran_elfEffect->GetChild(i)->gameObject();
        effect->SetActive(false);
        ElfEffectArr.push_back(effect->SelfRef());
    }
}

// from is a fraction of the clip, 0 its start and 1 its end, and a negative speed runs it
// backwards. The length is the clip's own, which matches the playing time since the callers pass 1
// or -1. Without an animator it is 0, so a step timed by it gets no delay.
double DrawBox::Play(std::string_view clip, double from, double speed) {
    Tavu::Animator* animator = ani_box.get();
    if (!animator) return 0;
    animator->SetFloat(Tavu::Animator::kSpeedParameter, speed);
    animator->Play(clip, 0, from);
    return Tavu::QZ::GetAniClipLength(animator, clip);
}

double DrawBox::PlayBoxOpenAni() { return Play(kOpen, 0, 1); }
double DrawBox::PlayBoxShakeAni() { return Play(kShake, 0, 1); }
double DrawBox::AniReset() { return Play(kEmpty, 0, 1); }
// From the clip's end at -1, so the chest leaves the way it came in reverse.
double DrawBox::ComeInAni(bool isLeft) { return Play(SideClip(isLeft), 1, -1); }
double DrawBox::ComeOutAni(bool isLeft) { return Play(SideClip(isLeft), 0, 1); }

LAYER_REGISTER_CLASS(DrawBox);

LAYER_MODULE("system/Draw/DrawBox", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
