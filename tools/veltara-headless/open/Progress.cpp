// Typed arguments of the experience bar and the level-up dialog, as their
// callers open them. The callbacks a caller passes become runner callbacks
// that write a record.
#include <optional>
#include <string>
#include <vector>

#include "Arguments.h"
#include "OpenArgs.h"
#include "system/CommonView/ECDTopWidgetDialog.h"
#include "system/CommonView/OstrelLvUpDialog.h"

namespace runner {

namespace {

using Words = std::vector<Word>;

// Succeeds only when there are exactly count words and each one parses, so a caller may index out
// up to count - 1 without a check of its own. Values are appended in word order, so out must come
// in empty; after a failure it may hold the numbers read before the bad word.
bool Numbers(const Words& words, std::size_t count, std::vector<std::int64_t>& out, std::string& why) {
    if (words.size() != count) {
        why = "takes " + std::to_string(count) + " whole numbers, was given " + std::to_string(words.size()) + " words";
        return false;
    }
    for (const Word& w : words) {
        // A quoted word is refused even when it holds digits, and the bounds passed are those of a
        // signed 32-bit integer, though the result is 64 bits wide.
        std::optional<std::int64_t> n = w.quoted ? std::nullopt : WholeNumber(w.text, INT32_MIN, INT32_MAX);
        if (!n) {
            why = "not a whole number: " + w.text;
            return false;
        }
        out.push_back(*n);
    }
    return true;
}

// Adapts a script callback, called without arguments, to the dialog's signature by dropping the
// object. The closure holds its own copy, so it does not depend on name afterwards.
layer::ECDTopWidgetDialog::Callback Named(const std::string& name) {
    return [call = ScriptCallback(name)](layer::Object*) { call(); };
}

bool ReadBar(const Words& words, layer::ViewArgs& args, std::string& why) {
    std::vector<std::int64_t> n;
    if (!Numbers(words, 4, n, why)) return false;
    layer::ECDTopWidgetDialog::Args a;
    // The words fill the fields by position: 50 5 5 300 gives preExp 50, preLv 5, targetLv 5 and
    // aftExp 300.
    a.preExp = n[0];
    a.preLv = n[1];
    a.targetLv = n[2];
    a.aftExp = n[3];
    a.OnLvUpShowCallback = Named("bar-levelup");
    a.OnShowComplete = Named("bar-complete");
    a.OnDisappearCallback = Named("bar-disappear");
    args = layer::ViewArgs::Of(std::move(a));
    return true;
}

bool ReadLevelUp(const Words& words, layer::ViewArgs& args, std::string& why) {
    std::vector<std::int64_t> n;
    if (!Numbers(words, 2, n, why)) return false;
    args = layer::ViewArgs::Of(layer::OstrelLvUpDialog::Args{n[0], n[1], ScriptCallback("levelup-closed")});
    return true;
}

}  // namespace

RUNNER_OPEN_ARGS(ECDTopWidgetDialog,
                 "PRE_EXP PRE_LV TARGET_LV AFT_EXP (callbacks: bar-levelup, bar-complete, bar-disappear)",
                 "open dialog ECDTopWidgetDialog 50 5 5 300", &ReadBar);
RUNNER_OPEN_ARGS(OstrelLvUpDialog, "PRE_LV AFT_LV (the after-close callback: levelup-closed)",
                 "open dialog OstrelLvUpDialog 5 6", &ReadLevelUp);

}  // namespace runner
