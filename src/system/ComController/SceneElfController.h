// An elf shown in a scene: a skeletal animation built from the elf's
// configuration id. SceneElfController is the view object on the scene-elf
// prefab; it owns the skeleton and forwards the object's life to an attached
// SceneElfHandler, where features put their behaviour. TransitionIndex is an
// index moving from one value to another.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/Tavu/GameObject.h"
#include "host/Tavu/Skeleton.h"
#include "prepare_require/class.h"
#include "prepare_require/vector3.h"

namespace layer {

class ElfInfo;
class SceneElfController;

// The base handler: which elf is shown, its skeleton, its animations and the
// side it faces. Subclasses replace Start, OnUpdate and OnDestroy.
class SceneElfHandler {
public:
    explicit SceneElfHandler(const ElfInfo* elfInfo = nullptr);
    virtual ~SceneElfHandler() = default;

    // Remembers the controller and takes its skeleton.
    virtual void Awake(SceneElfController* controller);
    virtual void Start() {}
    virtual void OnUpdate() {}
    virtual void OnDestroy() {}

    // Sets the record shown; the view is not touched.
    void SceneElfRefreshData(const ElfInfo* elfInfo);
    // Shows the scene elf exactly when there is a record, and loads that
    // elf's skeleton into a re-initialised skeleton.
    void SceneElfRefreshView();
    // Plays on the skeleton's state; absent values are "empty", track 0, no
    // loop, no reset. The track entry, or null when it cannot play.
    std::shared_ptr<Tavu::TrackEntry> PlaySkeletonAni(std::optional<std::string> name = std::nullopt,
                                                      std::optional<int> trackIndex = std::nullopt,
                                                      std::optional<bool> loop = std::nullopt,
                                                      std::optional<bool> reset = std::nullopt);
    // Faces left for true; right for false or absent.
    void TurnFace(std::optional<bool> isLeft = std::nullopt);

    SceneElfController* sceneElfController = nullptr;
    Tavu::Ref<Tavu::SkeletonAnimation> elfSkeleton;
    const ElfInfo* elfInfo = nullptr;
};

class SceneElfController : public Object {
    LAYER_CLASS(SceneElfController)
public:
    static constexpr std::string_view kPrefab = "prefabs/scene/common/SceneElf";
    // The skeletal-animation resource folder.
    static constexpr std::string_view kSkeletonFolder = "spine/";

    Tavu::Ref<Tavu::SkeletonAnimation> elfSkeleton;
    std::shared_ptr<SceneElfHandler> handler;

    // "spine/fairy/<id>/0_SkeletonData.asset".
    [[nodiscard]] static std::string SkeletonDataPath(std::int64_t elfCfgId);
    // The skeleton data of that elf, or null for an absent id.
    [[nodiscard]] static std::shared_ptr<const Tavu::SkeletonData> GetElfSkeletonDataAsset(
        std::optional<std::int64_t> elfCfgId);
    // A new scene elf under parent at localPos with the handler attached;
    // null when the prefab cannot be made.
    static SceneElfController* Create(Tavu::Transform* parent, const LVector3& localPos,
                                      std::shared_ptr<SceneElfHandler> handler);

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void SceneElfControllerUpdate();
    // Attaches the handler in place of any earlier one; an absent handler
    // detaches without calling anything.
    void SceneElfRefresh(std::shared_ptr<SceneElfHandler> newHandler);
};

class TransitionIndex {
public:
    explicit TransitionIndex(std::int64_t initIdx) : fromIdx(initIdx), toIdx(initIdx) {}

    [[nodiscard]] std::int64_t CurIdx() const { return toIdx; }
    // True when idx differs from the target, which it then becomes.
    bool StartTransition(std::int64_t idx);
    void TransitionEnd() { fromIdx = toIdx; }
    [[nodiscard]] bool IsTransition() const { return fromIdx != toIdx; }
    // "from: <fromIdx>; to: <toIdx>".
    [[nodiscard]] std::string ToString() const;

    std::int64_t fromIdx;
    std::int64_t toIdx;
};

}  // namespace layer
