/*
 * Works on scene objects and UI elements handed in by raw pointer: fills text templates, assigns
 * texts and pictures, reorders siblings, destroys objects and starts clips. A null pointer is
 * accepted throughout, and the call then does nothing or gives 0. The screen, canvas and picture
 * sizes are static, so every caller shares them until Reset.
 */
#include "host/Tavu/QZ.h"

#include "host/Tavu/Animator.h"
#include "host/Tavu/Skeleton.h"

namespace Tavu {

std::string QZ::StringFormat(std::string_view format, const std::vector<std::string>& values) {
    // Placeholders are "{0}", "{1}", ...; a placeholder without a value stays.
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A brace that opens no usable placeholder is output alone and the scan goes on behind it,
        // so "{{0}" with the value "a" gives "{a".
        if (format[i] == '{') {
            std::size_t close = format.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view digits = format.substr(i + 1, close - i - 1);
                bool numeric = !digits.empty();
                for (char c : digits) numeric = numeric && c >= '0' && c <= '9';
                // At most three digits keeps stoul in range; "{1000}" stays as text.
                if (numeric && digits.size() < 4) {
                    std::size_t n = std::stoul(std::string(digits));
                    if (n < values.size()) {
                        out += values[n];
                        // Resuming at the closing brace means an inserted value is not scanned for
                        // placeholders itself.
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += format[i];
    }
    return out;
}

void QZ::SetText(UI::UIText* text, std::string_view value) {
    if (text) text->text = std::string(value);
}

void QZ::SetImage(UI::UIImage* image, std::string_view path) {
    if (image) image->sprite = std::string(path);
}

void QZ::SetSpriteRendererImage(SpriteRenderer* sprite, std::string_view path) {
    if (sprite) sprite->sprite = std::string(path);
}

void QZ::DoPanelBounce(Transform*, double, double, int, double) { ++bounceCount; }

void QZ::Destroy(GameObject* object) {
    if (object && !object->destroyed()) object->Destroy();
}

void QZ::DestroyAllChild(Transform* parent) {
    if (!parent) return;
    // auto makes kids a copy, so the loop does not depend on the parent's own list while children
    // are destroyed.
    auto kids = parent->gameObject()->children();
    for (auto& k : kids) Destroy(k.get());
}

void QZ::SetTransformToPreLayer(Transform* transform, Transform* target) {
    if (!transform || !target || transform == target) return;
    Transform* parent = target->parent();
    if (transform->parent() != parent) transform->SetParent(parent);
    // Both indices are read after SetParent, so they refer to the same sibling list. With A B C D,
    // moving A before D has own 0 and at 3, sets 2 and gives B C A D; moving D before B sets 1.
    int at = target->GetSiblingIndex();
    int own = transform->GetSiblingIndex();
    // Taking it out first moves target one place up when it was behind.
    transform->SetSiblingIndex(own < at ? at - 1 : at);
}

double QZ::GetAniClipLength(const Animator* animator, std::string_view clip) {
    return animator ? animator->GetClipLength(clip) : 0;
}

void QZ::PlayAnimation(Animator* animator, std::string_view clip, double start, double speed) {
    if (!animator) return;
    animator->speed = speed;
    animator->Play(clip, 0, start);
}

void QZ::SetNativeSize(UI::UIImage* image) {
    if (!image || !image->gameObject()) return;
    auto size = picture_sizes_.find(image->sprite);
    if (size != picture_sizes_.end()) image->gameObject()->transform()->sizeDelta = size->second;
}

void QZ::Reset() {
    picture_sizes_.clear();
    // The defaults from here on repeat the initialisers in QZ.h, so the two must change together.
    screen_width_ = 1080;
    screen_height_ = 1920;
    real_size_ = {1080, 1920};
    pointer_canvas_ = {};
    screenWidthQueries = 0;
    bounceCount = 0;
    SkeletonData::Reset();
}

}  // namespace Tavu
