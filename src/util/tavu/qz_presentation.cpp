/*
 * Puts pictures, texts, colours and positions on interface elements, mostly by passing them to the
 * host's helpers. Image paths are completed and colour texts brought to the eight-digit form
 * before the host sees them. Bad input to the image and colour helpers ends in an error record
 * rather than an exception.
 */
#include "util/tavu/qz_presentation.h"

#include "host/Quv/ExternColor.h"

#include <string>

#include "host/Tavu/QZ.h"
#include "prepare_require/bind_log.h"

namespace layer {

namespace {
// Lets an error record be built for a missing object: an image without a game object is reported
// as "nil/nil".
std::string NameOf(const Tavu::GameObject* object) { return object ? object->name() : std::string("nil"); }
}  // namespace

void set_image_add_png(Tavu::UI::UIImage* image, std::string_view path) {
    if (!image) {
        LogError("set_image_add_png error, image is nil", std::string(path));
        return;
    }
    if (path.empty()) {
        const Tavu::GameObject* object = image->gameObject();
        LogError(NameOf(object ? object->parent() : nullptr) + "/" + NameOf(object));
        return;
    }
    const std::size_t at = path.find(".png");
    if (at != std::string_view::npos && at + 4 == path.size()) {
        Tavu::QZ::SetImage(image, path);
        return;
    }
    Tavu::QZ::SetImage(image, std::string(path) + ".png");
}

void set_sprite_renderer_image(Tavu::SpriteRenderer* sprite, std::string_view path) {
    Tavu::QZ::SetSpriteRendererImage(sprite, path);
}

void set_text(Tavu::UI::UIText* text, std::string_view value) { Tavu::QZ::SetText(text, value); }

// A null element is passed over without a record, unlike in set_image_add_png.
void set_text_color(Tavu::UI::UIText* text, const Tavu::Color& color) {
    if (text) text->color = color;
}

void set_image_color(Tavu::UI::UIImage* image, const Tavu::Color& color) {
    if (image) image->color = color;
}

namespace qz {

Tavu::Color HexToColor(std::string_view text) {
    // "#RRGGBB" is read with full opacity; the host helper takes "#RRGGBBAA".
    std::string full(text);
    // Seven characters are "#" and six digits: "#10b6f3" becomes "#10b6f3FF". Other lengths go to
    // the host helper unchanged, which decides whether they are colours.
    if (full.size() == 7 && full[0] == '#') full += "FF";
    if (auto c = Quv::ExternColor::hexToColor(full)) return *c;
    LogError("qz.HexToColor error, not a colour:", std::string(text));
    return Tavu::Color{};
}

Tavu::Color get_dropdown_text_color(bool selected) { return HexToColor(selected ? "#10b6f3FF" : "#FFFFFFFF"); }

Tavu::Color get_toggle_text_color(bool selected) { return HexToColor(selected ? "#10b6f3FF" : "#B2B2B2FF"); }

void SetParentAndGoCenter(Tavu::Transform* node, Tavu::Transform* parent) {
    if (!node) return;
    // The position is zeroed after the move, so that zero holds under the new parent whatever
    // SetParent does to it.
    node->SetParent(parent);
    node->anchoredPosition = Tavu::Vector2{0, 0};
}

void DoPanelBounce(Tavu::Transform* node) { Tavu::QZ::DoPanelBounce(node, 0.1, 0.3, 5, 0.8); }

}  // namespace qz
}  // namespace layer
