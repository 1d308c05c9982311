// The elf picker as its openers open it: wrapped in the frame, with a mode.
// "base" is the picker's base mode, whose defaults close it on the dimmer,
// the close button and the confirm button. "list" keeps those defaults and
// does what every mode does with the picker: it lists the player's elves in
// key order when the frame opens, shows the confirm button and keeps the
// selection, refreshing the cells it changes; each selection writes the
// record of the runner callback "elf-select" with the entry (from 1).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Arguments.h"
#include "OpenArgs.h"
#include "PickerModes.h"
#include "prepare_require/Base/UIFrame/FramePacker.h"
#include "system/CommonView/ElfSelDialog.h"
#include "system/Data/GameData.h"

namespace runner {

namespace {

class ListingMode : public layer::ElfSelMode {
public:
    void OnPreOpen() override {
        layer::ElfSelDialog* d = layer::ElfSelDialog::Ins;
        if (!d || !layer::GameData::Player) return;
        d->ElfList.clear();
        for (const auto& entry : layer::GameData::Player->ElfDic) d->ElfList.push_back(entry.first);
        if (d->confirmBtn) d->confirmBtn->gameObject()->SetActive(true);
        if (d->ConsumptionBtn) d->ConsumptionBtn->SetActive(false);
        selected_.reset();
        if (!d->loopGrid) return;
        d->loopGrid->SetListItemCount(static_cast<int>(d->ElfList.size()));
        d->loopGrid->RefreshAllShownItem();
    }
    void OnElfSelect(int SelIdx) override {
        layer::ElfSelDialog* d = layer::ElfSelDialog::Ins;
        std::optional<int> before = selected_;
        selected_ = SelIdx;
        WriteCallbackRecord("elf-select", std::to_string(SelIdx));
        if (!d || !d->loopGrid) return;
        if (before) d->loopGrid->RefreshItemByItemIndex(*before - 1);
        d->loopGrid->RefreshItemByItemIndex(SelIdx - 1);
    }

private:
    std::optional<int> selected_;
};

bool ReadPicker(const std::vector<Word>& words, layer::ViewArgs& args, std::string& why) {
    // A feature's own mode, by its word.
    if (const PickerModeEntry* feature = words.empty() || words[0].quoted ? nullptr : FindPickerMode(words[0].text)) {
        std::shared_ptr<layer::ElfSelMode> mode;
        layer::ViewArgs extra;
        if (!feature->read(std::vector<Word>(words.begin() + 1, words.end()), mode, extra, why)) {
            why = feature->word + " " + why;
            return false;
        }
        if (layer::FramePacker::Ins) layer::FramePacker::Ins->Pack<layer::ElfSelDialog>();
        args = layer::ViewArgs::Of(layer::ElfSelDialog::Args{std::move(mode), std::move(extra)});
        return true;
    }
    if (words.size() != 1 || words[0].quoted || (words[0].text != "base" && words[0].text != "list")) {
        why = "takes one word: base or list, or a feature's mode word and its arguments";
        return false;
    }
    std::shared_ptr<layer::ElfSelMode> mode;
    if (words[0].text == "base")
        mode = std::make_shared<layer::ElfSelMode>();
    else
        mode = std::make_shared<ListingMode>();
    // Openers wrap the picker in the frame at their call, before the open is queued.
    if (layer::FramePacker::Ins) layer::FramePacker::Ins->Pack<layer::ElfSelDialog>();
    args = layer::ViewArgs::Of(layer::ElfSelDialog::Args{std::move(mode), {}});
    return true;
}

std::map<std::string, PickerModeEntry>& PickerModes() {
    static std::map<std::string, PickerModeEntry> modes;
    return modes;
}

}  // namespace

bool RegisterPickerMode(PickerModeEntry entry) {
    if (entry.word.empty() || !entry.read || entry.word == "base" || entry.word == "list") return false;
    auto word = entry.word;
    return PickerModes().emplace(std::move(word), std::move(entry)).second;
}

const PickerModeEntry* FindPickerMode(const std::string& word) {
    auto it = PickerModes().find(word);
    return it == PickerModes().end() ? nullptr : &it->second;
}

RUNNER_OPEN_ARGS(ElfSelDialog,
                 "base | list | MODE ARGS... (list: the player's elves; callback: elf-select; MODE: a feature's "
                 "mode, gather AREA_TYPE for a gathering team)",
                 "open dialog ElfSelDialog list", &ReadPicker);

}  // namespace runner
