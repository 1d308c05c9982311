#include "host/Tavu/GameObject.h"

#include <algorithm>

namespace Tavu {

namespace {
std::uint64_t next_id = 1;
std::vector<std::shared_ptr<GameObject>>& roots() {
    static std::vector<std::shared_ptr<GameObject>> r;
    return r;
}
// Destroyed objects wait here for the safe point.
std::vector<std::shared_ptr<GameObject>>& graveyard() {
    static std::vector<std::shared_ptr<GameObject>> g;
    return g;
}
std::size_t live_count = 0;

std::vector<std::shared_ptr<GameObject>>& siblings_of(GameObject* parent,
                                                      std::vector<std::shared_ptr<GameObject>>& own) {
    return parent ? own : roots();
}
}  // namespace

// ---------------------------------------------------------------------------
Vector3 Transform::position() const {
    Transform* p = parent();
    if (!p) return localPosition;
    Vector3 ps = p->lossyScale();
    Vector3 pw = p->position();
    return {pw.x + ps.x * localPosition.x, pw.y + ps.y * localPosition.y, pw.z + ps.z * localPosition.z};
}

void Transform::SetPosition(const Vector3& world) {
    Transform* p = parent();
    if (!p) {
        localPosition = world;
        return;
    }
    Vector3 ps = p->lossyScale();
    Vector3 pw = p->position();
    auto div = [](double a, double b) { return b == 0 ? 0.0 : a / b; };
    localPosition = {div(world.x - pw.x, ps.x), div(world.y - pw.y, ps.y), div(world.z - pw.z, ps.z)};
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 s = lossyScale();
    Vector3 w = position();
    auto div = [](double a, double b) { return b == 0 ? 0.0 : a / b; };
    return {div(world.x - w.x, s.x), div(world.y - w.y, s.y), div(world.z - w.z, s.z)};
}

Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    if (!p) return localScale;
    Vector3 ps = p->lossyScale();
    return {ps.x * localScale.x, ps.y * localScale.y, ps.z * localScale.z};
}

Transform* Transform::parent() const {
    return owner_->parent() ? owner_->parent()->transform() : nullptr;
}

void Transform::SetParent(Transform* parent) { owner_->SetParent(parent ? parent->gameObject() : nullptr); }

int Transform::childCount() const { return static_cast<int>(owner_->children().size()); }

Transform* Transform::GetChild(int index) const {
    const auto& c = owner_->children();
    if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
    return c[static_cast<std::size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* g = owner_->FindPath(path);
    return g ? g->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    GameObject* p = owner_->parent();
    const auto& sib = p ? p->children() : roots();
    for (std::size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == owner_) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* p = owner_->parent();
    auto& sib = p ? p->children_ : roots();
    if (sib.empty()) return;
    // Already there (a list placing its cells in order): nothing moves.
    const auto to = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(sib.size()) - 1));
    if (sib[to].get() == owner_) return;
    auto it = std::find_if(sib.begin(), sib.end(), [this](auto& c) { return c.get() == owner_; });
    if (it == sib.end()) return;
    // The ones between shift by one, the rest stay.
    const auto at = sib.begin() + static_cast<std::ptrdiff_t>(to);
    if (it < at)
        std::rotate(it, it + 1, at + 1);
    else
        std::rotate(at, it, it + 1);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// ---------------------------------------------------------------------------
GameObject::GameObject(std::string name) : id_(next_id++), name_(std::move(name)) {
    transform_.owner_ = this;
    ++live_count;
}

GameObject::~GameObject() { --live_count; }

// The object and its count share one allocation: a walk that holds an object
// touches one place, and a list of many cells makes half the allocations.
struct GameObject::Made : GameObject {
    explicit Made(std::string name) : GameObject(std::move(name)) {}
};

std::shared_ptr<GameObject> GameObject::Create(std::string name, GameObject* parent) {
    std::shared_ptr<GameObject> g = std::make_shared<Made>(std::move(name));
    g->parent_ = parent;
    if (parent)
        parent->children_.push_back(g);
    else
        roots().push_back(g);
    return g;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->active_self_ || g->destroyed_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (destroyed_ || active_self_ == active) return;
    bool before = activeInHierarchy();
    active_self_ = active;
    bool after = activeInHierarchy();
    if (before == after) return;
    // Callbacks may destroy this object and reach the safe point.
    auto keep = shared_from_this();
    DeliverActive(after);
}

namespace {
// What a snapshot keeps of a component, and of a child.
Component* EntryOf(const std::unique_ptr<Component>& c) { return c.get(); }
const std::shared_ptr<GameObject>& EntryOf(const std::shared_ptr<GameObject>& k) { return k; }

// The snapshots of the walks below, one stack for every walk on the way: a
// walk takes the entries above the mark it set and gives them back when it
// leaves, so a walk of many objects allocates nothing once the stacks grew.
template <typename T>
class Snapshot {
public:
    template <typename Range>
    explicit Snapshot(const Range& from) : mark_(stack().size()) {
        for (const auto& e : from) stack().push_back(EntryOf(e));
        end_ = stack().size();
    }
    ~Snapshot() { stack().resize(mark_); }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    // By place: a walk inside a callback may grow the stack and move it.
    [[nodiscard]] std::size_t size() const { return end_ - mark_; }
    [[nodiscard]] T& operator[](std::size_t i) const { return stack()[mark_ + i]; }

private:
    static std::vector<T>& stack() {
        static std::vector<T> s;
        return s;
    }
    std::size_t mark_, end_;
};
using ComponentSnapshot = Snapshot<Component*>;
// Shared handles: a callback that reaches the host's safe point releases
// what was destroyed, and a child of the snapshot must outlive its visit.
using ChildSnapshot = Snapshot<std::shared_ptr<GameObject>>;
}  // namespace

void GameObject::DeliverActive(bool nowActive) {
    // Walk a snapshot: callbacks may reshape the tree. The caller keeps this
    // object alive (the entry points hold it, the walk above holds its kids).
    if (listeners_ > 0) {
        const ComponentSnapshot comps(components_);
        for (std::size_t i = 0; i < comps.size(); ++i) {
            if (destroyed_) return;
            if (nowActive)
                comps[i]->OnHostEnable();
            else
                comps[i]->OnHostDisable();
        }
    }
    const ChildSnapshot kids(children_);
    for (std::size_t i = 0; i < kids.size(); ++i) {
        GameObject* k = kids[i].get();
        if (k->active_self_ && !k->destroyed_ && k->parent_ == this) k->DeliverActive(nowActive);
    }
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (auto& c : children_)
        if (!c->destroyed_ && c->name_ == name) return c.get();
    return nullptr;
}

GameObject* GameObject::FindPath(std::string_view path) const {
    const GameObject* g = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* found = g->FindChild(part);
        // "name[N]": the N-th live child of that name, from 1 (cells of a
        // list share their name).
        const std::size_t open = part.rfind('[');
        if (!found && open != std::string_view::npos && open > 0 && part.size() > open + 2 && part.back() == ']') {
            int n = 0;
            for (char ch : part.substr(open + 1, part.size() - open - 2)) {
                if (ch < '0' || ch > '9' || n >= 100000) {
                    n = 0;
                    break;
                }
                n = n * 10 + (ch - '0');
            }
            for (auto& c : g->children_)
                if (n > 0 && !c->destroyed_ && c->name_ == part.substr(0, open) && --n == 0) found = c.get();
        }
        g = found;
        if (!g) return nullptr;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(g);
}

std::string GameObject::Path() const {
    std::string p = name_;
    for (const GameObject* g = parent_; g; g = g->parent_) p = g->name_ + "/" + p;
    return p;
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == parent_ || parent == this) return;
    for (GameObject* a = parent; a; a = a->parent_)
        if (a == this) return;  // would make a cycle
    bool before = activeInHierarchy();
    auto self = shared_from_this();
    auto& from = siblings_of(parent_, parent_ ? parent_->children_ : roots());
    from.erase(std::remove(from.begin(), from.end(), self), from.end());
    parent_ = parent;
    if (parent)
        parent->children_.push_back(self);
    else
        roots().push_back(self);
    bool after = activeInHierarchy();
    if (before != after) DeliverActive(after);
}

void GameObject::Destroy() {
    if (destroyed_) return;
    auto self = shared_from_this();
    if (activeInHierarchy()) DeliverActive(false);
    DestroyTree();
    auto& from = parent_ ? parent_->children_ : roots();
    from.erase(std::remove(from.begin(), from.end(), self), from.end());
    graveyard().push_back(self);
}

void GameObject::DestroyTree() {
    if (destroyed_) return;
    if (listeners_ > 0) {
        const ComponentSnapshot comps(components_);
        for (std::size_t i = 0; i < comps.size(); ++i) comps[i]->OnHostDestroy();
    }
    const ChildSnapshot kids(children_);
    for (std::size_t i = 0; i < kids.size(); ++i) kids[i]->DestroyTree();
    destroyed_ = true;
}

std::vector<GameObject*> GameObject::Roots() {
    std::vector<GameObject*> out;
    for (auto& r : roots())
        if (!r->destroyed_) out.push_back(r.get());
    return out;
}

void GameObject::CollectDestroyed() {
    // Components released here may destroy further objects; loop until quiet.
    while (!graveyard().empty()) {
        auto dead = std::move(graveyard());
        graveyard().clear();
        for (auto& d : dead) {
            d->components_.clear();
            d->children_.clear();
        }
    }
}

void GameObject::DestroyAll() {
    auto all = roots();
    for (auto& r : all) r->Destroy();
    CollectDestroyed();
}

std::size_t GameObject::LiveCount() { return live_count; }

GameObject* GameObject::FindByPath(std::string_view path) {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : roots()) {
        if (r->destroyed_ || r->name_ != first) continue;
        if (slash == std::string_view::npos) return r.get();
        if (GameObject* g = r->FindPath(path.substr(slash + 1))) return g;
    }
    return nullptr;
}

}  // namespace Tavu
