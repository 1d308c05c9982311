#include <gtest/gtest.h>

#include "host/Tavu/UI/UIInputField.h"
#include "support/HostFixture.h"

namespace layer {
namespace {

using UIInputFieldTest = HostFixture;

// A dump shows a field's text; a secret field shows only how long it is,
// whatever it holds (quotes, blanks or nothing).
TEST_F(UIInputFieldTest, SecretFieldShowsOnlyItsLength) {
    auto obj = Tavu::GameObject::Create("field");
    auto* f = obj->AddComponent<Tavu::UI::UIInputField>();
    ASSERT_TRUE(f->Type("abc"));
    EXPECT_EQ(f->ShownText(), "\"abc\"");
    f->secret = true;
    struct Case {
        std::string typed;
        std::string shown;
    };
    for (const Case& c : {Case{"hunter2", "(secret, 7 bytes)"}, Case{"a \"b\" c", "(secret, 7 bytes)"},
                          Case{"", "(secret, 0 bytes)"}}) {
        ASSERT_TRUE(f->Type(c.typed));
        EXPECT_EQ(f->ShownText(), c.shown) << c.typed;
        EXPECT_EQ(f->text, c.typed) << "the field itself keeps what was typed";
    }
    obj->Destroy();
}

}  // namespace
}  // namespace layer
