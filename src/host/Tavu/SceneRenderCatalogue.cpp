// The catalogue's side of scene rendering, and raw images shown by path.
#include <cmath>

#include "host/Tavu/QZ.h"
#include "host/Tavu/SceneRender.h"
#include "host/prefabs.pb.h"

namespace Tavu {

void QZ::SetRawImage(UI::UIRawImage* image, std::string_view path) {
    if (!image) return;
    // Dropping the render texture leaves the path as the only picture source set on the image.
    image->texture.reset();
    image->texturePath = std::string(path);
}

namespace {
double FiniteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

void ConfigureSceneRender(GameObject* g, const hostres::Node& node) {
    if (node.has_rect_size())
        g->transform()->sizeDelta = {FiniteOr(node.rect_size().width(), 0), FiniteOr(node.rect_size().height(), 0)};
    if (node.has_camera()) {
        auto* camera = g->GetOrAddComponent<Camera>();
        camera->orthographic = false;
        // A field of view that is not finite keeps the camera's present value, whereas a bad
        // rectangle size above becomes 0.
        camera->fieldOfView = FiniteOr(node.camera().field_of_view(), camera->fieldOfView);
    }
    // The picture goes into the shared material, so it reaches the renderers sharing it, except
    // those that already made their own copy through material().
    if (!node.sprite().empty())
        if (auto* mesh = g->GetComponent<MeshRenderer>()) mesh->sharedMaterial->mainTexture = node.sprite();
}

}  // namespace Tavu
