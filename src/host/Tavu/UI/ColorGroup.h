// A colour group: while tinting is on, its colour multiplies the colour of
// every picture and text of its subtree (the layouts dim a whole character
// or a vine cover through one colour).
#pragma once

#include "host/Tavu/GameObject.h"

namespace Tavu {

class ColorGroup : public Component {
public:
    bool isColor = false;  // tinting on; off, the group changes no colour
    Color color;           // white at first

    void SetColor(const Color& c) {
        color = c;
        ++colorSets;
    }
    int colorSets = 0;

    // The tint an object shows with: the product of the colours of every
    // tinting group on it and above it; white when there is none.
    [[nodiscard]] static Color TintOf(GameObject* object);
};

}  // namespace Tavu
