// Operations that are replaced on a view class at run time: the frame
// wrapper replaces a dialog class's opening, closing, instance handling and
// background settings; the dialog sequence replaces a shown dialog's close
// end and unlock. One slot per class and operation; an empty slot means the
// class's own operation. Every call of these operations goes through the
// slot, also a call made inside a base class's own operation.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/Tavu/Binders.h"
#include "prepare_require/Base/UIFrame/DimmerClient.h"
#include "prepare_require/Base/UIFrame/ViewArgs.h"

namespace layer {

class BaseView;

// Where an opening puts the view's instance, or which object a closing destroys.
struct MannerArgs {
    std::optional<std::string> path;
    Tavu::Transform* parent = nullptr;
    Tavu::Ref<Tavu::GameObject> object;
};

struct ViewOps {
    std::function<void(BaseView&, const std::optional<std::string>& path, Tavu::Transform* parent, const ViewArgs&)>
        OpenView;
    std::function<void(BaseView&, const ViewArgs&)> CloseView;
    std::function<void(BaseView&, bool isOpen, const MannerArgs&)> OpenCloseManner;
    std::function<BgSettingsInfo(BaseView&, bool isOpen)> BgSettings;
    std::function<void(BaseView&, Tavu::ClipArg)> OnViewCloseAft;
    std::function<void(BaseView&)> UnlockDialog;
};

class ViewHooks {
public:
    // The slots of a class, or null when none was ever set.
    [[nodiscard]] static ViewOps* Find(std::string_view className);
    [[nodiscard]] static ViewOps& For(std::string_view className);
    // Every class back to its own operations (layer unload).
    static void Clear();
};

}  // namespace layer
