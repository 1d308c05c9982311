// The host's interface elements. Each records what the layer set on it, so a
// test or a scenario can read it back.
#pragma once

#include <string>

#include "host/Tavu/GameObject.h"

namespace Tavu::UI {

class UIText : public Component {
public:
    bool enabled = true;
    std::string text;
    Color color;
    bool raycastTarget = true;
};

class UIImage : public Component {
public:
    bool enabled = true;
    std::string sprite;  // resource path of the picture shown
    Color color;
    double fillAmount = 1;
    bool raycastTarget = true;
    bool gray = false;
    // Gives the rectangle the size of the picture shown, when the catalogue knows it.
    void SetNativeSize();
};

class UIProgress : public Component {
public:
    double value = 0;  // 0..1
};

}  // namespace Tavu::UI

namespace Tavu {

// A picture in the scene (not the interface layer).
class SpriteRenderer : public Component {
public:
    std::string sprite;
    Color color;
    int sortingOrder = 0;
    // The picture's size in world units at scale 1; its bounds are centred
    // on the object's position and scaled with it.
    Vector2 size;
    // Sliced: drawn as a nine-slice picture stretched to size.
    enum class DrawMode { Simple, Sliced };
    DrawMode drawMode = DrawMode::Simple;
    struct Bounds {
        Vector3 center;
        Vector3 extents;  // half the size on each axis
    };
    [[nodiscard]] Bounds bounds() const;
};

}  // namespace Tavu
