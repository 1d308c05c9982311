// Nursery tests: the layer with the UI manager, the sample data and a player
// holding a few elves and some gold; replies come through the host's
// dispatcher, requests are read back from its login component.
#pragma once

#include <google/protobuf/text_format.h>

#include <string>
#include <type_traits>
#include <vector>

#include "cfg_msg/fairy.pb.h"
#include "host/Pyrell/LoginHelper.h"
#include "host/Pyrell/ScriptMessageDispatcher.h"
#include "host/Tavu/UIEventListener.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/Items/ItemsFixture.h"
#include "system/Nursery/ElfDetailController.h"
#include "system/Nursery/ElfDetailDialog.h"
#include "system/Nursery/NurseryController.h"
#include "system/Nursery/NurseryDialog.h"
#include "util/tavu/enum/Opcode.h"

namespace layer::nurserytest {

using itemstest::Lines;

// Whether a node, or the node of an element, is itself shown.
template <typename T>
bool Shown(const Tavu::Ref<T>& ref) {
    if (!ref) return false;
    if constexpr (std::is_same_v<T, Tavu::GameObject>) return ref->activeSelf();
    else return ref->gameObject()->activeSelf();
}

class NurseryFixture : public itemstest::ItemsFixture {
protected:
    void SetUp() override {
        ItemsFixture::SetUp();
        log.Clear();
    }
    void TearDown() override {
        ElfDetailController::ElfInfo = nullptr;
        ElfDetailController::Context = ElfDetailController::None;
        ItemsFixture::TearDown();
    }

    // One elf by its key: "cfgID: 70101 level: 5 ...".
    static void Elf(std::uint32_t key, const std::string& fields) {
        Change("elfsChange { addUpdata { key: " + std::to_string(key) + " value { " + fields + " } } }");
    }
    static ElfInfo* Record(std::uint32_t key) {
        auto it = GameData::Player->ElfDic.find(key);
        return it == GameData::Player->ElfDic.end() ? nullptr : it->second.get();
    }

    // Delivers a reply given as protobuf text; false when its opcode has no registration.
    template <typename M>
    static bool Deliver(const std::string& text) {
        M msg;
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &msg)) << text;
        auto opcode = Enum::OpcodeFromName(msg.GetDescriptor()->name());
        return opcode &&
               Pyrell::ScriptMessageDispatcher::Deliver(Enum::OpcodeNumber(*opcode), msg.SerializeAsString());
    }
    static std::size_t Sent() { return Pyrell::LoginHelper::SentMessages().size(); }
    template <typename T>
    static T LastRequest() {
        T msg;
        const auto& sent = Pyrell::LoginHelper::SentMessages();
        if (!sent.empty()) { EXPECT_TRUE(msg.ParseFromString(sent.back().bytes)); }
        return msg;
    }
    static std::uint16_t LastOpcode() {
        const auto& sent = Pyrell::LoginHelper::SentMessages();
        return sent.empty() ? 0 : sent.back().opcode;
    }

    static void OpenRoster() {
        UIManager::Ins->OpenDialog<NurseryDialog>();
        Seconds(0.5);
    }
    // The detail dialog as a card opens it.
    static void OpenDetail(std::uint32_t key, int context = ElfDetailController::Nursery) {
        ElfDetailController::Context = context;
        ElfDetailController::ElfInfo = Record(key);
        UIManager::Ins->OpenDialog<ElfDetailDialog>();
        Seconds(0.5);
    }
    static std::vector<std::uint32_t> Listed() {
        return NurseryController::Elfs ? *NurseryController::Elfs : std::vector<std::uint32_t>{};
    }
    static bool Click(const Tavu::Ref<Tavu::UIEventListener>& button) { return button && button->Click(); }
    // Whether a record of that level begins with the text (a reply's record goes on with its dump).
    [[nodiscard]] bool Logged(Tavu::LogLevel level, std::string_view start) const {
        for (const std::string& m : log.Messages(level))
            if (m.rfind(start, 0) == 0) return true;
        return false;
    }
};

}  // namespace layer::nurserytest
