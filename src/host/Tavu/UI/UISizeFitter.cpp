/*
 * Writes the measured size of the object's own text to its rectangle, one axis per call, leaving
 * the other axis alone.
 */
#include "host/Tavu/UI/UISizeFitter.h"

#include "host/Tavu/UI/TextMetric.h"
#include "host/Tavu/UI/UIElements.h"

namespace Tavu::UI {

namespace {
Vector2 Preferred(const GameObject* object) {
    const UIText* text = object ? object->GetComponent<UIText>() : nullptr;
    // No wrap width is passed, so only a newline adds to the height.
    return text ? TextMetric::PreferredSize(text->text, TextMetric::kDefaultFontSize) : Vector2{};
}
}  // namespace

void UISizeFitter::SetLayoutHorizontal() {
    if (GameObject* g = gameObject()) g->transform()->sizeDelta.x = Preferred(g).x + HorizontalAdd;
}

void UISizeFitter::SetLayoutVertical() {
    if (GameObject* g = gameObject()) g->transform()->sizeDelta.y = Preferred(g).y;
}

}  // namespace Tavu::UI
