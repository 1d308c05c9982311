// A reply whose view has gone and whose feature set no late handler: its change
// block still reaches the player state, once, and only when nothing else took
// the reply.
#include <gtest/gtest.h>
#include <google/protobuf/text_format.h>

#include <string>
#include <vector>

#include "client/gather.pb.h"
#include "support/LayerFixture.h"
#include "system/Data/GameData.h"
#include "util/tavu/MessageMgr.h"

namespace layer {
namespace {

using Enum::Opcode;
using Tavu::LogLevel;
constexpr std::int64_t kGather = 10010;  // G2C_GatherStart: carries a change block
const std::string kApplied = "MessageMgr.Receive : no listener, change block applied G2C_GatherStart 10010";

std::vector<std::string>* calls = nullptr;
void Late(const Veltara::G2C_GatherStart&) { calls->push_back("late"); }
struct View {
    void On(const Veltara::G2C_GatherStart&) { calls->push_back("view"); }
};

std::string Reply(const std::string& text) {
    Veltara::G2C_GatherStart m;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &m)) << text;
    return m.SerializeAsString();
}
// 100 of item 500 held, as the server reports it.
const std::string kGrant = "type: 3 changeData { itemsChange { itemsMap { key: 500 value { cfgId: 500 num: 100 } } } }";

class UnheardChangeBlock : public LayerFixture {
protected:
    void SetUp() override {
        LayerFixture::SetUp();
        // Whatever a feature may set for this reply one day, these cases set their own.
        MessageMgr::SetLateHandler(Opcode::G2C_GatherStart, MessageMgr::Callback());
        calls = &seen;
        log.Clear();
    }
    void TearDown() override {
        calls = nullptr;
        LayerFixture::TearDown();
    }
    static std::int64_t Held() { return GameData::Player->GetGoodsNum(500); }
    std::vector<std::string> seen;
};

TEST_F(UnheardChangeBlock, IsAppliedOnceWithARecordNamingTheOpcode) {
    ASSERT_EQ(Held(), 0);
    MessageMgr::Receive(kGather, Reply(kGrant));  // never had a listener
    EXPECT_EQ(Held(), 100);
    EXPECT_TRUE(log.Has(LogLevel::Info, kApplied));
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{});

    // A view that listened and has gone leaves an empty list: the same.
    View view;
    MessageMgr::Register<&View::On>(Opcode::G2C_GatherStart, &view);
    MessageMgr::Unregister<&View::On>(Opcode::G2C_GatherStart, &view);
    log.Clear();
    MessageMgr::Receive(kGather, Reply("changeData { itemsChange { itemsMap { key: 500 value { cfgId: 500 num: 40 } } } }"));
    EXPECT_EQ(Held(), 40);
    EXPECT_EQ(log.Messages(LogLevel::Info).size(), 2u);  // the reply's own record, then the one above
    EXPECT_TRUE(log.Has(LogLevel::Info, kApplied));
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{});
    EXPECT_TRUE(seen.empty());
}

TEST_F(UnheardChangeBlock, IsLeftAloneWhenAnythingElseTakesOrRefusesTheReply) {
    struct Case {
        std::string name;
        bool listener;
        bool late;
        std::string bytes;
        std::vector<std::string> seen;
        bool dropped;  // the reply's drop record stands as before
    };
    const std::vector<Case> cases = {
        {"a listener ran", true, false, Reply(kGrant), {"view"}, false},
        {"the late handler ran", false, true, Reply(kGrant), {"late"}, false},
        {"a listener and a late handler", true, true, Reply(kGrant), {"view"}, false},
        {"a failure", false, false, Reply(kGrant + " error { code: 1005 }"), {}, true},
        {"no change block", false, false, Reply("type: 3"), {}, true},
        {"bytes that do not decode", false, false, Reply(kGrant).substr(0, 9), {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View view;
        if (c.listener) MessageMgr::Register<&View::On>(Opcode::G2C_GatherStart, &view);
        if (c.late) MessageMgr::SetLateHandler<&Late>(Opcode::G2C_GatherStart);
        seen.clear();
        log.Clear();
        MessageMgr::Receive(kGather, c.bytes);
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(Held(), 0);  // neither handler here applies the block
        EXPECT_FALSE(log.Has(LogLevel::Info, kApplied));
        const auto errors = log.Messages(LogLevel::Error);
        ASSERT_EQ(errors.size(), c.dropped ? 1u : 0u);
        if (c.dropped) { EXPECT_EQ(errors[0].rfind("MessageMgr.Receive error : _list", 0), 0u) << errors[0]; }
        if (c.listener) MessageMgr::Unregister<&View::On>(Opcode::G2C_GatherStart, &view);
        if (c.late) MessageMgr::SetLateHandler(Opcode::G2C_GatherStart, MessageMgr::Callback());
    }
}

}  // namespace
}  // namespace layer
