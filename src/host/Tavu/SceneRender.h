// What the host offers for scenes drawn into a picture: render textures that
// a camera draws into and a raw image shows, and mesh renderers whose
// material (an instance per renderer) scrolls its texture. The headless host
// draws nothing; each records what the layer set, for tests and scenarios.
#pragma once

#include <memory>
#include <string>

#include "host/Tavu/Camera.h"
#include "host/Tavu/GameObject.h"

namespace hostres {
class Node;
}

namespace Tavu {

class RenderTexture {
public:
    RenderTexture(int width, int height, int depth) : width(width), height(height), depth(depth) {}
    static inline int made = 0;  // counted, for tests
    int width;
    int height;
    int depth;  // depth-buffer bits; 0 for none
};

class Material {
public:
    std::string mainTexture;     // resource path of the picture
    Vector2 mainTextureOffset;  // in texture widths and heights; the picture wraps
};

class MeshRenderer : public Component {
public:
    // The material shared by every renderer made from the same prefab.
    std::shared_ptr<Material> sharedMaterial = std::make_shared<Material>();
    // The renderer's own material: an instance of the shared one made on
    // first use, so changing it leaves other renderers alone.
    [[nodiscard]] Material* material();
    [[nodiscard]] bool HasOwnMaterial() const { return own_ != nullptr; }

private:
    std::unique_ptr<Material> own_;
};

namespace UI {
// A picture that shows a texture as it is (a render texture, or one loaded by path).
class UIRawImage : public Component {
public:
    bool enabled = true;
    std::shared_ptr<RenderTexture> texture;
    std::string texturePath;  // set by QZ::SetRawImage
};
}  // namespace UI

// The catalogue's camera and rectangle values of a node.
void ConfigureSceneRender(GameObject* g, const hostres::Node& node);

}  // namespace Tavu
