/*
 * Checks the helpers that write sprites, texts, colours and positions into host UI components, and
 * the parser that turns hex strings into colours. The fixture builds a panel whose child carries
 * an image and a text; a test calls a helper and reads the component's fields back. Error records
 * are counted through a LogCapture, created only after the calls that must not add to the count.
 */
#include <gtest/gtest.h>

#include "host/Tavu/QZ.h"
#include "support/LogCapture.h"
#include "util/tavu/qz_presentation.h"

namespace layer {
namespace {

class PresentationTest : public ::testing::Test {
protected:
    void SetUp() override {
        panel = Tavu::GameObject::Create("Panel");
        // The returned handle is dropped at once, so the child lives only as long as the host's
        // scene keeps it; image and text are borrowed from it.
        auto* icon = Tavu::GameObject::Create("icon", panel.get()).get();
        image = icon->AddComponent<Tavu::UI::UIImage>();
        text = icon->AddComponent<Tavu::UI::UIText>();
    }
    void TearDown() override {
        // Runs before the host state is reset, so that no object of one test is still there when
        // the next builds its own panel.
        Tavu::GameObject::DestroyAll();
        Tavu::GameObject::CollectDestroyed();
        Tavu::QZ::Reset();
    }
    std::shared_ptr<Tavu::GameObject> panel;
    Tavu::UI::UIImage* image = nullptr;
    Tavu::UI::UIText* text = nullptr;
};

// The search is case-sensitive and looks at the first ".png" only. In "a.png.png" that one starts
// at index 1 and ends at 5 of 9 characters, so the suffix is added again.
TEST_F(PresentationTest, SetImageAddsPngUnlessTheFirstOneEndsThePath) {
    struct Case {
        const char* path;
        const char* shown;
    };
    for (const Case& c : {Case{"icon/a", "icon/a.png"}, Case{"icon/a.png", "icon/a.png"},
                          Case{"icon/a.PNG", "icon/a.PNG.png"}, Case{"a.png.png", "a.png.png.png"},
                          Case{"a.pngx", "a.pngx.png"}}) {
        set_image_add_png(image, c.path);
        EXPECT_EQ(image->sprite, c.shown) << c.path;
    }
}

TEST_F(PresentationTest, EmptyPathNamesTheImageAndChangesNothing) {
    set_image_add_png(image, "keep.png");
    LogCapture cap;
    set_image_add_png(image, "");
    EXPECT_EQ(image->sprite, "keep.png");
    EXPECT_EQ(cap.Messages(Tavu::LogLevel::Error), std::vector<std::string>{"Panel/icon"});
    set_image_add_png(nullptr, "x");
    // The count is cumulative: one record from the empty path, one from the null image.
    EXPECT_EQ(cap.Messages(Tavu::LogLevel::Error).size(), 2u);
}

TEST_F(PresentationTest, TextsColoursAndSprites) {
    set_text(text, "金币");
    EXPECT_EQ(text->text, "金币");
    set_text_color(text, qz::get_toggle_text_color(false));
    EXPECT_NEAR(text->color.r, 0xB2 / 255.0, 1e-12);
    set_image_color(image, qz::get_dropdown_text_color(true));
    EXPECT_NEAR(image->color.g, 0xb6 / 255.0, 1e-12);
    EXPECT_EQ(qz::get_dropdown_text_color(false), (Tavu::Color{1, 1, 1, 1}));
    auto* sprite = panel->AddComponent<Tavu::SpriteRenderer>();
    set_sprite_renderer_image(sprite, "scene/tree");
    EXPECT_EQ(sprite->sprite, "scene/tree");
}

TEST_F(PresentationTest, HexToColor) {
    const Tavu::Color c = qz::HexToColor("#10b6f3FF");
    EXPECT_NEAR(c.r, 0x10 / 255.0, 1e-12);
    EXPECT_NEAR(c.g, 0xb6 / 255.0, 1e-12);
    EXPECT_NEAR(c.b, 0xf3 / 255.0, 1e-12);
    EXPECT_EQ(c.a, 1);
    EXPECT_EQ(qz::HexToColor("#00000080").a, 0x80 / 255.0);
    // Six digits leave the alpha out, which then counts as opaque; eight digits supply it.
    EXPECT_EQ(qz::HexToColor("#000000").a, 1);
    LogCapture cap;
    // Nothing at all, no '#', seven digits, and digits that are not hex: each yields the default
    // colour and one record.
    for (const char* bad : {"", "10b6f3FF", "#10b6f3F", "#zzb6f3FF"})
        EXPECT_EQ(qz::HexToColor(bad), (Tavu::Color{})) << bad;
    EXPECT_EQ(cap.Messages(Tavu::LogLevel::Error).size(), 4u);
}

TEST_F(PresentationTest, ReparentOntoAnchorsAndBounce) {
    auto other = Tavu::GameObject::Create("Other");
    Tavu::Transform* node = image->gameObject()->transform();
    // Starts away from the origin, so that the zero position below can only come from the move.
    node->anchoredPosition = {40, 50};
    qz::SetParentAndGoCenter(node, other->transform());
    EXPECT_EQ(node->parent(), other->transform());
    EXPECT_EQ(node->anchoredPosition, (Tavu::Vector2{0, 0}));
    qz::DoPanelBounce(node);
    EXPECT_EQ(Tavu::QZ::bounceCount, 1);
}

}  // namespace
}  // namespace layer
