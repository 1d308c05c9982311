#include "host/Tavu/QZ.h"

namespace Tavu {

std::string QZ::StringFormat(std::string_view format, const std::vector<std::string>& values) {
    // Placeholders are "{0}", "{1}", ...; a placeholder without a value stays.
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            std::size_t close = format.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view digits = format.substr(i + 1, close - i - 1);
                bool numeric = !digits.empty();
                for (char c : digits) numeric = numeric && c >= '0' && c <= '9';
                if (numeric && digits.size() < 4) {
                    std::size_t n = std::stoul(std::string(digits));
                    if (n < values.size()) {
                        out += values[n];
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

void QZ::Reset() {
    screen_width_ = 1080;
    screen_height_ = 1920;
    real_size_ = {1080, 1920};
    pointer_canvas_ = {};
    screenWidthQueries = 0;
    bounceCount = 0;
}

}  // namespace Tavu
