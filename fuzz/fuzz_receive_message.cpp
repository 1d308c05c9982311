// Feeds arbitrary server messages to the host entry receive_message: the first
// two input bytes pick the opcode (a first byte 0xFF gives the second byte
// itself, a number outside the opcode table; anything else picks one of the
// table's opcodes), the rest are the message bytes. A listener stands on every
// opcode so that whatever decodes reaches the walk; one opcode has had its
// listener removed again. Nothing may crash, and a listener only ever sees a
// reply of its opcode's type.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/stubs/logging.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "host/Engine.h"
#include "host/Tavu/LogMgr.h"
#include "cfg_msg/fairy.pb.h"
#include "cfg_msg/plant.pb.h"
#include "client/culture.pb.h"
#include "client/entrust.pb.h"
#include "client/gather.pb.h"
#include "client/handbook.pb.h"
#include "client/login.pb.h"
#include "client/mail.pb.h"
#include "client/nursery.pb.h"
#include "client/shop.pb.h"
#include "client/task.pb.h"
#include "client_common/player.pb.h"
#include "client_common/player_change.pb.h"
#include "system/Data/GameData.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/hostcalls/launch.h"

#include "FuzzDefaults.h"

namespace {

std::uint16_t current_opcode = 0;
std::size_t log_bytes = 0;

void Listener(const google::protobuf::Message& reply) {
    const auto op = layer::Enum::OpcodeFromNumber(current_opcode);
    if (!op || reply.GetDescriptor()->full_name() != layer::Enum::MessageTypeName(*op)) std::abort();
    // What was decoded encodes again, and that decodes to the same size.
    const std::string again = reply.SerializeAsString();
    std::unique_ptr<google::protobuf::Message> copy(reply.New());
    if (!copy->ParseFromString(again) || copy->ByteSizeLong() != again.size()) std::abort();
}

// Everything the features read of the state, touched once.
void WalkPlayer() {
    layer::PlayerData& player = *layer::GameData::Player;
    std::int64_t sum = 0;
    for (const auto& [key, elf] : player.ElfDic) {
        sum += elf->IsElfInWork().value_or(false);
        if (elf->Cfg) sum += elf->ElfRealProperty(1) + elf->ElfPanelShowProperty(2, {.land = elf->Cfg->sort2()});
    }
    for (const auto& [type, area] : player.GatherAreaDic) {
        for (const layer::ElfInfo* elf : area->ElfArr) sum += elf->Level;
        sum += layer::VeltaraTool::ElfExploreAtrGearPos(area.get());
    }
    for (const auto& [page, slots] : player.CultureGrooveTable)
        for (const auto& [position, slot] : slots) {
            sum += slot->CanHarvest();
            if (const layer::CulturePot* pot = slot->CulturePot.get()) {
                if (pot->Elf) sum += pot->Elf->Level;
                for (const auto& crop : pot->Productions) sum += layer::VeltaraTool::GetPlantMatTimeLen(crop.Cfg ? crop.Cfg->seed_id() : 0, pot);
            }
        }
    for (const auto* tracked : {&player.NpcTask, &player.BuildingTask})
        if (*tracked)
            for (const auto& [id, tasks] : **tracked)
                for (const layer::TaskInfo* task : tasks) sum += task->TouchTask();
    for (const auto& [id, formula] : player.FormulaDic) sum += layer::VeltaraTool::MetProficiencyLv(*formula).has_value();
    for (const auto& [id, achievement] : player.AchievementDic) sum += achievement->IsShow() + achievement->SortNumber();
    for (const auto& [slot, entrust] : player.EntrustArr) sum += entrust->rewardItemArr.size();
    sum += layer::VeltaraTool::NextNeedConGrooveId().value_or(0) + player.UnfamiliarFormulaCount() + player.ExpRatio();
    player.PutInfoMaxNumRefresh();
    log_bytes += std::size_t(sum & 1);
}

layer::DropData tally;

// The game-entry handler that main registers applies the enter data; this
// listener, registered after it, walks what it built.
void EnterData(const Veltara::G2C_GetEnterData&) { WalkPlayer(); }

template <typename Reply>
void Change(const Reply& reply) {
    layer::GameData::Player->ChangeData(reply.has_changedata() ? &reply.changedata() : nullptr, &tally);
}

template <typename Reply>
void AreaReply(const Reply& reply) {
    Change(reply);
    if (reply.has_area()) layer::GameData::Player->UpdateGatherArea(reply.area());
    WalkPlayer();
}

void PutPot(const Veltara::G2C_CulturePutPot& reply) {
    Change(reply);
    layer::GameData::Player->UpdateGrooveData(reply.page(), reply.index(), reply.groovedata());
    layer::GameData::Player->UpdatePotPutInfo(reply.potputdata().begainid(), reply.potputdata());
    WalkPlayer();
}

void SwapPot(const Veltara::G2C_CultureSwapPot& reply) {
    layer::GameData::Player->UpdateGrooveData(reply.pagea(), reply.indexa(), reply.groovedataa());
    layer::GameData::Player->UpdateGrooveData(reply.pageb(), reply.indexb(), reply.groovedatab());
    WalkPlayer();
}

void SelectElf(const Veltara::G2C_CultureSelectElf& reply) {
    Change(reply);
    layer::GameData::Player->UpdateGrooveData(reply.page(), reply.index(), reply.groovedata());
    WalkPlayer();
}

void ShopBuy(const Veltara::G2C_ShopBuy& reply) {
    Change(reply);
    if (reply.has_shop())
        layer::GameData::Player->UpdateShopData(&reply.shop());
    else
        layer::GameData::Player->UpdateShopGoodsData(reply.type(), &reply.goods());
    WalkPlayer();
}

void EntrustAccomplish(const Veltara::G2C_EntrustAccomplish& reply) {
    Change(reply);
    layer::GameData::Player->UpdateEntrustData(std::int64_t{reply.idx()} + 1, &reply.entrust());
    WalkPlayer();
}

template <typename Reply>
void ChangeOnly(const Reply& reply) {
    Change(reply);
    WalkPlayer();
}

void DelNew(const Veltara::G2C_HandbookDelNew& reply) { layer::GameData::Player->HandbookDataDelNewItems(&reply.delnewitems()); }

void RegisterAppliers() {
    using layer::MessageMgr;
    using Op = layer::Enum::Opcode;
    MessageMgr::Register(Op::G2C_GetEnterData, MessageMgr::Handler<&EnterData>());
    MessageMgr::Register(Op::G2C_GatherStart, MessageMgr::Handler<&AreaReply<Veltara::G2C_GatherStart>>());
    MessageMgr::Register(Op::G2C_GatherOver, MessageMgr::Handler<&AreaReply<Veltara::G2C_GatherOver>>());
    MessageMgr::Register(Op::G2C_CulturePutPot, MessageMgr::Handler<&PutPot>());
    MessageMgr::Register(Op::G2C_CultureSwapPot, MessageMgr::Handler<&SwapPot>());
    MessageMgr::Register(Op::G2C_CultureSelectElf, MessageMgr::Handler<&SelectElf>());
    MessageMgr::Register(Op::G2C_ElfEvolution, MessageMgr::Handler<&ChangeOnly<Veltara::G2C_ElfEvolution>>());
    MessageMgr::Register(Op::G2C_TaskAccomplish, MessageMgr::Handler<&ChangeOnly<Veltara::G2C_TaskAccomplish>>());
    MessageMgr::Register(Op::G2C_MailReceive, MessageMgr::Handler<&ChangeOnly<Veltara::G2C_MailReceive>>());
    MessageMgr::Register(Op::G2C_ShopBuy, MessageMgr::Handler<&ShopBuy>());
    MessageMgr::Register(Op::G2C_EntrustAccomplish, MessageMgr::Handler<&EntrustAccomplish>());
    MessageMgr::Register(Op::G2C_HandbookDelNew, MessageMgr::Handler<&DelNew>());
}

void Tip(const std::string& text, std::optional<double> seconds, bool) { log_bytes += text.size() + (seconds ? 1 : 0); }

void Boot() {
    google::protobuf::SetLogHandler(nullptr);
    layer::LaunchOptions options;
    options.dataRoot = VELTARA_DATA_ROOT;
    options.prefabDir = std::string(VELTARA_RES_ROOT) + "/prefabs";
    options.openFirstScene = false;
    layer::Launch(options);
    // Records are built (the dumps run) and dropped.
    Tavu::LogMgr::AddSink([](Tavu::LogLevel, std::string_view text) { log_bytes += text.size(); });
    layer::MessageMgr::SetTipHandler(&Tip);
    const auto listener = layer::MessageMgr::Callback::Bind<&Listener>();
    for (const auto& entry : layer::Enum::OpcodeTable()) layer::MessageMgr::Register(entry.opcode, listener);
    // One list that exists but is empty.
    layer::MessageMgr::Unregister(layer::Enum::Opcode::L2C_Heartbeat, listener);
    RegisterAppliers();
}

}  // namespace

// The entropic schedule is off unless the command line sets it: every input walks the whole player state.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static char entropicOff[] = "-entropic=0";
    fuzzdefaults::Add(argc, argv, {entropicOff});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool booted = (Boot(), true);
    (void)booted;
    static unsigned inputs = 0;
    if (++inputs % 64 == 0) {
        // Scene pushes the enter data queued run here, so deferred work never piles up.
        Tavu::Engine::Frame(1.0 / 60.0);
        layer::GameData::Player->Init();
        tally.clear();
    }
    const auto& receive = Tavu::Engine::Entries().receive_message;
    if (size < 2) {
        Tavu::Engine::Call("receive_message", [&] { receive(10010, nullptr); });
        return 0;
    }
    const auto table = layer::Enum::OpcodeTable();
    if (data[0] == 0xFF)
        current_opcode = data[1];
    else
        current_opcode = layer::Enum::OpcodeNumber(table[((std::size_t{data[0]} << 8) | data[1]) % table.size()].opcode);
    const std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    Tavu::Engine::Call("receive_message", [&] { receive(current_opcode, &bytes); });
    return 0;
}
