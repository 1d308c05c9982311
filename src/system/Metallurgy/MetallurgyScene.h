// The cauldron scene, bound to the root of "prefabs/scene/lianjin/Metallurgy":
// a tap on its button starts an alchemy or a research; it plays the
// cauldron's sequences, its button label and colour, and the result effects.
// Its Ins stays after the scene goes; Live() answers only while it stands.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Tavu/Animator.h"
#include "host/Tavu/GameObject.h"
#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/Base/Single.h"
#include "prepare_require/Value.h"

namespace layer {

class MetallurgyScene : public Single<MetallurgyScene> {
    LAYER_CLASS(MetallurgyScene)
public:
    static constexpr std::string_view kAlchemyClip = "lianjin01";
    static constexpr std::string_view kResearchClip = "lianjin02";
    static constexpr std::string_view kColourClip = "guozibianse";
    static constexpr std::string_view kSpeed = "Speed";
    static constexpr std::string_view kPreludeClip = "popup_ani";
    static constexpr std::string_view kSuccessSound = "sounds/lianjin_success.wav";
    static constexpr double kAlchemyLead = 0.7;    // before the alchemy clip ends
    static constexpr double kResearchLead = 0.5;   // before the research clip ends
    static constexpr double kSuccessSoundLead = 1.3;

    Tavu::Ref<Tavu::GameObject> metBtn;
    Tavu::Ref<Tavu::Animator> cauldronAni;
    Tavu::Ref<Tavu::SpriteRenderer> sadFace;
    Tavu::Ref<Tavu::GameObject> metSucFX;
    Tavu::Ref<Tavu::GameObject> metFailFX;
    Tavu::Ref<Tavu::Animator> btnAni;
    Tavu::Ref<Tavu::Transform> t_position;
    Tavu::Ref<Tavu::Animator> anmt_lcm;

    double metSuccessLength = 0;
    double RefiningSuccessLength = 0;
    std::optional<std::string> LastBtnEffect;
    bool IsAlchemy = true;

    // The instance while its scene object stands; none (with a record) after.
    [[nodiscard]] static MetallurgyScene* Live();

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    // Keeps Ins; removes its listeners and timed steps.
    void OnDestroy() override;

    void OnMouseDown(Tavu::GameObject* obj);
    void StartAlchemy();
    void StartRefining();
    void PlayMetAni(std::function<void()> done);
    void PlayRefiningAni(std::function<void()> done, bool success);
    void ShowHideSucessFx(bool show);
    void ShowHideFailFx(bool show);
    void BtnEffectShowRefresh(bool canAct, std::optional<bool> isAlchemy);
    void MetBtnShowRefresh(std::optional<bool> show = std::nullopt);
    void ChangeMode();
    // The cauldron's anchor in the interface; none (with a record) once the scene has gone.
    [[nodiscard]] std::optional<Tavu::Vector3> AnchorInUI() const;

    // Timed steps still to run, for tests.
    [[nodiscard]] std::size_t PendingSteps() const { return steps_.size(); }

private:
    struct Step {
        double remaining;
        std::function<void()> run;
    };
    void After(double seconds, std::function<void()> run);
    void Tick(double dt);
    void OnRefreshScene(const Values&);
    void OnChangeMode(const Values&);
    void HideWindow();
    std::vector<Step> steps_;
};

}  // namespace layer
