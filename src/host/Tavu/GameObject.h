// Scene objects of the headless host: a name, an active flag, a parent,
// ordered children, components and a transform. Handles (Ref) read as null once
// their object is destroyed; the memory itself is released at the host's safe
// point, so a pointer taken during a frame never dangles within it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Tavu {

class GameObject;

struct Vector3 {
    double x = 0, y = 0, z = 0;
    friend bool operator==(const Vector3&, const Vector3&) = default;
    Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
};
struct Vector2 {
    double x = 0, y = 0;
    friend bool operator==(const Vector2&, const Vector2&) = default;
};
struct Color {
    double r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// A component belongs to one scene object and dies with it.
class Component {
public:
    virtual ~Component() = default;
    [[nodiscard]] GameObject* gameObject() const { return owner_; }
    // Called when the owner's active-in-hierarchy changes or it is destroyed.
    virtual void OnHostEnable() {}
    virtual void OnHostDisable() {}
    virtual void OnHostDestroy() {}

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
};

// A safe handle to a scene object, its transform or one of its components.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(std::weak_ptr<GameObject> owner, T* ptr) : owner_(std::move(owner)), ptr_(ptr) {}
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : owner_(other.owner()), ptr_(other.raw()) {}

    [[nodiscard]] T* get() const;
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    [[nodiscard]] const std::weak_ptr<GameObject>& owner() const { return owner_; }
    [[nodiscard]] T* raw() const { return ptr_; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    std::weak_ptr<GameObject> owner_;
    T* ptr_ = nullptr;
};

class Transform {
public:
    [[nodiscard]] GameObject* gameObject() const { return owner_; }

    Vector3 localPosition;
    Vector3 localScale{1, 1, 1};
    Vector3 localEulerAngles;
    Vector2 anchoredPosition;  // UI placement relative to the parent's anchor
    Vector2 sizeDelta;         // UI rectangle size

    // World position: the parent's world position plus the scaled local one.
    [[nodiscard]] Vector3 position() const;
    void SetPosition(const Vector3& world);
    [[nodiscard]] Vector3 lossyScale() const;
    // A world point in this transform's local space (the inverse of
    // position()); an axis of scale 0 maps to 0.
    [[nodiscard]] Vector3 InverseTransformPoint(const Vector3& world) const;

    [[nodiscard]] Transform* parent() const;
    // Moves under another parent (null: the scene root); keeps the local values.
    void SetParent(Transform* parent);
    [[nodiscard]] int childCount() const;
    [[nodiscard]] Transform* GetChild(int index) const;
    // A child path "a/b/c" below this transform; null when not there.
    [[nodiscard]] Transform* Find(std::string_view path) const;
    // Place among the siblings; later siblings are drawn over earlier ones.
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
};

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    // Creates an object under parent (null: a root of the host's scene).
    static std::shared_ptr<GameObject> Create(std::string name, GameObject* parent = nullptr);
    ~GameObject();

    [[nodiscard]] std::uint64_t id() const { return id_; }
    [[nodiscard]] const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] bool activeSelf() const { return active_self_; }
    [[nodiscard]] bool activeInHierarchy() const;
    [[nodiscard]] bool destroyed() const { return destroyed_; }
    // Delivers OnDisable/OnEnable to the subtree whose active-in-hierarchy changes.
    void SetActive(bool active);

    [[nodiscard]] Transform* transform() { return &transform_; }
    [[nodiscard]] GameObject* parent() const { return parent_; }
    [[nodiscard]] const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    [[nodiscard]] GameObject* FindChild(std::string_view name) const;
    // "a/b/c" below this object; "a/cell[2]" is the second child named cell.
    [[nodiscard]] GameObject* FindPath(std::string_view path) const;
    [[nodiscard]] std::string Path() const;
    void SetParent(GameObject* parent);

    template <typename C, typename... Args>
    C* AddComponent(Args&&... args) {
        auto c = std::make_unique<C>(std::forward<Args>(args)...);
        C* raw = c.get();
        raw->owner_ = this;
        components_.push_back(std::move(c));
        if constexpr (TakesHostCalls<C>()) ++listeners_;
        return raw;
    }
    template <typename C>
    [[nodiscard]] C* GetComponent() const {
        for (auto& c : components_)
            if (auto* p = dynamic_cast<C*>(c.get())) return p;
        return nullptr;
    }
    template <typename C>
    C* GetOrAddComponent() {
        if (auto* c = GetComponent<C>()) return c;
        return AddComponent<C>();
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <typename C>
    [[nodiscard]] Ref<C> RefOf(C* component) {
        return Ref<C>(weak_from_this(), component);
    }
    [[nodiscard]] Ref<GameObject> SelfRef() { return Ref<GameObject>(weak_from_this(), this); }
    [[nodiscard]] Ref<Transform> TransformRef() { return Ref<Transform>(weak_from_this(), &transform_); }

    // Destroys the object and its subtree: OnDisable (if active) then
    // OnDestroy, depth first; afterwards every handle reads as null.
    void Destroy();

    // Every live root object of the host's scene, in creation order.
    [[nodiscard]] static std::vector<GameObject*> Roots();
    // Releases destroyed objects; the host calls it at its safe point.
    static void CollectDestroyed();
    // Destroys every root (host reset).
    static void DestroyAll();
    [[nodiscard]] static std::size_t LiveCount();
    // Finds by absolute path from the roots ("Canvas/LayoutDialog/UITip").
    [[nodiscard]] static GameObject* FindByPath(std::string_view path);

private:
    friend class Transform;
    struct Made;
    // Whether a kind of component answers enabling, disabling or destruction:
    // one that keeps all three of Component's empty calls needs no visit from
    // the walks that deliver them. One whose override is out of reach counts.
    template <typename C>
    static constexpr bool TakesHostCalls() {
        using Call = void (Component::*)();
        if constexpr (requires { &C::OnHostEnable; &C::OnHostDisable; &C::OnHostDestroy; })
            return !std::is_same_v<decltype(&C::OnHostEnable), Call> ||
                   !std::is_same_v<decltype(&C::OnHostDisable), Call> ||
                   !std::is_same_v<decltype(&C::OnHostDestroy), Call>;
        else
            return true;
    }
    explicit GameObject(std::string name);
    void DeliverActive(bool nowActive);
    void DestroyTree();

    std::uint64_t id_;
    std::string name_;
    bool active_self_ = true;
    bool destroyed_ = false;
    std::uint32_t listeners_ = 0;  // components that take the host's calls
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
};

template <typename T>
T* Ref<T>::get() const {
    if (!ptr_) return nullptr;
    auto o = owner_.lock();
    if (!o || o->destroyed()) return nullptr;
    return ptr_;
}

}  // namespace Tavu
