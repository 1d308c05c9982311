// The host prefab cache: instantiates a prefab of the catalogue by resource
// path under a parent, and binds its binder components before returning.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/Tavu/Binders.h"
#include "host/Tavu/GameObject.h"

namespace hostres {
class Prefab;
class Node;
}  // namespace hostres

namespace Tavu {

class PrefabCatalogue {
public:
    // Adds the prefabs of a catalogue text (protobuf text format). False,
    // with an error record, when it does not parse; a path listed twice keeps
    // its first entry.
    static bool LoadText(std::string_view text, std::string_view origin);
    // The same from a serialised hostres.Catalogue (what the build encodes
    // each res/prefabs/*.txtpb to), with the same nesting limit and checks.
    static bool LoadBinary(std::string_view bytes, std::string_view origin);
    // A *.binpb file loads as binary, any other as text.
    static bool LoadFile(const std::string& path);
    // Every *.txtpb and *.binpb of a folder, in name order (res/prefabs/, or
    // the build's res/prefabs/ of encoded files).
    static bool LoadDirectory(const std::string& dir);
    // The same, the encoded files read and parsed at the catalogue's first
    // use (a lookup, a size, a picture or another load) rather than now, with
    // the same records then: start-up pays for the areas when a prefab is
    // first wanted. Text files and a missing folder are dealt with now.
    static bool LoadDirectoryOnFirstUse(const std::string& dir);
    // A catalogue laid over the loaded one until DropOverlay: a path or
    // picture it lists is found there first, and dropping it leaves the
    // catalogue as loaded, without reading the loaded files again. Parsed and
    // checked as the loads above; a path listed twice among the overlay's
    // files keeps its first entry.
    static bool OverlayText(std::string_view text, std::string_view origin);
    static bool OverlayBinary(std::string_view bytes, std::string_view origin);
    static void DropOverlay();
    [[nodiscard]] static const hostres::Prefab* Find(std::string_view path);
    [[nodiscard]] static std::size_t Size();
    // A picture's own size as the catalogue lists it; none when it does not.
    [[nodiscard]] static std::optional<Vector2> PictureSize(std::string_view path);
    static void Clear();
};

class PrefabCacheUtil {
public:
    // A new instance under parent (null: a scene root), bound; null with an
    // error record when the path is unknown or leaves the data root.
    static GameObject* CreateObjectFromPrefabPathWithParent(std::string_view path, Transform* parent);

    // As above for a cell a list makes for one of its items: an instantiation
    // of its own, with its own budget of objects, however deep in another
    // instantiation's callbacks the list is filled (a dialog that fills its
    // list as it wakes builds as many cells as it has items).
    static GameObject* CreateListCell(std::string_view path, Transform* parent);

    // As above, the new instance placed at a world position.
    static GameObject* CreateObjectFromPrefabPathWithPosition(std::string_view path, const Vector3& position,
                                                              Transform* parent);

    // An object bound to a class without a catalogue entry (scene controllers).
    static GameObject* CreateBoundObject(std::string name, std::string_view className, BinderKind kind,
                                         Transform* parent);

    static void SetClassResolver(ClassResolver resolver);
    [[nodiscard]] static const ClassResolver& Resolver();

    // Element kinds a catalogue node may list ("UIText", "Button", ...).
    using KindFactory = std::function<void(GameObject*)>;
    static void RegisterKind(std::string kind, KindFactory factory);

    static inline int instantiateCount = 0;
};

// Binds every binder below root that is not bound yet, then wakes them, parents
// first; one inactive in the hierarchy wakes when it first becomes active.
void BindAndWake(GameObject* root);

}  // namespace Tavu
