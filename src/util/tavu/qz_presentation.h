// Presentation helpers: pictures by resource path, texts and colours on the
// host's interface elements, colours from hexadecimal texts, re-parenting and
// the panel bounce.
#pragma once

#include <string_view>

#include "host/Tavu/GameObject.h"
#include "host/Tavu/UI/UIElements.h"

namespace layer {

// Sets the picture by path, adding ".png" unless the path's first ".png" ends
// it ("a.PNG" sets "a.PNG.png", "a.png.png" sets "a.png.png.png"). An empty
// path changes nothing and names the image in an error record.
void set_image_add_png(Tavu::UI::UIImage* image, std::string_view path);
// The path as given.
void set_sprite_renderer_image(Tavu::SpriteRenderer* sprite, std::string_view path);
void set_text(Tavu::UI::UIText* text, std::string_view value);
void set_text_color(Tavu::UI::UIText* text, const Tavu::Color& color);
void set_image_color(Tavu::UI::UIImage* image, const Tavu::Color& color);

namespace qz {

// "#" and the hexadecimal digits of red, green, blue and alpha ("#10b6f3FF";
// without alpha it is opaque). A text of another form is white, with an error
// record.
[[nodiscard]] Tavu::Color HexToColor(std::string_view text);
// "#10b6f3FF" when selected, else "#FFFFFFFF".
[[nodiscard]] Tavu::Color get_dropdown_text_color(bool selected);
// "#10b6f3FF" when selected, else "#B2B2B2FF".
[[nodiscard]] Tavu::Color get_toggle_text_color(bool selected);
// Moves the node under the parent and puts it on its anchors.
void SetParentAndGoCenter(Tavu::Transform* node, Tavu::Transform* parent);
// The host's panel bounce with punch 0.1, 0.3 s, vibrato 5, elasticity 0.8.
void DoPanelBounce(Tavu::Transform* node);

}  // namespace qz
}  // namespace layer
