// The result card of the lucky draw, shown at the chest for one result: an
// item card ends after its appearance clip, a fairy card after a second clip
// that brings its name, stars and rarity effect. aniOver marks the end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/Tavu/Animator.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/class.h"
#include "system/ClientDataStruct/ItemIdNumStruct.h"

namespace cfg_gen {
class fairy_row;
}

namespace layer {

class ElfStarShowWidget;

class DrawCallShowItem : public Object {
    LAYER_CLASS(DrawCallShowItem)
public:
    static constexpr std::string_view kPrefabPath = "prefabs/ui/randomdraw/item/elf_draw";

    class GoodsShower;
    class ElfShower;

    Tavu::Ref<Tavu::GameObject> goodsEnvoy, elfEnvoy;
    Tavu::Ref<Tavu::Animator> ani;
    std::string itemShow = "itemShow";
    std::string jinglingShow = "jinglingShow";

    GoodsShower* goodsShowerObj = nullptr;
    ElfShower* elfShowerObj = nullptr;
    bool showGoods = true;
    bool isNew = false;
    bool aniOver = false;

    // A card under parent, placed at that position on screen; null (with an
    // error record) when the prefab cannot be made.
    static DrawCallShowItem* Create(Tavu::Transform* parent, const Tavu::Vector3& position);

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnDestroy() override;

    void ShowGoodsOrElf(bool showGoods, const ItemIdNumStruct& result, bool isNew);

private:
    void FirstStageOver();
    void SecondStageOver();
};

class DrawCallShowItem::GoodsShower : public Object {
    LAYER_CLASS_NAMED(GoodsShower, "DrawCallShowItem.GoodsShower")
public:
    Tavu::Ref<Tavu::GameObject> goodsTran, newFlag;
    Tavu::Ref<Tavu::UI::UIImage> icon, frame;
    Tavu::Ref<Tavu::UI::UIText> numText;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void GoodsShow(const ItemIdNumStruct& result);
    void NewFlagShowHide(bool show);
};

class DrawCallShowItem::ElfShower : public Object {
    LAYER_CLASS_NAMED(ElfShower, "DrawCallShowItem.ElfShower")
public:
    Tavu::Ref<Tavu::GameObject> elfTran, newFlag, star;
    Tavu::Ref<Tavu::UI::UIImage> elfIcon, bg, elfPassIcon;
    Tavu::Ref<Tavu::UI::UIText> name;
    Tavu::Ref<Tavu::Transform> effectGroup;
    std::vector<Tavu::Ref<Tavu::GameObject>> effectArr;
    ElfStarShowWidget* starWidgetObj = nullptr;
    const cfg_gen::fairy_row* elfCfg = nullptr;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void ElfShow(const ItemIdNumStruct& result);
    void ShowElfWidgets(bool show);
    void NewFlagShowHide(bool show);
    void EffectShow();
};

}  // namespace layer
