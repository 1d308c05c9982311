// The experience widget of the top bar: the bar, the grade title and the
// total experience. A show slides in, fills the bar from the start ratio to
// the end ratio (wrapping once, with the level-up effect, when the level
// rose), waits for the effect, then slides out.
#pragma once

#include <cstdint>
#include <vector>

#include "host/Tavu/Particle.h"
#include "host/Tavu/Tween.h"
#include "host/Tavu/UI/UIElements.h"
#include "system/CommonView/ECDTopWidgetDialog.h"

namespace layer {

// Holder of the bar's speed, in full bars per second.
struct ExpShowWidget {
    static constexpr double SPEED = 1;
};

class ECDTopWidgetDialog::PlayerExpShowWidget : public Object {
    LAYER_CLASS_NAMED(PlayerExpShowWidget, "ECDTopWidgetDialog.PlayerExpShowWidget")
public:
    enum Step { Empty = 0, Appear = 1, Show = 2, Complete = 3, Disappear = 4 };
    using Callback = ECDTopWidgetDialog::Callback;

    // An empty bar is the fill 0.08, a full one 0.92.
    [[nodiscard]] static double FillOf(double ratio) { return 0.84 * ratio + 0.08; }

    Tavu::Ref<Tavu::UI::UIImage> expBar;
    Tavu::Ref<Tavu::TweenAnimation> tweener;
    Tavu::Ref<Tavu::GameObject> fx_shengji;
    Tavu::Ref<Tavu::UI::UIText> nameText;
    Tavu::Ref<Tavu::UI::UIText> text_exp;

    std::int64_t preLv = 0;
    std::int64_t targetLv = 0;
    double curExpRatio = 0;
    std::int64_t curshowLv = 0;
    double aftExpRatio = 0;
    Callback OnLvUpShowCallback;
    Callback OnShowComplete;
    Callback OnDisappearCallback;
    Tavu::BoundRef<Object> target;
    Step step = Empty;
    double timer = 0;
    double aniTime = 0;
    std::vector<Tavu::Ref<Tavu::ParticleSystem>> EffectCollection;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnDestroy() override;

    // Starts a show; false, with an error record and nothing changed, for a
    // loss of level or of experience within one level.
    bool PlayerExpShowWidgetOpen(std::int64_t preExp, std::int64_t pre, std::int64_t target_, std::int64_t aftExp,
                                 Callback onLvUpShow, Callback onShowComplete, Tavu::BoundRef<Object> target,
                                 Callback onDisappear);
    // The bar at the player's ratio, the title and the total experience.
    void Refresh();
    void OnUpdate(double dt);

private:
    void ShowBar(double ratio);
    [[nodiscard]] bool EffectPlaying() const;
    bool levelChangeFired_ = false;
};

}  // namespace layer
