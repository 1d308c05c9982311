/*
 * Copies the shared material once; later changes to it miss the copy.
 */
#include "host/Tavu/SceneRender.h"

namespace Tavu {

Material* MeshRenderer::material() {
    if (!own_) own_ = std::make_unique<Material>(sharedMaterial ? *sharedMaterial : Material{});
    return own_.get();
}

}  // namespace Tavu
