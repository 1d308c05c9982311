/*
 * Spreads a building's icons over a half circle and, for the camp, adds a countdown to the shop's
 * opening. Awake collects the icon slots and subscribes to task and level changes, and Refresh
 * builds the icon list from the building's row and hands one entry to each slot. BuildingCamp
 * extends the same steps: its Refresh chooses the moment to count towards and RefreshTime turns
 * that into text or hides it. Subscriptions and the scheduled tick hold this object, so OnDestroy
 * takes back what Awake registered.
 */
#include "system/Town/BuildingItem.h"

#include <charconv>
#include <cmath>
#include <numbers>

#include "cfg_msg/building.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/QZ.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/Data/GameData.h"
#include "system/Town/EventItem.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/enum/ProtoEnums.h"
#include "util/tavu/qz_time.h"

namespace layer {

namespace {

using Trigger = Enum::TriggerMgr;

// Accepts a whole decimal number only: "12" gives 12, while "12a", " 12", an empty text and a
// value beyond 32 bits give none.
std::optional<std::int32_t> ParseId(std::string_view text) {
    std::int32_t id = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, id);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return id;
}

}  // namespace

void BuildingItem::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("group_members", group_members);
    b.Value("ID", IDText);
    b.Value("Radius", Radius);
}

void BuildingItem::Awake() {
    TriggerMgr::AddTrigger(Trigger::OnTaskChange, TriggerMgr::Callback::Bind<&BuildingItem::OnChange>(this));
    TriggerMgr::AddTrigger(Trigger::CharacterLevelChange, TriggerMgr::Callback::Bind<&BuildingItem::OnChange>(this));
    ID = ParseId(IDText);
    if (!ID) LogError("BuildingItem.Awake: the building ID is no number:", IDText);
    // Slots keep the order of the group's children, which is also the order in which the icons are
    // handed out.
    members.clear();
    if (Tavu::Transform* group = group_members.get()) {
        for (int i = 0; i < group->childCount(); ++i) {
            Tavu::GameObject* slot = group->GetChild(i)->gameObject();
            // Slots without an EventItem are left out here, so they neither count as room for an
            // icon nor leave a gap in the arc.
            if (!Tavu::BoundOn<EventItem>(slot)) {
                LogError("BuildingItem.Awake: icon slot without an EventItem:", slot->name());
                continue;
            }
            members.push_back(slot->SelfRef());
        }
    }
}

void BuildingItem::Start() {
    Veltara::SoundManager::Instance().PlayAudioEffect("sounds/biu.mp3");
    Refresh();
}

void BuildingItem::OnDestroy() {
    // Removal names the same trigger, method and object as the registration in Awake; the two
    // lists must be kept in step.
    TriggerMgr::RemoveTrigger(Trigger::OnTaskChange, TriggerMgr::Callback::Bind<&BuildingItem::OnChange>(this));
    TriggerMgr::RemoveTrigger(Trigger::CharacterLevelChange, TriggerMgr::Callback::Bind<&BuildingItem::OnChange>(this));
}

void BuildingItem::Refresh() {
    const cfg_gen::building_row* row = ID ? _cfg.get_building(*ID) : nullptr;
    // Without a valid ID or a table row the slots stay as they are.
    if (!row) return;
    // What the half circle shows, in order: NPCs above 0, then unlocked functions.
    std::vector<std::pair<std::int32_t, std::int32_t>> icons;
    for (std::int32_t npc : row->npc())
        if (npc > 0) icons.emplace_back(Enum::EventItem::npc, npc);
    for (std::int32_t func : row->func())
        if (VeltaraTool::IsFuncUnlock(func).unlocked) icons.emplace_back(Enum::EventItem::func, func);
    if (icons.size() > members.size()) {
        LogError("BuildingItem.Refresh: building", *ID, "has", icons.size(), "icons for", members.size(),
                 "slots; the rest are not shown");
        // The list is cut from the end, so functions go before NPCs. With 5 slots, 4 NPCs and 3
        // functions, the last two functions are dropped.
        icons.resize(members.size());
    }

    // One more gap than icons keeps both ends of the half circle free and the divisor above 0.
    // Three icons give steps of 45 degrees and stand at 45, 90 and 135.
    const double step = std::numbers::pi / static_cast<double>(icons.size() + 1);
    for (std::size_t i = 0; i < members.size(); ++i) {
        Tavu::GameObject* slot = members[i].get();
        if (!slot) continue;
        if (i >= icons.size()) {
            // Slots left over from a longer list are hidden, all of them when there are no icons.
            slot->SetActive(false);
            continue;
        }
        const double angle = static_cast<double>(i + 1) * step;
        // The negated cosine runs the arc from left to right. With Radius 100 and three icons the
        // places are about (-71, 71), (0, 100) and (71, 71).
        slot->transform()->anchoredPosition = {-Radius * std::cos(angle), Radius * std::sin(angle)};
        slot->SetActive(true);
        if (EventItem* item = Tavu::BoundOn<EventItem>(slot)) item->Refresh(icons[i].first, icons[i].second);
    }
}

// --- BuildingCamp ----------------------------------------------------------

void BuildingCamp::DeclareOutlets(Tavu::OutletBinder& b) {
    BuildingItem::DeclareOutlets(b);
    b.Element("text_next_time", text_next_time);
}

void BuildingCamp::Awake() {
    BuildingItem::Awake();
    if (ScheduleUtil* schedule = ScheduleUtil::Default())
        schedule->AddSchedule(ScheduleUtil::Callback::Bind<&BuildingCamp::OnTick>(this), 1);
}

void BuildingCamp::OnDestroy() {
    BuildingItem::OnDestroy();
    // The scheduler is looked up again and may be absent by now, in which case there is nothing to
    // remove.
    if (ScheduleUtil* schedule = ScheduleUtil::Default())
        schedule->RemoveScheduleDelay(ScheduleUtil::Callback::Bind<&BuildingCamp::OnTick>(this));
}

void BuildingCamp::Refresh() {
    BuildingItem::Refresh();
    // Cleared first, so that a missing shop, a missing setting or a shop now open leaves no
    // countdown behind.
    OpenTime.reset();
    const ShopInfo* shop = nullptr;
    if (PlayerData* player = GameData::Player.get()) {
        auto it = player->Shops.find(Enum::ShopType::StMysteryShop);
        if (it != player->Shops.end()) shop = it->second.get();
    }
    const std::optional<double> hours =
        GameData::GameDefine ? GameData::GameDefine->Number("mysteriousRemainTime") : std::nullopt;
    if (!shop) {
        LogError("BuildingCamp.Refresh: the player holds no mystery shop");
    } else if (!hours) {
        LogError("BuildingCamp.Refresh: GameDefine.mysteriousRemainTime is not a number");
    } else {
        const double open = *hours * 3600;
        const std::int64_t now = TimeUtil::GetServerSecond();
        // Before opening, the countdown runs to OpenTime; after the open period it runs to
        // NextTime; in between there is none. With 2 hours and an opening at 1000, time 500 counts
        // to 1000, time 5000 shows nothing, and from 8200 on the target is NextTime.
        if (shop->OpenTime > now)
            OpenTime = shop->OpenTime;
        else if (static_cast<double>(now) >= static_cast<double>(shop->OpenTime) + open)
            OpenTime = shop->NextTime;
    }
    RefreshTime();
}

void BuildingCamp::RefreshTime() {
    Tavu::UI::UIText* text = text_next_time.get();
    std::optional<std::int64_t> left;
    if (OpenTime) {
        left = TimeUtil::SecondsUntil(*OpenTime, "BuildingCamp.RefreshTime");
        // A target that has been reached is forgotten, so later calls keep the text hidden until
        // Refresh picks a new one. This comes before the check for the text element, so the target
        // expires even without one.
        if (*left <= 0) {
            OpenTime.reset();
            left.reset();
        }
    }
    if (!text) return;
    text->gameObject()->SetActive(left.has_value());
    if (left) Tavu::QZ::SetText(text, qz::FormatSecondsTo24HourClock(*left) + std::string(kOpenSuffix));
}

LAYER_REGISTER_CLASS(BuildingItem);
LAYER_REGISTER_CLASS(BuildingCamp);

LAYER_MODULE("system/Town/Building/BuildingItem", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
