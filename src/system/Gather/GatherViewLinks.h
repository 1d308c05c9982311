// What the gathering controller, the team picker and the area scene ask of
// the gathering window and the prepare dialog. Those views register
// themselves here while they exist (their constructors set Ins, their
// destructors clear it); until a build has them, every call writes an error
// record naming the view and the caller, and does nothing else.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "system/ClientDataStruct/ItemIdNumStruct.h"

namespace layer {

class Object;

// Opens the prepare dialog for an area: it reads the record by type from the
// player state when it shows, so no record outlives the call.
struct GatherPrepareArgs {
    std::int32_t areaType = 0;
};

// Opens the extra-reward dialog of a settlement: the one extra item, a title
// (none: the prefab's own) and what runs once it has closed.
struct GatherExtraGetArgs {
    ItemIdNumStruct item{0, 0};
    std::optional<std::string> title;
    std::function<void()> closeAction;
};

// The gathering window's side.
class GatherMainLink {
public:
    static constexpr std::string_view kClassName = "GatherMainView";
    static inline GatherMainLink* Ins = nullptr;
    virtual ~GatherMainLink() = default;

    // Redraws the tile of an area type.
    virtual void GatherAreaRefresh(std::int32_t areaType) = 0;

    static void Refresh(std::int32_t areaType, std::string_view caller);
    // The screen gathering's requests are sent from: the window, which
    // closes when the scene is left; null while it does not exist.
    [[nodiscard]] static const Object* Screen();
};

// The prepare and explore dialog's side.
class GatherPrepareLink {
public:
    static constexpr std::string_view kClassName = "GatherPrepareExploreView";
    static inline GatherPrepareLink* Ins = nullptr;
    // Values of the dialog's mode.
    enum Mode { Prepare = 1, Exploring = 2, ToExplore = 3 };
    virtual ~GatherPrepareLink() = default;

    // The area type the dialog shows while it is open (shown or animating); none while closed.
    [[nodiscard]] virtual std::optional<std::int32_t> OpenAreaType() const = 0;
    // Open, shown and not yet asked to close.
    [[nodiscard]] virtual bool CanViewClose() const = 0;
    virtual void SetMode(int mode) = 0;
    // Closes without its clip: the scene it shows is going.
    virtual void CloseNow() = 0;
    virtual void RefreshView() = 0;
    // The picker's selection changed.
    virtual void OnSelElf() = 0;
    virtual void OnUnSelElf() = 0;

    // Tells the dialog of a change of the picker's selection.
    static void SelectionChanged(bool selected, std::string_view caller);
    // The open dialog's area type; none, with a record naming the caller
    // when the build has no dialog, while it is closed.
    [[nodiscard]] static std::optional<std::int32_t> OpenFor(std::string_view caller);
    // The dialog when it is open for that area, else null (a record when the
    // build has no dialog).
    [[nodiscard]] static GatherPrepareLink* OpenForArea(std::int32_t areaType, std::string_view caller);
};

}  // namespace layer
