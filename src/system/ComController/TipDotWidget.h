// A bubble over a lobby function entry: shown while its function's count is
// above 0. It checks the count when it starts and once a second after that,
// shown or hidden.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/Tavu/GameObject.h"
#include "prepare_require/class.h"

namespace layer {

class TipDotWidget : public Object {
    LAYER_CLASS(TipDotWidget)
public:
    static constexpr double kPollSeconds = 1;

    std::int64_t ID = 0;

    // Makes the bubble from its prefab under the view layer, gives it the
    // function id (before its Start) and moves it under parent. Null, with an
    // error record, when the prefab does not bind a bubble.
    static TipDotWidget* Create(std::string_view path, Tavu::Transform* parent, std::int64_t funcID);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnUpdate(double dt);
    void Refresh();
};

}  // namespace layer
