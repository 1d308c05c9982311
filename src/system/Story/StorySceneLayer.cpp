/*
 * Cross-fades between two images that swap roles on every change: the one at Count takes the new
 * picture and fades in on top while the other fades out.
 */
#include "system/Story/StorySceneLayer.h"

#include "host/Tavu/QZ.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

void StorySceneLayer::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("img_bg1", img_bg1);
    b.Element("img_bg2", img_bg2);
}

void StorySceneLayer::Awake() {
    Bgs = {img_bg1, img_bg2};
    Count = 0;
    // Both images start transparent, so the first change has no old picture to show.
    for (auto& bg : Bgs)
        if (bg) bg->color.a = 0;
}

void StorySceneLayer::Play(const std::optional<std::string>& path) {
    // Before Awake has filled Bgs the call ends here without recording the path, so the same path
    // can still be played later.
    if (!path || path == Path || Bgs.size() != 2) return;
    Path = path;
    if (Tavu::UI::UIImage* image = Bgs[static_cast<std::size_t>(Count)].get()) {
        image->gameObject()->transform()->SetAsLastSibling();
        if (path->empty()) {
            Tavu::QZ::SetImage(image, "");
        } else {
            set_image_add_png(image, *path);
            image->SetNativeSize();
        }
    }
    Fade(Count, 1, kFadeIn);
    // With Count 0, image 0 fades in, Count becomes 1 and image 1 fades out. The next picture then
    // goes to image 1, the hidden one.
    Count = (Count + 1) % 2;
    Fade(Count, 0, kFadeOut);
}

void StorySceneLayer::Fade(int index, double alpha, double seconds) {
    auto& running = fades_[index];
    if (running) running->Kill();
    running = nullptr;
    if (Tavu::UI::UIImage* image = Bgs[static_cast<std::size_t>(index)].get()) running = Tavu::DOFade(image, alpha, seconds);
}

LAYER_REGISTER_CLASS(StorySceneLayer);
LAYER_REGISTER_CLASS(StoryItemLayer);

}  // namespace layer
