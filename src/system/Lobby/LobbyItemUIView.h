// The label layer over the lobby scene: title plates, notification bubbles
// and NPC task tips that follow scene objects. Each registered object owns an
// element that the layer moves to the screen point of its anchor every frame
// while the view is shown. The lobby controller opens it under the lobby
// window at each wake and closes it at teardown; closing it destroys every
// element.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "prepare_require/Base/UIFrame/BaseView.h"

namespace layer {

class LobbyItemUIView : public BaseView {
    LAYER_CLASS(LobbyItemUIView)
public:
    static inline LobbyItemUIView* Ins = nullptr;
    static constexpr std::string_view kPrefabPath = "prefabs/ui/home/view/LobbyItemUIView";

    // What the layer keeps for a registered object.
    class Element {
    public:
        virtual ~Element() = default;
        virtual void OnUpdateView(double dt) = 0;
        virtual void RefreshView() = 0;
        // Destroys the element's objects.
        virtual void Destroy() = 0;
    };

    // The one instance, made when the module loads.
    LobbyItemUIView();
    ~LobbyItemUIView() override;

    // The base's teardown, then every element destroyed and forgotten.
    void OnDestroy() override;
    // Only while the view state is shown (not the object's active flag, so
    // elements keep following while the layer is hidden).
    void OnUpdateView(double dt) override;
    // Refreshes every element (task and level changes).
    void RefreshView() override;

    // Stores an element for a key (a scene item, or an object that is its own
    // element); an element the key had already is destroyed first. The owned
    // form hands the element to the layer; the other leaves it with its owner,
    // which removes it before it goes.
    void AddLobbyItemUI(const void* key, std::unique_ptr<Element> itemUI);
    void AddLobbyItemUI(const void* key, Element* itemUI);
    // Destroys the key's element, when there is one, and forgets it.
    void RemoveLobbyItemUI(const void* key);

    [[nodiscard]] Element* Find(const void* key) const;
    [[nodiscard]] std::size_t Count() const { return UIDic.size(); }

    // Registered keys with their elements, in registration order.
    struct Entry {
        const void* key = nullptr;
        Element* element = nullptr;
        std::unique_ptr<Element> owned;
    };
    std::vector<Entry> UIDic;

private:
    void Store(const void* key, Element* element, std::unique_ptr<Element> owned);
    void DestroyAll();
};

}  // namespace layer
