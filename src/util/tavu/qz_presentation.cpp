#include "util/tavu/qz_presentation.h"

#include <string>

#include "host/Tavu/QZ.h"
#include "prepare_require/bind_log.h"

namespace layer {

namespace {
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

void set_text_color(Tavu::UI::UIText* text, const Tavu::Color& color) {
    if (text) text->color = color;
}

void set_image_color(Tavu::UI::UIImage* image, const Tavu::Color& color) {
    if (image) image->color = color;
}

namespace qz {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

Tavu::Color HexToColor(std::string_view text) {
    const bool shaped = (text.size() == 9 || text.size() == 7) && text[0] == '#';
    double parts[4] = {1, 1, 1, 1};
    bool ok = shaped;
    for (std::size_t i = 0; ok && 1 + 2 * i < text.size(); ++i) {
        const int hi = HexDigit(text[1 + 2 * i]);
        const int lo = HexDigit(text[2 + 2 * i]);
        ok = hi >= 0 && lo >= 0;
        if (ok) parts[i] = (hi * 16 + lo) / 255.0;
    }
    if (!ok) {
        LogError("qz.HexToColor error, not a colour:", std::string(text));
        return Tavu::Color{};
    }
    return Tavu::Color{parts[0], parts[1], parts[2], parts[3]};
}

Tavu::Color get_dropdown_text_color(bool selected) { return HexToColor(selected ? "#10b6f3FF" : "#FFFFFFFF"); }

Tavu::Color get_toggle_text_color(bool selected) { return HexToColor(selected ? "#10b6f3FF" : "#B2B2B2FF"); }

void SetParentAndGoCenter(Tavu::Transform* node, Tavu::Transform* parent) {
    if (!node) return;
    node->SetParent(parent);
    node->anchoredPosition = Tavu::Vector2{0, 0};
}

void DoPanelBounce(Tavu::Transform* node) { Tavu::QZ::DoPanelBounce(node, 0.1, 0.3, 5, 0.8); }

}  // namespace qz
}  // namespace layer
