/*
 * Puts one draw result on screen as a card and plays it in timed stages. Create makes the card,
 * and ShowGoodsOrElf picks the item or fairy half, fills it and starts the first clip;
 * ScheduleUtil then calls FirstStageOver when that clip's length has passed. An item ends there,
 * while a fairy plays a second clip and ends in SecondStageOver. The halves only fill and show
 * their own widgets; the card keeps the stage order, the new mark's value and aniOver, which the
 * draw window reads before it lets a fairy card go.
 */
#include "system/Draw/DrawCallShowItem.h"

#include "cfg_msg/fairy.pb.h"
#include "cfg_msg/item.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ComWidget/ElfStarShowWidget.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {

constexpr std::string_view kGoodsSound = "sounds/sfx_ui_se_topop_show01.wav";
constexpr std::string_view kElfSound = "sounds/sfx_ui_se_gacha_open_sr.wav";
constexpr std::string_view kLightPath = "sprite/chouka/light/light_";
constexpr std::string_view kCartoonPath = "sprite/common/elf/cartoon/";

// The overload for objects; the template below takes components and goes through their gameObject.
// An unbound reference is skipped, so a prefab may lack a widget.
void SetShown(const Tavu::Ref<Tavu::GameObject>& g, bool shown) {
    if (g) g->SetActive(shown);
}
template <typename C>
void SetShown(const Tavu::Ref<C>& element, bool shown) {
    if (element) element->gameObject()->SetActive(shown);
}

// The children of a group in order, each hidden.
std::vector<Tavu::Ref<Tavu::GameObject>> HiddenChildren(const Tavu::Ref<Tavu::Transform>& group) {
    std::vector<Tavu::Ref<Tavu::GameObject>> out;
    if (!group) return out;
    // The list keeps child order, which EffectShow relies on to find a rarity by its index.
    for (int i = 0; i < group->childCount(); ++i) {
        Tavu::GameObject* child = group->GetChild(i)->gameObject();
        child->SetActive(false);
        out.push_back(child->SelfRef());
    }
    return out;
}

void PlaySound(std::string_view path) {
    Veltara::SoundManager::Instance().PlayAudioEffect(std::string(path), 1, false, true);
}

}  // namespace

// ---------------------------------------------------------------------------
// DrawCallShowItem

DrawCallShowItem* DrawCallShowItem::Create(Tavu::Transform* parent, const Tavu::Vector3& position) {
    Tavu::GameObject* g = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(kPrefabPath, parent);
    if (!g) {
        LogError("DrawCallShowItem.Create: no card prefab", std::string(kPrefabPath));
        return nullptr;
    }
    g->transform()->SetPosition(position);
    return Tavu::BoundOn<DrawCallShowItem>(g);
}

void DrawCallShowItem::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("goodsEnvoy", goodsEnvoy);
    b.Node("elfEnvoy", elfEnvoy);
    b.Element("ani", ani);
    b.Value("itemShow", itemShow);
    b.Value("jinglingShow", jinglingShow);
}

// A dismissed card leaves nothing to run later.
void DrawCallShowItem::OnDestroy() {
    if (ScheduleUtil* schedule = ScheduleUtil::Default()) schedule->RemoveScheduleByTargetDelay(this);
}

void DrawCallShowItem::ShowGoodsOrElf(bool goods, const ItemIdNumStruct& result, bool fresh) {
    // Looked up at each showing; either may be null, and the steps below then skip that half but
    // still run the clip and the timers.
    goodsShowerObj = Tavu::BoundOn<GoodsShower>(goodsEnvoy.get());
    elfShowerObj = Tavu::BoundOn<ElfShower>(elfEnvoy.get());
    showGoods = goods;
    isNew = fresh;
    // Cleared before anything plays, so a fairy card cannot be dismissed on the mark of an earlier
    // showing.
    aniOver = false;
    if (goodsShowerObj) SetShown(goodsShowerObj->goodsTran, showGoods);
    if (elfShowerObj) SetShown(elfShowerObj->elfTran, !showGoods);
    if (showGoods) {
        if (goodsShowerObj) goodsShowerObj->GoodsShow(result);
        PlaySound(kGoodsSound);
    } else {
        if (elfShowerObj) elfShowerObj->ElfShow(result);
        PlaySound(kElfSound);
    }
    double length = 0;
    if (ani) {
        Tavu::QZ::PlayAnimation(ani.get(), itemShow, 0);
        length = Tavu::QZ::GetAniClipLength(ani.get(), itemShow);
    }
    if (ScheduleUtil* schedule = ScheduleUtil::Default()) {
        // A card shown again drops its old timers first; otherwise a stage of the earlier result
        // would run in the middle of this one. With no animator the length is 0 and the stage
        // follows with no added delay.
        schedule->RemoveScheduleByTargetDelay(this);
        schedule->AddScheduleOnce(ScheduleUtil::Callback::Bind<&DrawCallShowItem::FirstStageOver>(this), length);
    }
}

void DrawCallShowItem::FirstStageOver() {
    if (showGoods) {
        // The new mark waits for the clip's end, and an item is finished here.
        if (goodsShowerObj) goodsShowerObj->NewFlagShowHide(isNew);
        aniOver = true;
        return;
    }
    double length = 0;
    if (ani) {
        Tavu::QZ::PlayAnimation(ani.get(), jinglingShow, 0);
        length = Tavu::QZ::GetAniClipLength(ani.get(), jinglingShow);
    }
    if (ScheduleUtil* schedule = ScheduleUtil::Default())
        schedule->AddScheduleOnce(ScheduleUtil::Callback::Bind<&DrawCallShowItem::SecondStageOver>(this), length);
}

void DrawCallShowItem::SecondStageOver() {
    // The name and stars were filled by ElfShow while hidden, so they only need showing now.
    if (elfShowerObj) {
        elfShowerObj->ShowElfWidgets(true);
        elfShowerObj->NewFlagShowHide(isNew);
        elfShowerObj->EffectShow();
    }
    // Set even for a fairy the table does not know, so the reveal can go on.
    aniOver = true;
}

// ---------------------------------------------------------------------------
// GoodsShower

void DrawCallShowItem::GoodsShower::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("goodsTran", goodsTran);
    b.Element("goodsTran/icon", icon);
    b.Element("goodsTran/numText", numText);
    b.Node("goodsTran/newFlag", newFlag);
    b.Element("goodsTran/frame", frame);
}

// The new mark starts hidden; the card turns it on only after its clips.
void DrawCallShowItem::GoodsShower::Awake() { NewFlagShowHide(false); }

void DrawCallShowItem::GoodsShower::GoodsShow(const ItemIdNumStruct& result) {
    if (const cfg_gen::item_row* row = _cfg.get_item(result.itemId)) set_image_add_png(icon.get(), row->icon());
    if (numText) {
        // A count shows only above 1: one piece turns the text off, five shows "5".
        numText->enabled = result.num > 1;
        if (result.num > 1) set_text(numText.get(), std::to_string(result.num));
    }
    if (std::optional<std::string> path = VeltaraTool::FramePath(result.itemId)) set_image_add_png(frame.get(), *path);
}

void DrawCallShowItem::GoodsShower::NewFlagShowHide(bool show) { SetShown(newFlag, show); }

// ---------------------------------------------------------------------------
// ElfShower

void DrawCallShowItem::ElfShower::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("elfTran", elfTran);
    b.Element("elfTran/elfIcon", elfIcon);
    b.Element("elfTran/name", name);
    b.Node("elfTran/star", star);
    b.Element("elfTran/bg", bg);
    b.Node("elfTran/newFlag", newFlag);
    b.Node("elfTran/effectGroup", effectGroup);
    b.Element("elfTran/elfPassIcon", elfPassIcon);
}

void DrawCallShowItem::ElfShower::Awake() {
    effectArr = HiddenChildren(effectGroup);
    // The star group is shown while its widget is bound, and ShowElfWidgets hides it again along
    // with the name. Both stay hidden until SecondStageOver.
    SetShown(star, true);
    starWidgetObj = Tavu::BoundOn<ElfStarShowWidget>(star.get());
    ShowElfWidgets(false);
    NewFlagShowHide(false);
}

void DrawCallShowItem::ElfShower::ElfShow(const ItemIdNumStruct& result) {
    // Assigned before the test, so an unknown id also clears the row of an earlier result and
    // EffectShow then does nothing.
    elfCfg = _cfg.get_fairy(result.itemId, false);
    if (!elfCfg) {
        LogError("elfCfg is not find. id: " + std::to_string(result.itemId));
        return;
    }
    set_image_add_png(elfIcon.get(), elfCfg->body_pic());
    set_text(name.get(), elfCfg->name());
    if (starWidgetObj) starWidgetObj->ElfStarShow(elfCfg->rarity());
    // Rarity 3 gives "sprite/chouka/light/light_3.png". The native size is taken from the sprite
    // in place, so that call has to follow SetImage.
    const std::string light = std::string(kLightPath) + std::to_string(elfCfg->rarity()) + ".png";
    Tavu::QZ::SetImage(bg.get(), light);
    Tavu::QZ::SetNativeSize(bg.get());
    Tavu::QZ::SetImage(elfPassIcon.get(), std::string(kCartoonPath) + std::to_string(elfCfg->id()) + ".png");
}

void DrawCallShowItem::ElfShower::ShowElfWidgets(bool show) {
    SetShown(name, show);
    SetShown(star, show);
}

void DrawCallShowItem::ElfShower::NewFlagShowHide(bool show) { SetShown(newFlag, show); }

void DrawCallShowItem::ElfShower::EffectShow() {
    if (!elfCfg) return;
    const std::int64_t rarity = elfCfg->rarity();
    // Rarity counts from 1 and the list from 0: with four effects, rarity 4 uses index 3, while 0
    // and 5 are logged and show nothing.
    if (rarity < 1 || rarity > static_cast<std::int64_t>(effectArr.size())) {
        LogError("DrawCallShowItem.ElfShower.EffectShow: no effect for rarity", rarity, "of fairy", elfCfg->id());
        return;
    }
    SetShown(effectArr[static_cast<std::size_t>(rarity - 1)], true);
}

LAYER_REGISTER_CLASS(DrawCallShowItem);
LAYER_REGISTER_CLASS(DrawCallShowItem::GoodsShower);
LAYER_REGISTER_CLASS(DrawCallShowItem::ElfShower);

LAYER_MODULE("system/Draw/DrawCallShowItem", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
