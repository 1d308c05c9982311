// The counters: each shows the held count when it wakes and follows its
// item's changes, rolling or at once; the golden key's add button goes to
// the pay shop; a counter that has gone hears nothing.
#include "host/Tavu/UI/UIElements.h"
#include "util/tavu/enum/ProtoEnums.h"
#include "system/ComWidget/CurrencyShowWidgets.h"
#include "system/Progress/ProgressFixture.h"

namespace layer::progresstest {
namespace {

using Dialog = ECDTopWidgetDialog;

class Counters : public ProgressFixture {
protected:
    static Tavu::GameObject* Make(std::string_view path) {
        return Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(path, nullptr);
    }
    static Tavu::UI::UIText* Label(Tavu::GameObject* g) { return g->FindChild("label")->GetComponent<Tavu::UI::UIText>(); }
};

TEST_F(Counters, FollowTheirItemRollingOrAtOnce) {
    struct Case {
        std::string_view prefab;
        std::int32_t item;
        bool rolls;
    };
    for (const Case& c : std::vector<Case>{{"prefabs/ui/common/item/CoinShow", Enum::ItemSpecial::IsGold, true},
                                           {"prefabs/ui/common/item/DiamondShow", Enum::ItemSpecial::IsCrystal, true},
                                           {"prefabs/ui/common/item/FurnitureCoinShow", Enum::ItemSpecial::IsFurnitureCoin, true},
                                           {"prefabs/ui/common/item/GoldenKeyShow", Enum::ItemSpecial::IsGoldenKey, false},
                                           {"prefabs/ui/common/item/RainbowKeyShow", Enum::ItemSpecial::IsRainbowKey, false}}) {
        Hold(c.item, 1200);
        Tavu::GameObject* counter = Make(c.prefab);
        ASSERT_NE(counter, nullptr) << c.prefab;
        Seconds(1.1);
        EXPECT_EQ(Label(counter)->text, "1200") << c.prefab;
        Hold(c.item, 34567);
        if (c.rolls) {
            Seconds(0.5);
            EXPECT_NE(Label(counter)->text, "34567") << c.prefab;
            Seconds(0.6);
        }
        EXPECT_EQ(Label(counter)->text, "34567") << c.prefab;
        Tavu::QZ::Destroy(counter);
        Hold(c.item, 5);  // heard by nobody: no record, no crash
    }
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(Counters, GoldenKeyAddButtonGoesToThePayShop) {
    Tavu::GameObject* counter = Make("prefabs/ui/common/item/GoldenKeyShow");
    auto* key = Tavu::BoundOn<Dialog::GoldenKeyShowWidget>(counter);
    ASSERT_NE(key, nullptr);
    log.Clear();
    ASSERT_TRUE(key->btn_add->Click());
    EXPECT_TRUE(log.Has(Tavu::LogLevel::Warning, "JumpToFunc: 403"));
}

}  // namespace
}  // namespace layer::progresstest
