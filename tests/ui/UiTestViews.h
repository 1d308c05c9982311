// Windows and dialogs for the framework's tests: every hook writes one line
// to the journal ("ChainA:OnShowView:tag"), and a click on their button,
// wrapped by their InteractEventPacker, writes "ChainA:click".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"
#include "prepare_require/Base/UIFrame/FramePacker.h"
#include "prepare_require/Base/UIFrame/UIItem.h"
#include "prepare_require/Base/UIFrame/UIWindow.h"

namespace layer::uitest {

std::vector<std::string>& Journal();
// The journal lines of one class (its name and the colon cut off).
std::vector<std::string> JournalOf(std::string_view cls);

struct ProbeArgs {
    std::string tag;
};

template <typename Base>
class Probe : public Base {
public:
    Tavu::Ref<Tavu::UIEventListener> btn;
    int updates = 0;
    int bgClicks = 0;
    std::function<void()> onShow;  // runs inside OnShowView

    void DeclareOutlets(Tavu::OutletBinder& b) override { b.Element("btn", btn); }
    void Note(const std::string& what) { Journal().push_back(std::string(this->ClassName()) + ":" + what); }
    void OnShowView(const ViewArgs& args) override {
        const ProbeArgs* a = args.template As<ProbeArgs>();
        Note("OnShowView:" + (a ? a->tag : std::string("none")));
        if (btn) btn->OnClick(this->InteractEventPacker([this](Tavu::UIEventListener*) { Note("click"); }));
        if (onShow) onShow();
    }
    void OnHideView(const ViewArgs& args) override {
        const ProbeArgs* a = args.template As<ProbeArgs>();
        Note("OnHideView:" + (a ? a->tag : std::string("none")));
    }
    void OnPreOpen() override { Note("OnPreOpen"); }
    void OnAftOpen() override { Note("OnAftOpen"); }
    void OnPreClose() override { Note("OnPreClose"); }
    void OnAftClose() override { Note("OnAftClose"); }
    void OnUpdateView(double) override { ++updates; }
};

template <typename Base>
class ChainProbe : public Probe<Base> {
public:
    void OnLoseFocus() override { this->Note("OnLoseFocus"); }
    void OnRegainFocus() override { this->Note("OnRegainFocus"); }
    void OnBgClick() override {
        ++this->bgClicks;
        Base::OnBgClick();
    }
};

#define LAYER_UI_PROBE(Name, Kind)  \
    class Name : public Kind {      \
        LAYER_CLASS(Name)           \
    public:                         \
        static inline Name* Ins = nullptr; \
    };

LAYER_UI_PROBE(WindowA, Probe<UIWindow>)
LAYER_UI_PROBE(WindowB, Probe<UIWindow>)
LAYER_UI_PROBE(PlainD, Probe<UIDialog>)
LAYER_UI_PROBE(ChainA, ChainProbe<ChainDialog>)
LAYER_UI_PROBE(ChainB, ChainProbe<ChainDialog>)
LAYER_UI_PROBE(ChainC, ChainProbe<ChainDialog>)
LAYER_UI_PROBE(AllyAll, ChainProbe<ChainDialog>)
LAYER_UI_PROBE(PairX, ChainProbe<ChainDialog>)
LAYER_UI_PROBE(PairY, ChainProbe<ChainDialog>)

// A dialog shown in the wooden frame, asking for a top component.
class FramedProbe : public ChainProbe<ChainDialog>, public FramedDialog {
    LAYER_CLASS(FramedProbe)
public:
    static inline FramedProbe* Ins = nullptr;
    Object* upAtPreOpen = nullptr;
    void OnShowView(const ViewArgs& args) override {
        ChainProbe<ChainDialog>::OnShowView(args);
        upComPath = "t/ui/top";
    }
    void OnPreOpen() override {
        upAtPreOpen = UpComponent;
        ChainProbe<ChainDialog>::OnPreOpen();
    }
};

// The top component of the frame.
class TopProbe : public Probe<UIItem> {
    LAYER_CLASS(TopProbe)
};

// A list cell.
class ListCellProbe : public Probe<UIItem> {
    LAYER_CLASS(ListCellProbe)
public:
    void OnScrollCellIndex() override { Note("cell idx " + std::to_string(idx) + " id " + std::to_string(id)); }
};

}  // namespace layer::uitest
