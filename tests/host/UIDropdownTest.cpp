// The host's drop-down list and a button's selected state, as the catalogue
// builds them.
#include <gtest/gtest.h>

#include "host/Tavu/List.h"
#include "host/Tavu/UI/UIDropdown.h"
#include "host/Tavu/UIEventListener.h"
#include "support/HostFixture.h"

namespace layer {
namespace {

using UIDropdownTest = HostFixture;

// Moves the index in both ways. SetValue holds a number outside the options to the nearest one,
// while Choose refuses it and returns false; a call that leaves the index where it was is not
// heard.
TEST_F(UIDropdownTest, EveryChangeOfTheIndexIsHeardByCodeOrByThePlayerAndNoOther) {
    // "Selected" is listed like a component but is read back as a state of the button's
    // UIEventListener.
    Catalogue("prefabs { path: \"t/dd\" children { name: \"filter\" components: \"Dropdown\" }"
              " children { name: \"order\" components: \"Button\" components: \"Selected\" }"
              " children { name: \"plain\" components: \"Button\" } }");
    Tavu::GameObject* root = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent("t/dd", nullptr);
    ASSERT_NE(root, nullptr);
    auto* d = root->FindChild("filter")->GetComponent<Tavu::UI::UIDropdown>();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(root->FindChild("order")->GetComponent<Tavu::UIEventListener>()->Selected());
    EXPECT_FALSE(root->FindChild("plain")->GetComponent<Tavu::UIEventListener>()->Selected());

    Tavu::List<std::string> options;
    for (const char* text : {"a", "b", "c"}) options.Add(text);
    d->AddOptions(options);
    std::vector<int> heard;
    d->OnValueChanged([&](int i) { heard.push_back(i); });
    EXPECT_EQ(d->value(), 0);
    d->SetValue(1);
    d->SetValue(1);            // the same index: no notice
    EXPECT_TRUE(d->Choose(2));  // the player's
    EXPECT_TRUE(d->Choose(2));
    d->SetValue(9);            // held to the last option, already chosen
    d->SetValue(-1);
    // 1 comes from SetValue(1), 2 from the first Choose(2) and 0 from SetValue(-1). The repeated
    // calls add nothing, nor does SetValue(9), which lands on index 2 again.
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 0}));
    EXPECT_FALSE(d->Choose(3));
    EXPECT_FALSE(d->Choose(-1));
    root->SetActive(false);
    EXPECT_FALSE(d->Choose(1)) << "an inactive list takes no choice";
    // The refused choices left the index at 0, where SetValue(-1) had put it.
    EXPECT_EQ(d->value(), 0);
    root->Destroy();
}

}  // namespace
}  // namespace layer
