// Item card and shared item dialog tests: the layer with the UI manager, the
// sample data and the player state, cards made from their prefab.
#pragma once

#include <google/protobuf/text_format.h>

#include <string>
#include <vector>

#include "client_common/player_change.pb.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Veltara/SoundManager.h"
#include "system/ComWidget/StuffSketchItem.h"
#include "system/Data/GameData.h"
#include "ui/UiFixture.h"

namespace layer::itemstest {

using Lines = std::vector<std::string>;
constexpr std::string_view kCardPrefab = "prefabs/ui/common/item/StuffSketchItem";

class ItemsFixture : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The sound manager is one shared instance, so it is reset for each test. Tests compare
        // Effects() with whole lists and exact counts, which sounds left from an earlier test
        // would upset.
        Veltara::SoundManager::Instance().Reset();
    }
    void TearDown() override {
        // Sources are static and stored by context number, so one left in place would still answer
        // in the next test.
        for (int c = 1; c <= 6; ++c) StuffSketchItem::SetSource(c, nullptr);
        UiFixture::TearDown();
    }

public:
    // Goes from a game object to the script object its envoy carries. A null object, a missing
    // envoy and a script of another class all give null, so one assertion on the result covers
    // them.
    template <typename T>
    static T* Bound(Tavu::GameObject* g) {
        auto* envoy = g ? g->GetComponent<Tavu::ScriptEnvoy>() : nullptr;
        return envoy ? dynamic_cast<T*>(envoy->ScriptObj()) : nullptr;
    }

protected:
    static StuffSketchItem* NewCard(std::string_view path = kCardPrefab) {
        return Bound<StuffSketchItem>(Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(path, nullptr));
    }
    // Parses a text-format change and hands it to the player state. A failed parse ends this
    // helper, not the test that called it.
    static void Change(const std::string& text) {
        Veltara::ChangeData block;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &block)) << text;
        GameData::Player->ChangeData(&block, nullptr);
    }
    // The number is the new amount held, not a difference: the warehouse test sends 0 to empty a
    // stack of 4.
    static void Hold(std::int32_t id, std::int32_t num) {
        Change("itemsChange { itemsMap { key: " + std::to_string(id) + " value { cfgId: " + std::to_string(id) +
               " num: " + std::to_string(num) + " } } }");
    }
    static std::vector<std::string> Effects() {
        std::vector<std::string> out;
        for (const auto& e : Veltara::SoundManager::Instance().effects) out.push_back(e.path);
        return out;
    }
    [[nodiscard]] std::vector<std::string> Infos() const { return log.Messages(Tavu::LogLevel::Info); }
};

// Whether an element's object is shown.
template <typename R>
bool Shown(const R& ref) {
    // An unset reference counts as not shown, so a false result does not prove that the element
    // exists.
    return ref && ref->gameObject()->activeSelf();
}

}  // namespace layer::itemstest
