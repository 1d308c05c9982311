// The host's object and screen utilities.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Tavu/GameObject.h"
#include "host/Tavu/UI/UIElements.h"

namespace Tavu {

namespace UI {
class UIRawImage;
}
class Animator;
class Animation;
enum class WrapMode;
class SkeletonData;
class SkeletonAnimationState;
struct TrackEntry;

class QZ {
public:
    // A configured text with its "{0}"-style placeholders filled in order.
    [[nodiscard]] static std::string StringFormat(std::string_view format, const std::vector<std::string>& values);

    static void SetText(UI::UIText* text, std::string_view value);
    static void SetImage(UI::UIImage* image, std::string_view path);
    static void SetSpriteRendererImage(SpriteRenderer* sprite, std::string_view path);
    // A raw image shows the texture at a resource path (host/Tavu/SceneRender.h).
    static void SetRawImage(UI::UIRawImage* image, std::string_view path);
    // Pictures' own sizes by resource path. SetNativeSize gives the image's
    // rectangle the size of the picture it shows; a picture of unknown size
    // leaves it as it is.
    static void SetPictureSize(std::string path, Vector2 size) { picture_sizes_[std::move(path)] = size; }
    static void SetNativeSize(UI::UIImage* image);
    static void DoPanelBounce(Transform* panel, double punch, double duration, int vibrato, double elasticity);
    // Components of type T on an object and its children, inactive ones
    // included, in depth-first order; deep: on the whole subtree, otherwise
    // on the object and its direct children only. None for a gone object.
    template <typename T>
    [[nodiscard]] static std::vector<T*> GetChildComponents(GameObject* object, bool deep = true) {
        std::vector<T*> out;
        for (Component* c : ChildComponents(object, deep))
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    [[nodiscard]] static std::vector<Component*> ChildComponents(GameObject* object, bool deep);

    // Scene objects: destroying one that is gone already does nothing.
    static void Destroy(GameObject* object);
    static void Destroy(const Ref<GameObject>& object) { Destroy(object.get()); }
    static void DestroyAllChild(Transform* parent);
    [[nodiscard]] static bool IsNull(const GameObject* object) { return !object || object->destroyed(); }
    template <typename T>
    [[nodiscard]] static bool IsNull(const Ref<T>& ref) {
        return !ref;
    }
    // Moves transform just before target among target's siblings (drawn just below it).
    static void SetTransformToPreLayer(Transform* transform, Transform* target);
    // A copy of a scene object and its subtree under parent (null: a scene
    // root), as laid out: names, placement, active flags and the elements'
    // settings; each binder binds its class afresh, as an instance of a
    // prefab does, and wakes. Null, with an error record, for an object that
    // is gone. The typed form gives that component of the copy (of a binder,
    // ScriptObj is the copy's bound layer object).
    static GameObject* SceneObjectInstantiate(GameObject* object, Transform* parent);
    template <typename T>
    static T* SceneObjectInstantiate(GameObject* object, Transform* parent) {
        GameObject* copy = SceneObjectInstantiate(object, parent);
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    // Animation clips: a clip's length in seconds (0 without animator or
    // clip); playing a state from a point of its clip (0..1).
    [[nodiscard]] static double GetAniClipLength(const Animator* animator, std::string_view clip);
    static void PlayAnimation(Animator* animator, std::string_view clip, double start, double speed = 1);
    // Skeletal animations (host/Tavu/Skeleton.h): the skeleton data at a
    // resource path, and an animation started on a track of a skeleton's
    // state (null, with an error record, when it cannot play).
    [[nodiscard]] static std::shared_ptr<const SkeletonData> GetSkeletonData(std::string_view path);
    static std::shared_ptr<TrackEntry> SkeletonPlay(SkeletonAnimationState* state, std::string_view name,
                                                    int trackIndex, bool loop, bool reset);

    // Scene placement and legacy clips (host/Tavu/QZScene.cpp).
    // Plays a clip of a legacy animation component from a point of it (0..1);
    // an absent speed or wrap mode leaves the clip's own. Returns the clip's
    // length in seconds (0 without component or clip).
    static double PlayAnimation(Animation* animation, std::string_view clip, double start,
                                std::optional<double> speed = std::nullopt,
                                std::optional<WrapMode> wrap = std::nullopt);
    // The canvas point (canvas units, origin at the canvas centre) over a
    // world position as the main camera sees it; the camera's orthographic
    // size is half the canvas height in world units.
    [[nodiscard]] static Vector3 SwitchPosFromSceneToUI(const Vector3& world);
    static inline int sceneToUIConversions = 0;

    // Screen size in pixels; 0 while unknown.
    [[nodiscard]] static int GetScreenWidth() {
        ++screenWidthQueries;
        return screen_width_;
    }
    [[nodiscard]] static int GetScreenHeight() { return screen_height_; }
    // The UI canvas's size in canvas units.
    [[nodiscard]] static Vector2 GetRealSize() { return real_size_; }
    // The pointer's position in canvas coordinates.
    [[nodiscard]] static Vector3 ScreenPos2CanvasPos() { return pointer_canvas_; }
    // A screen point (pixels, origin bottom left) in canvas coordinates;
    // the origin while the screen size is unknown.
    [[nodiscard]] static Vector3 ScreenToCanvasPos(const Vector3& screen);
    // The pointer on the plane at a depth, as the camera sees it: the inverse
    // of SwitchPosFromSceneToUI for ScreenPos2CanvasPos (the main camera's
    // default size when the camera has none).
    [[nodiscard]] static Vector3 SwitchMousePosToScenePos(Transform* camera, double depth);

    // Host-side set-up (tests, runner).
    static void SetScreen(int width, int height) {
        screen_width_ = width;
        screen_height_ = height;
    }
    static void SetRealSize(Vector2 size) { real_size_ = size; }
    static void SetPointerCanvasPos(Vector3 pos) { pointer_canvas_ = pos; }
    // Counters of what was asked, for tests.
    static inline int screenWidthQueries = 0;
    static inline int bounceCount = 0;
    static void Reset();

private:
    static inline int screen_width_ = 1080;
    static inline int screen_height_ = 1920;
    static inline Vector2 real_size_{1080, 1920};
    static inline Vector3 pointer_canvas_{};
    static inline std::map<std::string, Vector2, std::less<>> picture_sizes_;
};

}  // namespace Tavu
