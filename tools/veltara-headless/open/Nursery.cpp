// Typed openings of the nursery's dialogs. The detail dialog takes no
// arguments: its openers name the elf and where they stand first, and so
// does its reader. The growth results take the elf's key and the gain.
#include <optional>
#include <string>
#include <vector>

#include "Arguments.h"
#include "OpenArgs.h"
#include "system/Nursery/ElfDetailController.h"
#include "system/Nursery/ElfGrowUp.h"

namespace runner {

namespace {

using Words = std::vector<Word>;

// An elf key as an unquoted whole number. The range is that of 32 bits, so the cast loses nothing:
// 4294967295 passes and 4294967296 does not.
std::optional<std::uint32_t> Key(const Word& w) {
    auto n = w.quoted ? std::nullopt : WholeNumber(w.text, 0, UINT32_MAX);
    return n ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(*n)) : std::nullopt;
}

// Passes the elf and its opener through static fields of the controller and leaves args empty.
// Both words are checked before either field is written, so a refused command leaves the earlier
// context in place.
bool ReadDetail(const Words& words, layer::ViewArgs& args, std::string& why) {
    if (words.size() != 2 || (words[1].text != "nursery" && words[1].text != "elfsel")) {
        why = "takes an elf key and nursery or elfsel";
        return false;
    }
    auto key = Key(words[0]);
    if (!key) {
        why = "not an elf key: " + words[0].text;
        return false;
    }
    layer::ElfDetailController::Context =
        words[1].text == "nursery" ? layer::ElfDetailController::Nursery : layer::ElfDetailController::ElfSel;
    layer::ElfDetailController::ElfInfo = layer::ElfRef::OfKey(*key);
    args = {};
    return true;
}

// Shared by the three growth results. With a gain, "11 3" becomes key 11 and gain 3; without one,
// "11" becomes key 11 and gain 0.
bool ReadResult(const Words& words, int showType, bool withGain, layer::ViewArgs& args, std::string& why) {
    const std::size_t count = withGain ? 2 : 1;
    if (words.size() != count) {
        why = withGain ? "takes an elf key and a gain" : "takes an elf key";
        return false;
    }
    auto key = Key(words[0]);
    // Starts at 0 rather than empty so that the check below passes for a result without a gain.
    std::optional<std::int64_t> gain = std::int64_t{0};
    if (withGain) gain = words[1].quoted ? std::nullopt : WholeNumber(words[1].text, INT32_MIN, INT32_MAX);
    if (!key || !gain) {
        // A good key means the gain failed, which happens only with two words, so words[1] exists
        // here.
        why = "not a whole number: " + (key ? words[1].text : words[0].text);
        return false;
    }
    args = layer::ViewArgs::Of(layer::ElfGrowUpBase::Args{showType, *key, *gain});
    return true;
}

// The registration takes a reader of three parameters, so each dialog has a small one that fixes
// its show type.
bool ReadLevel(const Words& words, layer::ViewArgs& args, std::string& why) {
    return ReadResult(words, layer::ElfGrowUpBase::ShowType::LevelUp, true, args, why);
}
bool ReadAwaken(const Words& words, layer::ViewArgs& args, std::string& why) {
    return ReadResult(words, layer::ElfGrowUpBase::ShowType::Awake, true, args, why);
}
// Evolution has no gain, so a second word is refused.
bool ReadEvolution(const Words& words, layer::ViewArgs& args, std::string& why) {
    return ReadResult(words, layer::ElfGrowUpBase::ShowType::Evolution, false, args, why);
}

}  // namespace

// The usage and example texts are separate from the reader and must be changed along with it.
RUNNER_OPEN_ARGS(ElfDetailDialog, "KEY nursery|elfsel (the elf and the opener, set as the openers set them)",
                 "open dialog ElfDetailDialog 11 nursery", &ReadDetail);
RUNNER_OPEN_ARGS(ElfGrowUpLevel, "KEY LEVELS", "open dialog ElfGrowUpLevel 11 3", &ReadLevel);
RUNNER_OPEN_ARGS(ElfGrowUpAwaken, "KEY STAGES", "open dialog ElfGrowUpAwaken 11 1", &ReadAwaken);
RUNNER_OPEN_ARGS(ElfGrowUpEvolution, "KEY", "open dialog ElfGrowUpEvolution 11", &ReadEvolution);

}  // namespace runner
