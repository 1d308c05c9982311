/*
 * Keeps a catalogue of prefab descriptions parsed from protobuf files and builds object trees from
 * them. Loads place messages in an arena and index their prefabs by path; a lookup first reads
 * files whose load was deferred, then tries the overlay before the loaded set. An instantiation
 * builds the whole tree depth first within an object budget, then binds the script envoys in it,
 * and only then wakes them. Catalogue, kinds, class resolver and budget are static state used
 * without locks, so calls from several threads at once would need outside ordering.
 */
#include "host/Tavu/PrefabCacheUtil.h"

#include <fcntl.h>
#include <google/protobuf/arena.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/text_format.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "host/Tavu/Animator.h"
#include "host/Tavu/FileLoader.h"
#include "host/Tavu/LegacyAnimation.h"
#include "host/Tavu/LogMgr.h"
#include "host/Tavu/Particle.h"
#include "host/Tavu/ScrollList.h"
#include "host/Tavu/SceneRender.h"
#include "host/Tavu/TimedItem.h"
#include "host/Tavu/Tween.h"
#include "host/Tavu/UI/CanvasGroup.h"
#include "host/Tavu/UI/CusUIToggle.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UI/LayoutGroup.h"
#include "host/Tavu/UI/RowLayout.h"
#include "host/Tavu/UI/UISizeFitter.h"
#include "host/Tavu/UIEventListener.h"
#include "host/Tavu/UI/ColorGroup.h"
#include "host/Tavu/UI/HitTest.h"
#include "host/Tavu/Collider.h"
#include "host/Tavu/UI/LinkImageText.h"
#include "host/Tavu/UI/NumConWidget2.h"
#include "host/prefabs.pb.h"

namespace Tavu {

namespace {
// One layer of the catalogue. The pointers in files and byPath lead into the arena, so a layer is
// replaced as a whole and never loses its arena alone.
struct CatalogueFiles {
    // The files' messages live in one arena: start-up builds them with few
    // allocations, and a clear frees them at once.
    std::unique_ptr<google::protobuf::Arena> arena = std::make_unique<google::protobuf::Arena>();
    std::vector<hostres::Catalogue*> files;
    // std::less<> lets Find search with a string_view without building a string.
    std::map<std::string, const hostres::Prefab*, std::less<>> byPath;
    // Encoded files listed but not read yet, in load order.
    std::vector<std::string> pending;
};
struct CatalogueState {
    CatalogueFiles loaded;
    // Looked up before what is loaded, and dropped on its own.
    CatalogueFiles overlay;
};
// Built on the first call, so a load made while other static objects are being initialised already
// finds it.
CatalogueState& cat() {
    static CatalogueState s;
    return s;
}
ClassResolver& resolver() {
    static ClassResolver r;
    return r;
}
// Maps a kind named by a catalogue node to the code that adds its component. The built-in kinds
// are filled in once, on first use; RegisterKind writes to the same map and can replace one of
// them.
std::map<std::string, PrefabCacheUtil::KindFactory, std::less<>>& kinds() {
    static std::map<std::string, PrefabCacheUtil::KindFactory, std::less<>> k = [] {
        std::map<std::string, PrefabCacheUtil::KindFactory, std::less<>> m;
        m["UIText"] = [](GameObject* g) { g->GetOrAddComponent<UI::UIText>(); };
        m["UIImage"] = [](GameObject* g) { g->GetOrAddComponent<UI::UIImage>(); };
        m["UIProgress"] = [](GameObject* g) { g->GetOrAddComponent<UI::UIProgress>(); };
        m["SpriteRenderer"] = [](GameObject* g) { g->GetOrAddComponent<SpriteRenderer>(); };
        m["Button"] = [](GameObject* g) { g->GetOrAddComponent<UIEventListener>(); };
        // A toggle joins the group of the nearest node above it that has one.
        m["CusUIToggle"] = [](GameObject* g) { g->GetOrAddComponent<Veltara::CusUIToggle>()->JoinNearestGroup(); };
        m["CusUIToggleGroup"] = [](GameObject* g) { g->GetOrAddComponent<Veltara::CusUIToggleGroup>(); };
        m["UISizeFitter"] = [](GameObject* g) { g->GetOrAddComponent<UI::UISizeFitter>(); };
        m["Animator"] = [](GameObject* g) { g->GetOrAddComponent<Animator>(); };
        m["AniClipEventHandler"] = [](GameObject* g) { g->GetOrAddComponent<AniClipEventHandler>(); };
        m["ParticleSystem"] = [](GameObject* g) { g->GetOrAddComponent<ParticleSystem>(); };
        m["ScrollList"] = [](GameObject* g) { g->GetOrAddComponent<ScrollList>(); };
        // A grid has no component type of its own: it is a ScrollList with its grid flag set.
        m["GridView"] = [](GameObject* g) { g->GetOrAddComponent<ScrollList>()->grid = true; };
        m["Scrollbar"] = [](GameObject* g) { g->GetOrAddComponent<Scrollbar>(); };
        m["TweenAnimation"] = [](GameObject* g) { g->GetOrAddComponent<TweenAnimation>(); };
        m["Animation"] = [](GameObject* g) { g->GetOrAddComponent<Animation>(); };
        m["CanvasGroup"] = [](GameObject* g) { g->GetOrAddComponent<UI::CanvasGroup>(); };
        m["FullScreenRect"] = [](GameObject* g) { g->GetOrAddComponent<UI::FullScreenRect>(); };
        m["ColorGroup"] = [](GameObject* g) { g->GetOrAddComponent<ColorGroup>(); };
        m["Camera"] = [](GameObject* g) { g->GetOrAddComponent<Camera>(); };
        m["RawImage"] = [](GameObject* g) { g->GetOrAddComponent<UI::UIRawImage>(); };
        m["MeshRenderer"] = [](GameObject* g) { g->GetOrAddComponent<MeshRenderer>(); };
        m["LinkImageText"] = [](GameObject* g) { g->GetOrAddComponent<LinkImageText>(); };
        m["NumConWidget2"] = [](GameObject* g) { g->GetOrAddComponent<NumConWidget2>(); };
        return m;
    }();
    return k;
}

// Counts prefabs within prefabs, not child nodes. The outermost prefab builds at depth 0 and a
// reference met at depth 16 is not followed, so a prefab that holds itself once is built 17 times,
// at depths 0 to 16.
constexpr int kMaxNesting = 16;
// The recursion limit given to both parsers, text and binary, so a file cannot pass in one form
// and fail in the other for its depth.
constexpr int kMaxTextNesting = 64;
// Objects one instantiation may build, the instantiations its callbacks make
// included: nesting alone would let a prefab that holds itself a few times
// over build exponentially many.
constexpr int kMaxObjectsPerCall = 10000;

// Shared by an outermost instantiation and the ones its callbacks start. The two flags keep each
// kind of error to one record for that whole group.
struct BuildBudget {
    int calls = 0;  // instantiations on the current call path
    int built = 0;
    bool reported = false;
    bool reportedDepth = false;
};
BuildBudget& budget() {
    static BuildBudget b;
    return b;
}

// Marks an instantiation; the outermost one starts a fresh budget.
class InstantiationScope {
public:
    InstantiationScope() {
        // The test sees the count before it is raised: 0 means outermost, and everything is reset
        // with calls at 1. A call from a callback finds 1 or more, so it goes on with the same
        // object count and the same flags.
        if (budget().calls++ == 0) budget() = {1, 0, false, false};
    }
    // Lowers the call count alone; the object count stays until the next outermost scope resets
    // it.
    ~InstantiationScope() { --budget().calls; }
    InstantiationScope(const InstantiationScope&) = delete;
    InstantiationScope& operator=(const InstantiationScope&) = delete;
};

// One more object for the current instantiation; false, with one error
// record per outermost call, once the budget is spent.
bool TakeObject(const GameObject* parent, std::string_view name) {
    BuildBudget& b = budget();
    // The 10000th object is still granted, the next one is refused.
    if (b.built < kMaxObjectsPerCall) {
        ++b.built;
        return true;
    }
    if (!b.reported) {
        b.reported = true;
        LogMgr::LgError("prefab instance too large: stopped at " + std::to_string(kMaxObjectsPerCall) +
                        " objects, at " + (parent ? parent->Path() + "/" : std::string()) + std::string(name));
    }
    return false;
}

// An effect instance that destroys itself once its lifetime of frame time has passed.
class SelfRemoval : public Component {
public:
    // The timer runs from construction, so the lifetime counts from when the instance is built,
    // not from its first enable.
    explicit SelfRemoval(double lifetime) : timer_(this, lifetime) { timer_.Begin(); }
    // Stopping leaves the remaining time untouched. An effect of 2 seconds disabled after 0.5 goes
    // on with 1.5 when it is enabled again.
    void OnHostDisable() override { timer_.Stop(); }
    void OnHostEnable() override {
        // An enable may arrive while the timer already runs from the constructor, or after it has
        // expired; neither may start it again.
        if (!timer_.running() && !timer_.done) timer_.Begin();
    }
    void OnHostDestroy() override { timer_.Stop(); }

private:
    class Timer : public TimedItem {
    public:
        Timer(SelfRemoval* owner, double lifetime) : owner_(owner), left_(lifetime) {}
        bool done = false;

    protected:
        void Advance(double dt) override {
            left_ -= dt;
            if (left_ > kTimeEpsilon) return;
            // The timer is marked done and stopped before the object is destroyed, so a host
            // callback set off by the destruction finds it finished and cannot restart it.
            done = true;
            Stop();
            if (GameObject* g = owner_->gameObject()) g->Destroy();
        }

    private:
        SelfRemoval* owner_;
        double left_;
    };
    Timer timer_;
};

ClipInfo ToClip(const hostres::Clip& c) {
    ClipInfo info;
    info.name = c.name();
    info.length = c.length();
    info.loop = c.loop();
    info.next = c.next();
    info.speedParameter = c.speed_parameter();
    for (const auto& e : c.events()) info.events.push_back({e.time(), e.method()});
    // Stable, so events at the same time keep their catalogue order.
    std::stable_sort(info.events.begin(), info.events.end(),
                     [](const ClipEventInfo& a, const ClipEventInfo& b) { return a.time < b.time; });
    return info;
}

// Empty clip names leave the envoy's own defaults in place. The animator flag is also set when the
// catalogue did not ask for it but the list has clips.
void FillEnvoyClips(ViewEnvoy* envoy, const google::protobuf::RepeatedPtrField<hostres::Clip>& clips,
                    const std::string& openClip, const std::string& closeClip, bool animator) {
    for (const auto& c : clips) envoy->clips.Add(ToClip(c));
    if (!openClip.empty()) envoy->openClip = openClip;
    if (!closeClip.empty()) envoy->closeClip = closeClip;
    envoy->animator = animator || !clips.empty();
}

// The node's placement, pictures and legacy clips. A value that is no finite
// number reads as its default, so no transform carries one.
double Finite(double v, double fallback) { return std::isfinite(v) ? v : fallback; }
// Expects the node's element kinds to be on the object already: the sprite name goes only to an
// image or renderer that exists, while layout, sprite size and legacy clips add the component they
// need.
void ConfigurePlacement(GameObject* g, const hostres::Node& node) {
    Transform* t = g->transform();
    if (node.has_position())
        t->localPosition = {Finite(node.position().x(), 0), Finite(node.position().y(), 0),
                            Finite(node.position().z(), 0)};
    if (node.has_scale())
        t->localScale = {Finite(node.scale().x(), 1), Finite(node.scale().y(), 1), Finite(node.scale().z(), 1)};
    ConfigureColliders(g, node);
    ConfigureSceneRender(g, node);
    UI::ConfigureRowLayout(g, node);
    if (node.has_vertical_layout()) {
        auto* layout = g->GetOrAddComponent<UI::VerticalLayoutGroup>();
        layout->paddingTop = Finite(node.vertical_layout().padding_top(), 0);
        layout->paddingBottom = Finite(node.vertical_layout().padding_bottom(), 0);
        layout->spacing = Finite(node.vertical_layout().spacing(), 0);
    }
    // Comes before the sprite name, so a node that gives only a size and a sprite has its renderer
    // by the time the name is handed out.
    if (node.has_sprite_size()) {
        auto* sprite = g->GetOrAddComponent<SpriteRenderer>();
        sprite->size = {Finite(node.sprite_size().width(), 0), Finite(node.sprite_size().height(), 0)};
    }
    if (!node.sprite().empty()) {
        if (auto* image = g->GetComponent<UI::UIImage>()) image->sprite = node.sprite();
        if (auto* sprite = g->GetComponent<SpriteRenderer>()) sprite->sprite = node.sprite();
    }
    if (!node.legacy_clips().empty() || !node.legacy_clip().empty()) {
        auto* a = g->GetOrAddComponent<Animation>();
        for (const auto& c : node.legacy_clips()) a->clips.Add(ToClip(c));
        a->clip = node.legacy_clip();
        a->playAutomatically = node.legacy_autoplay();
        // Started last, when clips and clip name are set. The node's own inactive flag is applied
        // at the end of BuildNode and is not seen here, so this test is about the state of the
        // objects above.
        if (a->playAutomatically && !a->clip.empty() && g->activeInHierarchy()) a->Play(a->clip);
    }
}

// Values of the node for the elements it carries.
void ConfigureElements(GameObject* g, const hostres::Node& node) {
    ConfigurePlacement(g, node);
    if (!node.clips().empty() || !node.transitions().empty() || !node.default_state().empty()) {
        auto* a = g->GetOrAddComponent<Animator>();
        for (const auto& c : node.clips()) a->clips.Add(ToClip(c));
        for (const auto& t : node.transitions()) a->transitions.push_back({t.from(), t.trigger(), t.to()});
        a->defaultState = node.default_state();
        // Needs the clips and transitions filled in above, hence last. As with legacy clips, the
        // node's inactive flag has not been applied yet.
        if (!a->defaultState.empty() && g->activeInHierarchy()) a->Play(a->defaultState);
    }
    if (auto* p = g->GetComponent<ParticleSystem>()) {
        // A duration of zero or less counts as not given and keeps the component's default.
        if (node.duration() > 0) p->duration = node.duration();
        p->loop = node.loop();
        // Starts over with the node's duration and loop flag, since adding the component may
        // already have started it with the defaults. Play does nothing on an object that is
        // inactive in the hierarchy.
        if (p->playOnAwake) p->Play();
    }
    if (auto* t = g->GetComponent<TweenAnimation>())
        if (node.duration() > 0) t->duration = node.duration();
    if (auto* list = g->GetComponent<ScrollList>()) {
        // An empty path is allowed and is assigned as it is. A refused one is recorded and leaves
        // the list's cell prefab unchanged, while the rest of the node still builds.
        if (!node.cell_prefab().empty() && !FileLoader::IsSafeRelativePath(node.cell_prefab()))
            LogMgr::LgError("prefab path refused: " + node.cell_prefab());
        else
            list->cellPrefab = node.cell_prefab();
    }
}

// Adds the script envoy a prefab root or node asks for and hands it the tuning values. Returns
// null when neither a binder nor a class is named. A class without a binder gets a plain
// ScriptEnvoy, and so does an unknown binder name, after an error record, so the class is still
// attached.
ScriptEnvoy* AddBinder(GameObject* g, const std::string& binder, const std::string& className,
                       const google::protobuf::Map<std::string, std::string>& tuning, double aniSpeed,
                       double bgAlpha) {
    if (binder.empty() && className.empty()) return nullptr;
    ScriptEnvoy* envoy;
    if (binder == "ViewEnvoy") {
        auto* v = g->AddComponent<ViewEnvoy>(className);
        // Zero is read as not given, so it becomes normal speed rather than a standstill.
        v->aniSpeed = aniSpeed == 0 ? 1 : aniSpeed;
        v->bgAlpha = bgAlpha;
        envoy = v;
    } else if (binder == "ScriptController") {
        envoy = g->AddComponent<ScriptEnvoy>(className, BinderKind::ScriptController);
    } else {
        if (!binder.empty() && binder != "ScriptEnvoy")
            LogMgr::LgError("prefab binder unknown: " + binder + " at " + g->Path());
        envoy = g->AddComponent<ScriptEnvoy>(className);
    }
    for (auto& [k, v] : tuning) envoy->tuning[k] = v;
    return envoy;
}

// Declared ahead because Build and BuildNode call each other for nested prefabs.
GameObject* Build(const hostres::Prefab& prefab, std::string name, GameObject* parent, int depth);

// Makes one node's object, then its elements, their values, its binder and its children, in that
// order, since each step relies on the components added before it. The parent must not be null, as
// the error texts ask for its path.
void BuildNode(const hostres::Node& node, GameObject* parent, int depth) {
    // A refused node is left out with its whole subtree, and its siblings are refused in turn
    // without further records. This also counts the root of a nested prefab, which is why Build
    // itself takes nothing.
    if (!TakeObject(parent, node.name())) return;
    GameObject* g;
    if (!node.prefab().empty()) {
        const hostres::Prefab* nested = PrefabCatalogue::Find(node.prefab());
        if (!nested || depth >= kMaxNesting) {
            if (!nested) {
                LogMgr::LgError("prefab not found: " + node.prefab() + " (nested at " + parent->Path() + ")");
            } else if (!budget().reportedDepth) {
                // Once per call: a prefab that holds itself meets the limit at every leaf.
                budget().reportedDepth = true;
                LogMgr::LgError("prefab nested too deep: " + node.prefab() + " (nested at " + parent->Path() + ")");
            }
            // A plain object takes the place of a prefab that is unknown or too deep, so the
            // node's own components, text and children still have something to sit on.
            g = GameObject::Create(node.name(), parent).get();
        } else {
            g = Build(*nested, node.name(), parent, depth + 1);  // its root is this node's object
        }
    } else {
        g = GameObject::Create(node.name(), parent).get();
    }
    // An unknown kind is recorded and skipped; the node's other kinds are still added.
    for (const auto& kind : node.components()) {
        auto it = kinds().find(kind);
        if (it == kinds().end())
            LogMgr::LgError("prefab element kind unknown: " + kind + " at " + g->Path());
        else
            it->second(g);
    }
    // Text alone is enough to get a UIText, even if the node does not list that kind.
    if (!node.text().empty()) g->GetOrAddComponent<UI::UIText>()->text = node.text();
    ConfigureElements(g, node);
    // A node that places a nested prefab can add an envoy here besides the one Build gave that
    // root. Nodes have no animation speed or background alpha of their own, hence the fixed 1 and
    // 0. The same clips have already gone to the Animator.
    if (auto* envoy = dynamic_cast<ViewEnvoy*>(AddBinder(g, node.binder(), node.class_name(), node.tuning(), 1, 0)))
        FillEnvoyClips(envoy, node.clips(), "", "", false);
    // Children stay at the same depth, as they belong to the same prefab; only following a prefab
    // reference raises it.
    for (const auto& child : node.children()) BuildNode(child, g, depth);
    // Done after the children, so the subtree is built while this node is not yet switched off.
    // Its envoys wake later, in BindAndWake, when the flag already counts.
    if (node.inactive()) g->SetActive(false);
}

// Makes the prefab's root and everything below it, without binding or waking. The caller must have
// taken the root from the budget: BuildNode does so for a nested prefab, Instantiate for the
// outermost one. The result is a plain pointer, so the tree relies on its parent or the scene to
// hold it once the local shared pointer ends.
GameObject* Build(const hostres::Prefab& prefab, std::string name, GameObject* parent, int depth) {
    auto g = GameObject::Create(std::move(name), parent);
    ScriptEnvoy* envoy =
        AddBinder(g.get(), prefab.binder(), prefab.class_name(), prefab.tuning(), prefab.ani_speed(), prefab.bg_alpha());
    if (auto* view = dynamic_cast<ViewEnvoy*>(envoy))
        FillEnvoyClips(view, prefab.clips(), prefab.open_clip(), prefab.close_clip(), prefab.animator());
    if (prefab.has_rect_size())
        g->transform()->sizeDelta = {Finite(prefab.rect_size().width(), 0), Finite(prefab.rect_size().height(), 0)};
    for (const auto& child : prefab.children()) BuildNode(child, g.get(), depth);
    if (prefab.inactive()) g->SetActive(false);
    // A lifetime of zero or less means the instance stays until something else destroys it. Nested
    // prefabs get their own timer in the same way.
    if (prefab.lifetime() > 0) g->AddComponent<SelfRemoval>(prefab.lifetime());
    return g.get();
}

// Lists the envoys parents first. The list is taken before any of them runs, because binding and
// waking can add or remove objects and would disturb a walk in progress; the weak pointer tells
// later whether the raw envoy pointer may still be used.
void CollectBinders(GameObject* g, std::vector<std::pair<std::weak_ptr<GameObject>, ScriptEnvoy*>>& out) {
    for (auto& c : g->components())
        if (auto* e = dynamic_cast<ScriptEnvoy*>(c.get())) out.emplace_back(g->weak_from_this(), e);
    for (auto& child : g->children()) CollectBinders(child.get(), out);
}

// Gives an instance its name: "ui/shop/Panel" becomes "Panel", and a path without a slash is used
// whole.
std::string LastPart(std::string_view path) {
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
}  // namespace

// ---------------------------------------------------------------------------
namespace {
// A message for one more file, owned by the catalogue's arena. One that does
// not parse stays there unused until the catalogue is cleared.
hostres::Catalogue* NewCatalogue(CatalogueFiles& into) {
    return google::protobuf::Arena::CreateMessage<hostres::Catalogue>(into.arena.get());
}

// Keeps a parsed catalogue file and indexes its prefabs by path.
void AddCatalogue(CatalogueFiles& s, hostres::Catalogue* parsed) {
    // Kept even if some of its prefabs are refused below, because PictureSize reads the pictures
    // from this list.
    s.files.push_back(parsed);
    for (const auto& p : parsed->prefabs()) {
        // Only this entry is dropped; the rest of the file is still indexed and the load still
        // counts as successful.
        if (!FileLoader::IsSafeRelativePath(p.path())) {
            LogMgr::LgError("prefab path refused: " + p.path());
            continue;
        }
        // emplace does not overwrite, so the first entry for a path stays. The address stored is
        // that of the message in the arena, which must not be changed after this.
        if (!s.byPath.emplace(p.path(), &p).second) LogMgr::LgError("prefab listed twice: " + p.path());
    }
}

bool EndsWith(std::string_view s, std::string_view end) {
    // The size test comes first, as the subtraction would wrap around for a text shorter than the
    // ending.
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// The whole file by one read of its size (more only if the system hands it
// out in parts); none when it cannot be opened or read, or is no regular file.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::string> bytes;
    // For a folder or another special file the result stays empty, and the descriptor is still
    // closed below. An empty regular file is different: it gives an empty text, not none.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        bytes.emplace(static_cast<std::size_t>(st.st_size), '\0');
        std::size_t have = 0;
        while (have < bytes->size()) {
            const ssize_t n = ::read(fd, bytes->data() + have, bytes->size() - have);
            // A signal interrupted the read before any data came, so the same read is tried again.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            have += static_cast<std::size_t>(n);
        }
        // Cuts off the zero bytes that were never filled: if the file shrank from 100 bytes to 80
        // after its size was taken, 80 remain. Bytes added after that moment are not read.
        bytes->resize(have);
    }
    ::close(fd);
    return bytes;
}

bool ParseText(CatalogueFiles& into, std::string_view text, std::string_view origin) {
    hostres::Catalogue* parsed = NewCatalogue(into);
    google::protobuf::TextFormat::Parser parser;
    // Nesting beyond any real prefab would only let a file exhaust the stack,
    // in the parser and in every walk of the built tree.
    parser.SetRecursionLimit(kMaxTextNesting);
    // The message is indexed only after it has parsed completely, so a broken file adds no prefabs
    // or pictures at all.
    if (!parser.ParseFromString(std::string(text), parsed)) {
        LogMgr::LgError("prefab catalogue does not parse: " + std::string(origin));
        return false;
    }
    AddCatalogue(into, parsed);
    return true;
}

bool ParseBinary(CatalogueFiles& into, std::string_view bytes, std::string_view origin) {
    hostres::Catalogue* parsed = NewCatalogue(into);
    // The coded stream takes its size as an int; a larger input is refused here instead of being
    // cut by the conversion.
    bool ok = bytes.size() <= static_cast<std::size_t>(INT_MAX);
    if (ok) {
        google::protobuf::io::CodedInputStream in(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                  static_cast<int>(bytes.size()));
        // The text load's limit: the built tree is walked as deep as it nests.
        in.SetRecursionLimit(kMaxTextNesting);
        // Parsing can also end successfully at a stray end marker inside the data, so the second
        // test makes sure the input was consumed to its end.
        ok = parsed->ParseFromCodedStream(&in) && in.ConsumedEntireMessage();
    }
    if (!ok) {
        LogMgr::LgError("prefab catalogue does not parse: " + std::string(origin));
        return false;
    }
    AddCatalogue(into, parsed);
    return true;
}
}  // namespace

namespace {
// The files a deferred load listed, read now, in their order and before
// anything loaded after them.
void LoadPending() {
    if (cat().loaded.pending.empty()) return;
    // The list is emptied before the first file is read, because LoadFile calls LoadPending again;
    // with the list still full that would never end. Results are ignored here: the call that
    // deferred the files has long returned, and failures leave their error record.
    std::vector<std::string> pending = std::exchange(cat().loaded.pending, {});
    for (const auto& f : pending) PrefabCatalogue::LoadFile(f);
}

// Lists the catalogue files directly in the folder, without going into subfolders. A folder that
// cannot be opened gives none, while one without such files gives an empty list, which callers
// treat as success.
std::optional<std::vector<std::string>> ListDirectory(const std::string& dir) {
    std::error_code ec;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const auto ext = entry.path().extension();
        if (ext == ".txtpb" || ext == ".binpb") files.push_back(entry.path().string());
    }
    if (ec) {
        LogMgr::LgError("prefab catalogue missing: " + dir);
        return std::nullopt;
    }
    // A folder is listed in no fixed order, and the first entry for a path wins, so sorting makes
    // the outcome the same on every run.
    std::sort(files.begin(), files.end());
    return files;
}
}  // namespace

bool PrefabCatalogue::LoadText(std::string_view text, std::string_view origin) {
    // Deferred files were listed earlier, so they are indexed first and win when this text lists
    // the same path.
    LoadPending();
    return ParseText(cat().loaded, text, origin);
}

bool PrefabCatalogue::LoadBinary(std::string_view bytes, std::string_view origin) {
    LoadPending();
    return ParseBinary(cat().loaded, bytes, origin);
}

bool PrefabCatalogue::OverlayText(std::string_view text, std::string_view origin) {
    // Deferred files are left waiting: the overlay has its own index, so it does not matter which
    // of the two is read first.
    return ParseText(cat().overlay, text, origin);
}

bool PrefabCatalogue::OverlayBinary(std::string_view bytes, std::string_view origin) {
    return ParseBinary(cat().overlay, bytes, origin);
}

// Frees the overlay's arena, so a prefab pointer that Find returned from the overlay must not be
// used afterwards.
void PrefabCatalogue::DropOverlay() { cat().overlay = CatalogueFiles{}; }

bool PrefabCatalogue::LoadDirectory(const std::string& dir) {
    const std::optional<std::vector<std::string>> files = ListDirectory(dir);
    if (!files) return false;
    bool ok = true;
    // LoadFile stands first in the condition, so a failed file does not keep the remaining ones
    // from loading.
    for (const auto& f : *files) ok = LoadFile(f) && ok;
    return ok;
}

// The result covers the listing and the text files read now. A deferred file that is broken shows
// up only as an error record at first use.
bool PrefabCatalogue::LoadDirectoryOnFirstUse(const std::string& dir) {
    const std::optional<std::vector<std::string>> files = ListDirectory(dir);
    if (!files) return false;
    bool ok = true;
    for (const auto& f : *files) {
        // A text file after a deferred one reads the deferred ones first.
        if (EndsWith(f, ".binpb"))
            cat().loaded.pending.push_back(f);
        else
            ok = LoadFile(f) && ok;
    }
    return ok;
}

bool PrefabCatalogue::LoadFile(const std::string& path) {
    // Done before the file is opened, so error records also follow load order. The LoadPending
    // inside the calls below then finds nothing left.
    LoadPending();
    const std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) {
        LogMgr::LgError("prefab catalogue missing: " + path);
        return false;
    }
    return EndsWith(path, ".binpb") ? LoadBinary(*bytes, path) : LoadText(*bytes, path);
}

// The pointer leads into the arena of the layer it was found in and lasts until that layer is
// dropped or cleared. Null means that neither layer lists the path.
const hostres::Prefab* PrefabCatalogue::Find(std::string_view path) {
    LoadPending();
    for (const CatalogueFiles* files : {&cat().overlay, &cat().loaded}) {
        auto it = files->byPath.find(path);
        if (it != files->byPath.end()) return it->second;
    }
    return nullptr;
}

std::size_t PrefabCatalogue::Size() {
    LoadPending();
    std::size_t n = cat().loaded.byPath.size();
    // Counts distinct paths: with a and b loaded and b and c in the overlay, only c is added,
    // which makes 3.
    for (const auto& [path, prefab] : cat().overlay.byPath) n += cat().loaded.byPath.count(path) ? 0 : 1;
    return n;
}

void PrefabCatalogue::Clear() {
    // Deferred files that were never read are forgotten along with the rest.
    cat().loaded = CatalogueFiles{};
    DropOverlay();
}

// ---------------------------------------------------------------------------
void BindAndWake(GameObject* root) {
    // Two passes, so that every envoy collected here is bound before the first one wakes and can
    // reach the others.
    std::vector<std::pair<std::weak_ptr<GameObject>, ScriptEnvoy*>> binders;
    CollectBinders(root, binders);
    for (auto& [owner, envoy] : binders) {
        // An earlier envoy's code may have destroyed this object. Holding it locked also keeps it
        // in memory while its own code runs.
        auto g = owner.lock();
        if (g && !g->destroyed()) envoy->Bind(resolver());
    }
    // Outlets may have added bound children: collect again before waking.
    binders.clear();
    CollectBinders(root, binders);
    for (auto& [owner, envoy] : binders) {
        auto g = owner.lock();
        if (g && !g->destroyed()) envoy->Wake();
    }
}

namespace {
// One instantiation of a prefab path; place, when given, runs on the built
// object before it binds and wakes.
GameObject* Instantiate(std::string_view path, Transform* parent, const std::function<void(GameObject*)>& place) {
    // The path is checked first, so one that leaves the data root is never looked up; it is
    // reported as not found like an unknown one.
    const hostres::Prefab* prefab = FileLoader::IsSafeRelativePath(path) ? PrefabCatalogue::Find(path) : nullptr;
    if (!prefab) {
        LogMgr::LgError("PrefabCacheUtil error : prefab not found " + std::string(path));
        return nullptr;
    }
    // Stays open through binding and waking, so instantiations made by those callbacks draw on the
    // same budget.
    InstantiationScope scope;
    if (!TakeObject(nullptr, path)) return nullptr;
    // Counts builds that really start: failed lookups and objects from CreateBoundObject are not
    // included.
    ++PrefabCacheUtil::instantiateCount;
    GameObject* g = Build(*prefab, LastPart(path), parent ? parent->gameObject() : nullptr, 0);
    // Callbacks may destroy the new object; this reference keeps it readable for the check at the
    // end, which then returns null.
    auto keep = g->shared_from_this();
    if (place) place(g);
    BindAndWake(g);
    return g->destroyed() ? nullptr : g;
}
}  // namespace

GameObject* PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(std::string_view path, Transform* parent) {
    return Instantiate(path, parent, nullptr);
}

GameObject* PrefabCacheUtil::CreateListCell(std::string_view path, Transform* parent) {
    // The enclosing instantiation's budget waits while the cell builds on a
    // fresh one, and goes on as it was after.
    const BuildBudget outer = std::exchange(budget(), BuildBudget{});
    // Puts the outer budget back on every way out, after the cell's own scope has closed. If the
    // outer call had used 9990 objects, the cell may still build 10000, and the outer call then
    // goes on from 9990.
    struct Restore {
        BuildBudget saved;
        ~Restore() { budget() = saved; }
    } restore{outer};
    return Instantiate(path, parent, nullptr);
}

// Takes the place of Build for a single object with one envoy, and shares the running budget when
// called from a callback. Returns null when the budget is spent or the object was destroyed while
// it bound or woke.
GameObject* PrefabCacheUtil::CreateBoundObject(std::string name, std::string_view className, BinderKind kind,
                                               Transform* parent) {
    InstantiationScope scope;
    if (!TakeObject(parent ? parent->gameObject() : nullptr, name)) return nullptr;
    auto g = GameObject::Create(std::move(name), parent ? parent->gameObject() : nullptr);
    if (kind == BinderKind::ViewEnvoy)
        g->AddComponent<ViewEnvoy>(std::string(className));
    else
        g->AddComponent<ScriptEnvoy>(std::string(className), kind);
    BindAndWake(g.get());
    return g->destroyed() ? nullptr : g.get();
}

GameObject* PrefabCacheUtil::CreateObjectFromPrefabPathWithPosition(std::string_view path, const Vector3& position,
                                                                     Transform* parent) {
    // Placed before it wakes: its Awake already sees where it stands.
    return Instantiate(path, parent, [&position](GameObject* g) {
        // The position is captured by reference, which holds because Instantiate calls this before
        // it returns.
        g->transform()->SetPosition({Finite(position.x, 0), Finite(position.y, 0), Finite(position.z, 0)});
    });
}

std::optional<Vector2> PrefabCatalogue::PictureSize(std::string_view path) {
    // Later files do not override earlier ones, as with prefabs.
    LoadPending();
    // A plain search through the files in load order, overlay first, as pictures have no index. A
    // listed size that is not finite reads as 0, which differs from the empty result for an
    // unlisted picture.
    for (const CatalogueFiles* files : {&cat().overlay, &cat().loaded})
        for (const auto* file : files->files)
            for (const auto& pic : file->pictures())
                if (pic.path() == path) return Vector2{Finite(pic.width(), 0), Finite(pic.height(), 0)};
    return std::nullopt;
}

// The resolver is looked up at each Bind, so it has to be set before the first instantiation that
// needs it.
void PrefabCacheUtil::SetClassResolver(ClassResolver r) { resolver() = std::move(r); }
const ClassResolver& PrefabCacheUtil::Resolver() { return resolver(); }

// A kind must be registered before a prefab that lists it is built; until then nodes only record
// it as unknown.
void PrefabCacheUtil::RegisterKind(std::string kind, KindFactory factory) { kinds()[std::move(kind)] = std::move(factory); }

}  // namespace Tavu
