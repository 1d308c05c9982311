// The player-state tests: the layer booted on the sample data with a fresh
// player state, server records written as protobuf text, the events the
// player state fires in order, and tables replaced by fixture rows.
#pragma once

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "cfg_msg/achievement.pb.h"
#include "cfg_msg/area.pb.h"
#include "cfg_msg/book.pb.h"
#include "cfg_msg/entrust.pb.h"
#include "cfg_msg/exp.pb.h"
#include "cfg_msg/fairy.pb.h"
#include "cfg_msg/formula.pb.h"
#include "cfg_msg/item.pb.h"
#include "cfg_msg/mail.pb.h"
#include "cfg_msg/plant.pb.h"
#include "cfg_msg/plant_place.pb.h"
#include "cfg_msg/pot.pb.h"
#include "cfg_msg/shop_goods.pb.h"
#include "cfg_msg/store.pb.h"
#include "cfg_msg/task.pb.h"
#include "client_common/player.pb.h"
#include "client_common/player_change.pb.h"
#include "config_tables/cfg.h"
#include "support/LayerFixture.h"
#include "system/Data/GameData.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/TriggerMgr.h"

namespace layer::playertest {

// A message from protobuf text; the test fails on text that does not parse.
template <typename M>
M Parse(const std::string& text) {
    M m;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &m)) << text;
    return m;
}

// Replaces a table's rows with fixture rows (text-id columns are taken as texts).
template <typename Table, typename List>
void ReplaceTable(Table& table, const List& list) {
    ASSERT_TRUE(table.LoadBytes(list.SerializeAsString(), "fixture"));
}

// Every event of the player state, in firing order, with its arguments.
class EventLog {
public:
    struct Event {
        Enum::TriggerMgr id;
        Values args;
        friend bool operator==(const Event&, const Event&) = default;
    };

    EventLog() { ListenAll(std::make_index_sequence<std::size(kIds)>{}); }
    ~EventLog() { TriggerMgr::RemoveTriggerByTarget(this); }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // The ids alone.
    [[nodiscard]] std::vector<Enum::TriggerMgr> Ids() const {
        std::vector<Enum::TriggerMgr> out;
        for (const Event& e : events) out.push_back(e.id);
        return out;
    }
    [[nodiscard]] int Count(Enum::TriggerMgr id) const {
        int n = 0;
        for (const Event& e : events) n += e.id == id;
        return n;
    }
    void Clear() { events.clear(); }

    std::vector<Event> events;
    // Called first in every delivery, so a test can look at the state as a listener sees it.
    std::function<void(Enum::TriggerMgr)> onEvent;

private:
    using E = Enum::TriggerMgr;
    static constexpr E kIds[] = {E::ItemGoldChange,   E::ItemCrystalChange,    E::ItemGoldenKeyChange,
                                 E::ItemRainbowKeyChange, E::ItemFurnitureCoinChange, E::AlchemyElfChange,
                                 E::AlchemyFormulaChange, E::OnMainTaskChange,     E::OnTaskChange,
                                 E::CharacterLevelChange, E::RedDotRefresh,        E::UnlockDecorate,
                                 E::CheckinRefresh};
    template <std::size_t... I>
    void ListenAll(std::index_sequence<I...>) {
        (TriggerMgr::AddTrigger(kIds[I], TriggerMgr::Callback::Bind<&EventLog::On<kIds[I]>>(this)), ...);
    }
    template <E Id>
    void On(const Values& args) {
        if (onEvent) onEvent(Id);
        events.push_back({Id, args});
    }
};

class PlayerFixture : public LayerFixture {
protected:
    void SetUp() override {
        LayerFixture::SetUp();
        SetServerSecond(1'700'000'000);
    }

    // The player state that main built, with its defaults.
    static PlayerData& P() { return *GameData::Player; }

    // The server clock at that second (it may move backwards here, unlike a sync).
    static void SetServerSecond(std::int64_t seconds) {
        TimeUtil::Reset();
        TimeUtil::SetNowMilliSecond(0);
        TimeUtil::SyncServerTime(seconds * 1000);
    }

    void Change(const std::string& text, DropData* tally = nullptr) {
        const auto block = Parse<Veltara::ChangeData>(text);
        P().ChangeData(&block, tally);
    }
};

}  // namespace layer::playertest
