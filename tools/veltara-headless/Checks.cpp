/*
 * Turns the arguments of a script's expect-... commands into check functions that look at live
 * client state later, and compares a sent message with the one a script expected. One table pairs
 * a check's name, usage and word count with a parse function; ParseCheck finds the row, tests the
 * count and calls it. The parse function validates the arguments and returns a closure, or no
 * value and a reason in why. The closure answers with an empty string when the state holds, else
 * with a sentence saying what was found. Some closures keep pointers taken from the CheckContext,
 * so what these point to must outlive them. CompareWritten stands apart from the table and follows
 * written field paths through both messages.
 */
#include "Checks.h"

#include <cmath>
#include <set>
#include <tuple>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>
#include <google/protobuf/util/message_differencer.h>

#include "Arguments.h"
#include "Body.h"
#include "Paths.h"
#include "ScriptReader.h"
#include "host/DefaultSceneObjectInfo.h"
#include "host/Pyrell/LoginHelper.h"
#include "host/Tavu/Animator.h"
#include "host/Tavu/GameObject.h"
#include "host/Tavu/LegacyAnimation.h"
#include "host/Tavu/SceneUtil.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/DialogBase.h"
#include "prepare_require/Base/UIFrame/BaseView.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/Base/UIFrame/UIWindow.h"
#include "prepare_require/Secrets.h"
#include "system/ComController/RedDotController.h"
#include "system/Data/GameData.h"
#include "util/tavu/enum/Opcode.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace runner {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

// Fields whose values never reach the runner's output.
bool SecretField(const FieldDescriptor* f) { return layer::Secrets::IsSecret(*f); }

// Nothing inside s is escaped. The quotes make an empty text or trailing blanks visible in a
// failure.
std::string Quote(const std::string& s) { return "\"" + s + "\""; }

std::string Joined(const std::vector<std::string>& v, std::string_view empty) {
    if (v.empty()) return std::string(empty);
    std::string out;
    for (const auto& s : v) out += (out.empty() ? "" : " ") + s;
    return out;
}

// ---- Checks ----------------------------------------------------------------

// What was written instead, for a record looked for in vain: the count and
// the first few, shortened.
std::string RecordsWritten(const std::vector<LogRecord>& records) {
    // With 7 records the text counts 7, shows the first five separated by "; " and ends in ";
    // ...)". With 5 or fewer all are shown and the dots are left out.
    constexpr std::size_t kShown = 5;
    if (records.empty()) return " (no record was written since it)";
    std::string out = " (" + std::to_string(records.size()) + (records.size() == 1 ? " record" : " records") +
                      " written since it";
    for (std::size_t i = 0; i < records.size() && i < kShown; ++i)
        out += std::string(i ? "; " : ": ") + LevelTag(records[i].level) + " " + Printable(records[i].message, 100);
    if (records.size() > kShown) out += "; ...";
    return out + ")";
}

// A check on the object at path: a path that names nothing fails, saying
// where it breaks, before look sees an object.
template <typename Look>
Check AtObject(const std::string& path, Look look) {
    return Check([path, look]() -> std::string {
        // The lookup happens at each run of the check and not when the script is parsed, so an
        // object created or destroyed in between is seen as it stands, and no pointer to it is
        // kept.
        Tavu::GameObject* g = Tavu::GameObject::FindByPath(path);
        if (!g) return NoObjectAt(path);
        return look(*g);
    });
}

using Parser = std::optional<Check> (*)(const std::vector<std::string>& w, const std::string& rest, CheckContext& ctx,
                                        std::string& why);

// Shared by expect-log (present true) and expect-no-log (present false). With present, a missing
// record is the failure; without it, the first matching record is. Matching is by exact level and
// plain substring, so an error record does not satisfy a check for a warning.
std::optional<Check> LogCheck(const std::string& rest, CheckContext& ctx, std::string& why, bool present) {
    auto space = rest.find_first_of(" \t");
    Tavu::LogLevel level;
    // ParseLevel writes level only when it returns true, and the failure path returns before level
    // is read. Without a blank in rest, space is npos and substr takes the whole of it, so a lone
    // "error" passes here and fails below for its missing text.
    if (!ParseLevel(rest.substr(0, space), level)) {
        why = "a level is debug, info, warning or error";
        return std::nullopt;
    }
    std::string text;
    if (space != std::string::npos) {
        auto start = rest.find_first_not_of(" \t", space);
        if (start != std::string::npos && !TextArgument(std::string_view(rest).substr(start), text, why))
            return std::nullopt;
    }
    // An empty text is refused however it was written, since find("") succeeds on any message:
    // expect-log would then accept any record of the level and expect-no-log would reject any.
    if (text.empty()) {
        why = "the text to look for is missing";
        return std::nullopt;
    }
    const std::string name(Tavu::LogMgr::LevelName(level));
    auto* records = ctx.records;
    return Check([=]() -> std::string {
        bool seen = false;
        for (auto& r : *records) {
            if (r.level != level || r.message.find(text) == std::string::npos) continue;
            // The text of expect-no-log is often a secret: only its length is
            // shown, in the record too.
            if (!present) {
                // Works on a copy, so the stored record keeps its text for later checks.
                std::string shown = r.message;
                const std::string mask = layer::Secrets::Masked(text);
                // The search goes on after the inserted mask and not at its start. A mask that
                // happened to contain the text would otherwise be found again and the loop would
                // not end.
                for (auto at = shown.find(text); at != std::string::npos; at = shown.find(text, at + mask.size()))
                    shown.replace(at, text.size(), mask);
                return name + " record holding " + mask + " was written: " + Quote(shown);
            }
            // The loop does not stop at the first hit: every record that matches is marked as
            // claimed, so one expect-log accounts for repeated records with the same text. This
            // writes to the shared records, which is why the loop takes them by non-const
            // reference.
            r.claimed = true;
            seen = true;
        }
        if (present && !seen)
            return "no " + name + " record holding " + Quote(text) + " since the last command" +
                   RecordsWritten(*records);
        return {};
    });
}

std::optional<Check> ExpectLog(const std::vector<std::string>&, const std::string& rest, CheckContext& ctx,
                               std::string& why) {
    return LogCheck(rest, ctx, why, true);
}

std::optional<Check> ExpectNoLog(const std::vector<std::string>&, const std::string& rest, CheckContext& ctx,
                                 std::string& why) {
    return LogCheck(rest, ctx, why, false);
}

std::optional<Check> ExpectText(const std::vector<std::string>&, const std::string& rest, CheckContext&,
                                std::string& why) {
    // Splits rest by hand instead of using the word list, because blanks in the text count. For
    // "A/B  hi" the path is "A/B" and the expected text is " hi", with the second blank kept. A
    // path with nothing behind it expects an empty text.
    auto space = rest.find_first_of(" \t");
    const std::string path = rest.substr(0, space);
    std::string text;
    if (space != std::string::npos) {
        // One blank separates the path from the text; the text is compared as written.
        if (!TextArgument(std::string_view(rest).substr(space + 1), text, why)) return std::nullopt;
    }
    if (path.empty()) {
        why = "a path is missing";
        return std::nullopt;
    }
    return AtObject(path, [=](Tavu::GameObject& g) -> std::string {
        // The component is fetched when the check runs. An object without a text element fails
        // even when the expected text is empty, so "shows nothing" is not confused with "cannot
        // show text".
        auto* t = g.GetComponent<Tavu::UI::UIText>();
        if (!t) return "no text element at " + path;
        if (t->text != text) return "text is " + Quote(t->text) + ", expected " + Quote(text);
        return {};
    });
}

// An empty result means the word was neither of the two, which callers must tell apart from false:
// test the optional itself before reading its value.
std::optional<bool> Flag(const std::string& word, std::string_view yes, std::string_view no) {
    if (word == yes) return true;
    if (word == no) return false;
    return std::nullopt;
}

std::optional<Check> ExpectActive(const std::vector<std::string>& w, const std::string&, CheckContext&,
                                  std::string& why) {
    // w[1] is read without a size test here and in the other parsers with a fixed word count.
    // ParseCheck has already refused any other number of words, so the arity in Entries() must
    // cover the highest index its parser uses.
    auto want = Flag(w[1], "true", "false");
    if (!want) {
        why = "the state is true or false";
        return std::nullopt;
    }
    const std::string path = w[0];
    const bool active = *want;
    // A path that names nothing fails either way: a misspelt path must not
    // pass as "not active" (expect-absent says "absent").
    return AtObject(path, [=](Tavu::GameObject& g) -> std::string {
        const bool is = g.activeInHierarchy();
        if (is == active) return {};
        return path + (is ? " is active" : " is inactive");
    });
}

std::optional<Check> ExpectAbsent(const std::vector<std::string>& w, const std::string&, CheckContext&, std::string&) {
    // Does not go through AtObject, which fails on a path that names nothing: here that is the
    // passing case. An inactive object still counts as present, and the failure says which of the
    // two it is.
    const std::string path = w[0];
    return Check([=]() -> std::string {
        Tavu::GameObject* g = Tavu::GameObject::FindByPath(path);
        if (!g) return {};
        return "an object stands at " + path + (g->activeInHierarchy() ? " (active)" : " (inactive)");
    });
}

std::optional<Check> ExpectLongTouch(const std::vector<std::string>& w, const std::string&, CheckContext&,
                                     std::string& why) {
    // Three answers are kept in one optional: true, false, and empty for "none". Comparing two
    // optionals then does the whole check: empty equals empty, while empty and false differ, so
    // "none" is not satisfied by a long touch answered false.
    std::optional<bool> want;
    // For "none" the && stops before the assignment and want stays empty on purpose. For any other
    // word Flag fills it, and an empty result then means the word is invalid.
    if (w[1] != "none" && !(want = Flag(w[1], "true", "false"))) {
        why = "the answer is true, false or none";
        return std::nullopt;
    }
    const std::string path = w[0];
    auto text = [](std::optional<bool> a) { return a ? (*a ? "true" : "false") : "none"; };
    return AtObject(path, [=](Tavu::GameObject& g) -> std::string {
        auto* l = g.GetComponent<Tavu::UIEventListener>();
        if (!l) return "not a button: " + path;
        if (l->LongTouchAnswer() == want) return {};
        return std::string("the long touch of ") + path + " answered " + text(l->LongTouchAnswer());
    });
}

// A scene is named by its controller class: a name no class bears is a typo,
// which would only ever fail (or, in a list, never hold).
bool KnownScene(const std::string& name, std::string& why) {
    // Only the class registry is asked, so a name passes once it is a registered class; whether
    // such a scene was ever entered is left to the check itself.
    if (layer::ClassRegistry::Find(name)) return true;
    why = "not a scene: " + name + " (a scene is named by its controller class)";
    return false;
}

std::optional<Check> ExpectScene(const std::vector<std::string>& w, const std::string&, CheckContext&,
                                 std::string& why) {
    const std::string name = w[0];
    if (!KnownScene(name, why)) return std::nullopt;
    return Check([=]() -> std::string {
        const std::string now = Tavu::SceneUtil::GetCurrentSceneName();
        if (now == name) return {};
        return "the current scene is " + (now.empty() ? std::string("none") : now);
    });
}

std::optional<Check> ExpectSceneStack(const std::vector<std::string>&, const std::string& rest, CheckContext&,
                                      std::string& why) {
    // The words are split here because the list may have any length. A list without names expects
    // an empty stack.
    std::vector<Word> words;
    if (!SplitWords(rest, words, why)) return std::nullopt;
    std::vector<std::string> want;
    for (auto& x : words) {
        if (!KnownScene(x.text, why)) return std::nullopt;
        want.push_back(x.text);
    }
    return Check([=]() -> std::string {
        const auto& stack = Tavu::SceneUtil::Stack();
        // Compares length and order as well as names: with A below B on the stack, "A B" passes,
        // while "B A" and "A" alone both fail.
        if (stack == want) return {};
        return "the scene stack is " + Joined(stack, "empty");
    });
}

std::optional<Check> ExpectWindow(const std::vector<std::string>& w, const std::string&, CheckContext&,
                                  std::string& why) {
    const std::string name = w[0];
    // "none" is accepted before the window classes are searched, and the closure uses the same
    // word when there is no manager or no current window. The two spellings must stay equal, or
    // expect-window none could not pass.
    bool known = name == "none";
    for (const auto& r : layer::UIManager::Windows()) known = known || r.name == name;
    if (!known) {
        why = "not a window class: " + name;
        return std::nullopt;
    }
    return Check([=]() -> std::string {
        layer::UIWindow* cur = layer::UIManager::Ins ? layer::UIManager::Ins->CurWindow : nullptr;
        const std::string now = cur ? std::string(cur->ClassName()) : "none";
        if (now == name) return {};
        return "the open window is " + now;
    });
}

std::optional<Check> ExpectDialog(const std::vector<std::string>& w, const std::string&, CheckContext&,
                                  std::string& why) {
    // Ready is only something a script can ask for. The state found at run time is Open, Unfocused
    // or Closed, and readiness is decided from Open together with the reason in busy.
    enum State { Open, Ready, Unfocused, Closed };
    State want;
    if (w[1] == "open") want = Open;
    else if (w[1] == "ready") want = Ready;
    else if (w[1] == "unfocused") want = Unfocused;
    else if (w[1] == "closed") want = Closed;
    else {
        why = "the state is open, ready, unfocused or closed";
        return std::nullopt;
    }
    const std::string name = w[0];
    // A dialog of the UI manager, or one of the older pop-ups on the host's stack (the timed tip).
    const bool managed = layer::UIManager::Ins && layer::UIManager::Ins->GetDialogPath(name);
    // The name is tested while the script is parsed, so a misspelt class is reported at once.
    // Otherwise "closed" would pass for it, because no instance of that name is ever found. The
    // manager is consulted only if it exists by then; the class registry is the second chance.
    if (!managed && !layer::ClassRegistry::Find(name)) {
        why = "not a dialog class: " + name;
        return std::nullopt;
    }
    return Check([=]() -> std::string {
        // Starting from Closed covers a class without an instance, a view whose ViewState is not
        // Show, and an older dialog without a dialogId. Only positive evidence below changes it.
        State is = Closed;
        // Why an open dialog is not ready yet; empty when it takes input.
        std::string busy;
        layer::Object* ins = layer::InsOfClass(name);
        if (auto* v = dynamic_cast<layer::BaseView*>(ins)) {
            auto* chained = dynamic_cast<layer::ChainDialog*>(v);
            // Only a ChainDialog can be Unfocused. Any other view in the Show state counts as
            // Open, and so does a chained one that has not lost the focus.
            if (v->ViewState == layer::BaseView::Show) is = chained && chained->loseFocus ? Unfocused : Open;
            // A reason is sought only for an animated view that is Open and refuses input. A view
            // that is no AniView has no such test, leaves busy empty and is ready as soon as it is
            // shown.
            if (auto* ani = dynamic_cast<layer::AniView*>(v); is == Open && ani && !ani->CanInteract())
                busy = WhyNoInput(*ani);
        } else if (auto* d = dynamic_cast<layer::DialogBaseCore*>(ins)) {
            // The older pop-ups have no ViewState: a set dialogId marks them as open, and it is
            // also the key to their entry in the host's dialog manager. Without an entry nothing
            // holds the dialog back, so it reads as ready.
            if (d->dialogId) {
                is = Open;
                const Tavu::DialogMgr::Entry* e = Tavu::DialogMgr::Ins()->Find(*d->dialogId);
                if (e && e->showLeft > 0) busy = name + " is still opening";
            }
        }
        // The order of these tests matters. For a dialog still opening, "open" passes at the
        // second line, while "ready" misses both and gets busy as its failure. Busy cannot be
        // empty there, since an Open dialog with nothing in busy has already passed as ready.
        if (is == Open && busy.empty() && want == Ready) return {};
        if (is == want) return {};
        if (is == Open && want == Ready) return busy;
        return name + (is == Open ? " is open" : is == Unfocused ? " is open behind another dialog" : " is closed");
    });
}

std::optional<Check> ExpectChain(const std::vector<std::string>&, const std::string& rest, CheckContext&,
                                 std::string& why) {
    std::vector<Word> words;
    if (!SplitWords(rest, words, why)) return std::nullopt;
    std::vector<std::string> want;
    for (auto& x : words) want.push_back(x.text);
    return Check([=]() -> std::string {
        std::vector<std::string> chain;
        if (auto* m = layer::UIManager::Ins) {
            for (int id : m->ChainDialogLink) {
                auto it = m->ChainDialogDic.find(id);
                // An id without an entry in ChainDialogDic keeps its place in the chain as "?", so
                // the other names are not shifted and the failure shows where the gap is.
                chain.push_back(it == m->ChainDialogDic.end() ? "?" : it->second);
            }
        }
        if (chain == want) return {};
        return "the dialog chain is " + Joined(chain, "empty");
    });
}

std::optional<Check> ExpectQueue(const std::vector<std::string>& w, const std::string&, CheckContext&,
                                 std::string& why) {
    // A negative count, a fraction or a number above one million is refused here, so the cast to
    // size_t below cannot wrap or lose digits.
    auto n = WholeNumber(w[0], 0, 1'000'000);
    if (!n) {
        why = "the request count is a whole number from 0";
        return std::nullopt;
    }
    const auto want = static_cast<std::size_t>(*n);
    return Check([=]() -> std::string {
        // Without a UI manager the queue counts as empty, so expect-queue 0 passes before the
        // manager exists.
        const std::size_t queued = layer::UIManager::Ins ? layer::UIManager::Ins->ChainDilogHandlerQueue.size() : 0;
        if (queued == want) return {};
        return std::to_string(queued) + " dialog requests are queued";
    });
}

std::optional<Check> ExpectQueueWait(const std::vector<std::string>& w, const std::string&, CheckContext&,
                                     std::string&) {
    const std::string name = w[0];
    return Check([=]() -> std::string {
        std::vector<std::string> waiting;
        if (auto* m = layer::UIManager::Ins) {
            // Marks in ChianDialogHandlerKey count only while the drain is Suspended; in another
            // state the answer is "none" even if some are set. Two marked classes are joined as "A
            // B", which matches neither name alone, so the check passes only when the named class
            // is the sole one waited for.
            if (m->drainState() == layer::UIManager::DrainState::Suspended)
                for (const auto& [cls, marked] : m->ChianDialogHandlerKey)
                    if (marked) waiting.push_back(cls);
        }
        const std::string now = Joined(waiting, "none");
        if (now == name) return {};
        return "the dialog queue waits for " + now;
    });
}

std::optional<Check> ExpectSound(const std::vector<std::string>& w, const std::string&, CheckContext& ctx,
                                 std::string&) {
    const std::string path = w[0];
    // Keeps the address and not the number, so the closure starts from the value soundsBefore has
    // when it runs. The context must therefore stay alive and in place as long as the check does.
    const std::size_t* from = &ctx.soundsBefore;
    return Check([=]() -> std::string {
        const auto& effects = Veltara::SoundManager::Instance().effects;
        std::vector<std::string> played;
        // Effects before this index belong to earlier commands and are passed over. With 4 before
        // and 6 now, only entries 4 and 5 are compared; if nothing was added the loop does not run
        // and the failure lists "none".
        for (std::size_t i = *from; i < effects.size(); ++i) {
            if (effects[i].path == path) return {};
            played.push_back(effects[i].path);
        }
        return "sounds played since the last command: " + Joined(played, "none");
    });
}

std::optional<Check> ExpectMusic(const std::vector<std::string>& w, const std::string&, CheckContext&, std::string&) {
    // An empty bgMusic is how silence shows up in the sound manager, so "none" is turned into an
    // empty path here and back into "none" in the failure text.
    const std::string path = w[0] == "none" ? std::string() : w[0];
    return Check([=]() -> std::string {
        const std::string& now = Veltara::SoundManager::Instance().bgMusic;
        if (now == path) return {};
        return "the music is " + (now.empty() ? std::string("none") : now);
    });
}

std::optional<Check> ExpectImage(const std::vector<std::string>& w, const std::string&, CheckContext&, std::string&) {
    const std::string path = w[0];
    const std::string sprite = w[1];
    return AtObject(path, [=](Tavu::GameObject& g) -> std::string {
        std::string shown;
        // The UI image is looked for first, so it decides on an object that also has a
        // SpriteRenderer. An object with neither fails with its own message instead of reading as
        // an empty sprite.
        if (auto* image = g.GetComponent<Tavu::UI::UIImage>()) shown = image->sprite;
        else if (auto* picture = g.GetComponent<Tavu::SpriteRenderer>()) shown = picture->sprite;
        else return "no image at " + path;
        if (shown == sprite) return {};
        return path + " shows " + (shown.empty() ? std::string("nothing") : Quote(shown));
    });
}

std::optional<Check> ExpectAnim(const std::vector<std::string>& w, const std::string&, CheckContext&, std::string&) {
    const std::string path = w[0];
    const std::string clip = w[1];
    return AtObject(path, [=](Tavu::GameObject& g) -> std::string {
        std::string now;
        // An Animator takes precedence over a legacy Animation on the same object. Only the name
        // is compared, not whether the clip is still running.
        if (auto* animator = g.GetComponent<Tavu::Animator>()) now = animator->CurrentState();
        else if (auto* legacy = g.GetComponent<Tavu::Animation>()) now = legacy->CurrentClip();
        else return "no animator or animation at " + path;
        if (now == clip) return {};
        return path + " plays " + (now.empty() ? std::string("nothing") : Quote(now));
    });
}

std::optional<Check> ExpectDot(const std::vector<std::string>& w, const std::string&, CheckContext&,
                               std::string& why) {
    // The id may be negative, the count may not. Both are parsed before either is tested, so one
    // message serves for whichever is wrong.
    auto id = WholeNumber(w[0], INT32_MIN, INT32_MAX);
    auto n = WholeNumber(w[1], 0, INT32_MAX);
    if (!id || !n) {
        why = "a function id and a count are whole numbers";
        return std::nullopt;
    }
    const std::int64_t func = *id;
    const std::int64_t want = *n;
    return Check([=]() -> std::string {
        const int now = layer::RedDotController::GetDotNum(func);
        if (now == want) return {};
        return "the dot count of " + std::to_string(func) + " is " + std::to_string(now);
    });
}

std::optional<Check> ExpectCamera(const std::vector<std::string>& w, const std::string&, CheckContext&,
                                  std::string& why) {
    double want[3];
    for (int i = 0; i < 3; ++i) {
        // The bound of kMaxCoordinate applies in both directions. All three numbers are read
        // before the closure is made, so a bad one is a fault of the script and not a failed
        // check.
        auto v = RealNumber(w[static_cast<std::size_t>(i)], -kMaxCoordinate, kMaxCoordinate);
        if (!v) {
            why = "a coordinate is a finite number";
            return std::nullopt;
        }
        want[i] = *v;
    }
    const double x = want[0], y = want[1], z = want[2];
    return Check([=]() -> std::string {
        Tavu::Transform* cam = DefaultSceneObjectInfo::MainCam;
        if (!cam) return "there is no main camera";
        const auto p = cam->position();
        constexpr double kClose = 1e-3;
        // The tolerance holds for each axis and not for the distance: 0.0009 off on all three
        // passes although the point is about 0.0016 away, while 0.002 off on one axis fails.
        // Written as "close enough passes", the test also fails for a NaN position, because
        // comparisons with NaN are false.
        if (std::fabs(p.x - x) <= kClose && std::fabs(p.y - y) <= kClose && std::fabs(p.z - z) <= kClose) return {};
        return "the camera is at " + layer::RealText(p.x) + " " + layer::RealText(p.y) + " " + layer::RealText(p.z);
    });
}

std::optional<Check> ExpectPosition(const std::vector<std::string>& w, const std::string&, CheckContext&,
                                    std::string& why) {
    double want[3];
    for (int i = 0; i < 3; ++i) {
        // The index is shifted by one because w[0] is the path: X, Y and Z are w[1] to w[3].
        auto v = RealNumber(w[static_cast<std::size_t>(i + 1)], -kMaxCoordinate, kMaxCoordinate);
        if (!v) {
            why = "a coordinate is a finite number";
            return std::nullopt;
        }
        want[i] = *v;
    }
    const std::string path = w[0];
    const double x = want[0], y = want[1], z = want[2];
    return AtObject(path, [=](Tavu::GameObject& g) -> std::string {
        const auto p = g.transform()->position();
        constexpr double kClose = 1e-3;
        if (std::fabs(p.x - x) <= kClose && std::fabs(p.y - y) <= kClose && std::fabs(p.z - z) <= kClose) return {};
        return path + " is at " + layer::RealText(p.x) + " " + layer::RealText(p.y) + " " + layer::RealText(p.z);
    });
}

std::optional<Check> ExpectPlayer(const std::vector<std::string>& w, const std::string&, CheckContext&,
                                  std::string& why) {
    const std::string field = w[0];
    auto want = WholeNumber(w[1], INT64_MIN, INT64_MAX);
    if (!want) {
        why = "the value is a whole number";
        return std::nullopt;
    }
    // The reader is chosen while the script is parsed, so an unknown field is reported even if no
    // player exists yet. It takes the player as an argument and holds no reference to one, so the
    // check reads whichever player is current when it runs.
    std::function<std::int64_t(const layer::PlayerData&)> read;
    if (field == "level") read = [](const layer::PlayerData& p) { return p.Level; };
    else if (field == "exp") read = [](const layer::PlayerData& p) { return p.Exp; };
    else if (field == "guide") read = [](const layer::PlayerData& p) { return p.GuideID; };
    else if (field == "uid") read = [](const layer::PlayerData& p) { return p.UID; };
    else if (field == "gold")
        read = [](const layer::PlayerData& p) { return p.GetGoodsNum(layer::Enum::ItemSpecial::IsGold); };
    else if (field.rfind("item:", 0) == 0) {
        // For "item:500" the five characters of the prefix are dropped and 500 is parsed. The
        // bounds are those of a 32-bit id, which makes the cast below exact.
        auto item = WholeNumber(std::string_view(field).substr(5), INT32_MIN, INT32_MAX);
        if (!item) {
            why = "an item id is a whole number: item:ID";
            return std::nullopt;
        }
        const auto id = static_cast<std::int32_t>(*item);
        read = [id](const layer::PlayerData& p) { return p.GetGoodsNum(id); };
    } else {
        why = "a player field is level, exp, gold, guide, uid or item:ID";
        return std::nullopt;
    }
    const std::int64_t value = *want;
    return Check([=]() -> std::string {
        // The player may not exist until later, so this is tested on each run and fails with its
        // own sentence instead of reading as 0.
        if (!layer::GameData::Player) return "there is no player state";
        const std::int64_t now = read(*layer::GameData::Player);
        if (now == value) return {};
        return "the player's " + field + " is " + std::to_string(now);
    });
}

// A number that has no opcode name is shown in decimal, so an unknown request still appears in the
// failure.
std::string OpcodeText(std::uint16_t opcode) {
    auto o = layer::Enum::OpcodeFromNumber(opcode);
    return o ? std::string(layer::Enum::OpcodeName(*o)) : std::to_string(opcode);
}

std::optional<Check> ExpectNotSent(const std::vector<std::string>& w, const std::string&, CheckContext& ctx,
                                   std::string& why) {
    auto op = layer::Enum::OpcodeFromName(w[0]);
    if (!op) {
        why = "not an opcode name: " + w[0];
        return std::nullopt;
    }
    const std::uint16_t number = layer::Enum::OpcodeNumber(*op);
    // Points to the index of the first request not yet matched and is read when the check runs, so
    // requests matched since parsing are left out. The name is turned into its number beforehand,
    // because sent messages are compared by number.
    const std::size_t* seen = ctx.sentSeen;
    const std::string name = w[0];
    return Check([=]() -> std::string {
        const auto& sent = Pyrell::LoginHelper::SentMessages();
        for (std::size_t i = *seen; i < sent.size(); ++i)
            if (sent[i].opcode == number) return "a " + name + " was sent";
        return {};
    });
}

std::optional<Check> ExpectNoMoreSent(const std::vector<std::string>&, const std::string&, CheckContext& ctx,
                                      std::string&) {
    const std::size_t* seen = ctx.sentSeen;
    return Check([=]() -> std::string {
        const auto& sent = Pyrell::LoginHelper::SentMessages();
        if (*seen >= sent.size()) return {};
        std::vector<std::string> names;
        for (std::size_t i = *seen; i < sent.size(); ++i) names.push_back(OpcodeText(sent[i].opcode));
        return "requests sent and not expected: " + Joined(names, "");
    });
}

// One row of the table: what help and the count test need, and the function that parses the
// arguments. A new check needs only a parser and a row in Entries().
struct Entry {
    CheckSpec spec;
    Parser parse;
};

// Built on first use and not changed afterwards, so the pointers that FindCheck hands out stay
// valid until the program ends. The last number of a spec is how many words the check takes. With
// -1 the count is not tested and the parser deals with rest itself, as the checks with free text
// or a list of names do.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {{"expect-log", "LEVEL TEXT", "a LEVEL record holding TEXT was written since the last command",
          "expect-log error func is lock.", -1}, &ExpectLog},
        {{"expect-no-log", "LEVEL TEXT", "no LEVEL record holding TEXT was written since the last command",
          "expect-no-log error nil == msg", -1}, &ExpectNoLog},
        {{"expect-text", "PATH TEXT", "the text element at PATH shows exactly TEXT (all after the one blank behind PATH, trailing blanks included); or \"TEXT\" quoted, with \\\" \\\\ \\n escapes",
          "expect-text Canvas/LayoutDialog/UITip/Text \"\"", -1}, &ExpectText},
        {{"expect-active", "PATH true|false", "the object at PATH is (not) active in the hierarchy",
          "expect-active Canvas/LayoutView/UILogin false", 2}, &ExpectActive},
        {{"expect-absent", "PATH", "no object stands at PATH (a check on a path that names nothing fails otherwise)",
          "expect-absent Canvas/LayoutDialog/UITipPopup", 1}, &ExpectAbsent},
        {{"expect-long-touch", "PATH true|false|none",
          "the long touch of the last press on the button at PATH was answered true (a handler acted) or false, or "
          "none has fired since that press began",
          "expect-long-touch Canvas/LayoutDialog/UIItemInfoPopup/stuffDealPanel/numSelectWidget/add true", 2},
         &ExpectLongTouch},
        {{"expect-scene", "NAME", "the current scene is NAME", "expect-scene LobbyController", 1}, &ExpectScene},
        {{"expect-scene-stack", "[NAME...]", "the scene stack is these scenes, bottom first",
          "expect-scene-stack LoginController LobbyController", -1}, &ExpectSceneStack},
        {{"expect-window", "CLASS|none", "the open window is CLASS", "expect-window LoginView", 1}, &ExpectWindow},
        {{"expect-dialog", "CLASS open|ready|unfocused|closed",
          "the dialog CLASS is shown with the focus (its open clip may still run), ready (shown, its open clip "
          "ended, taking input: a click now reaches it), shown behind the chain's front, or not shown (a dialog in "
          "its close animation reads closed)",
          "expect-dialog UIMessageChoose closed", 2}, &ExpectDialog},
        {{"expect-chain", "[CLASS...]", "the dialog chain is these dialogs, bottom first (no CLASS: the chain is empty)",
          "expect-chain UIMessageChoose", -1}, &ExpectChain},
        {{"expect-queue", "N", "N dialog requests wait in the UI manager's queue", "expect-queue 0", 1}, &ExpectQueue},
        {{"expect-queue-wait", "CLASS|none", "the UI manager's queue waits for the animation of CLASS",
          "expect-queue-wait none", 1}, &ExpectQueueWait},
        {{"expect-sound", "PATH", "the sound effect PATH was played since the last command",
          "expect-sound sounds/error.wav", 1}, &ExpectSound},
        {{"expect-music", "PATH|none", "the background music is PATH", "expect-music sounds/BGM_main.mp3", 1}, &ExpectMusic},
        {{"expect-image", "PATH SPRITE", "the image or scene picture at PATH shows SPRITE",
          "expect-image Canvas/LayoutView/UIHome/tran_daily_btn/btn_checkin/img_checkin texture/home/checkin", 2},
         &ExpectImage},
        {{"expect-anim", "PATH CLIP", "the animator (or legacy animation) at PATH plays CLIP, or last played it",
          "expect-anim SceneRoot/Lobby/monv monvdonghuajiaoheihei", 2}, &ExpectAnim},
        {{"expect-dot", "ID N", "the notification dot of function ID counts N", "expect-dot 300 0", 2}, &ExpectDot},
        {{"expect-camera", "X Y Z", "the main camera stands at X Y Z (within 0.001)", "expect-camera 0 0 -10", 3},
         &ExpectCamera},
        {{"expect-position", "PATH X Y Z", "the object at PATH stands at X Y Z in the world (within 0.001)",
          "expect-position SceneRoot/GatherScene_2/rtCam 0 1 -10", 4}, &ExpectPosition},
        {{"expect-player", "FIELD N", "the player's level, exp, gold, guide, uid or item:ID count is N",
          "expect-player item:500 1200", 2}, &ExpectPlayer},
        {{"expect-not-sent", "NAME", "no NAME is among the requests not yet matched by expect-sent",
          "expect-not-sent C2G_GetEnterData", 1}, &ExpectNotSent},
        {{"expect-no-more-sent", "", "every request sent was matched by expect-sent", "expect-no-more-sent", 0},
         &ExpectNoMoreSent},
    };
    return entries;
}

// ---- Request comparison ----------------------------------------------------

std::string FieldText(const Message& m, const FieldDescriptor* f) {
    // The index -1 stands for a singular field. The text is not masked: CompareWritten uses it to
    // compare and puts it in a message only when the field is not secret.
    std::string s;
    google::protobuf::TextFormat::PrintFieldValueToString(m, f, -1, &s);
    return s;
}

// One element of a repeated field (or the value of a map entry, index -1) as
// a failure shows it: on one line, shortened, secrets inside as their length.
std::string ElementText(const Message& m, const FieldDescriptor* f, int index) {
    const auto* r = m.GetReflection();
    // Comes before any printing, so the value of a secret field is not even formatted. Secrets
    // deeper inside a message element are left to MaskedOneLine.
    if (SecretField(f)) return "(secret)";
    std::string s;
    if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
        s = MaskedOneLine(index < 0 ? r->GetMessage(m, f) : r->GetRepeatedMessage(m, f, index));
    } else {
        google::protobuf::TextFormat::PrintFieldValueToString(m, f, index, &s);
    }
    return Printable(s, 120);
}

bool SameElement(const Message& e, const Message& a, const FieldDescriptor* f, int i, int j) {
    // Messages are compared field by field by protobuf. Other types are compared through their
    // printed text, which spares a case for each scalar type; i and j are places in e and a and
    // need not be equal.
    if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE)
        return google::protobuf::util::MessageDifferencer::Equals(e.GetReflection()->GetRepeatedMessage(e, f, i),
                                                                  a.GetReflection()->GetRepeatedMessage(a, f, j));
    std::string x, y;
    google::protobuf::TextFormat::PrintFieldValueToString(e, f, i, &x);
    google::protobuf::TextFormat::PrintFieldValueToString(a, f, j, &y);
    return x == y;
}

// The entries of a map field in key order (the wire and the map keep none a
// run can rely on): each key as a number or a text, and its place in the field.
struct MapKey {
    // At most one of the two numbers is set and the other stays 0, so within one map the
    // comparison falls to the right member. Numeric order puts 2 before 10, where the text would
    // put "10" first. Unsigned keys have a member of their own because a large uint64 would turn
    // negative in an int64. For string keys both numbers are 0 and the text decides.
    std::int64_t number = 0;
    std::uint64_t unsignedNumber = 0;
    std::string text;
    int index = 0;
    [[nodiscard]] bool operator<(const MapKey& o) const {
        return std::tie(number, unsignedNumber, text) < std::tie(o.number, o.unsignedNumber, o.text);
    }
};

std::vector<MapKey> MapEntries(const Message& m, const FieldDescriptor* f) {
    const auto* r = m.GetReflection();
    const FieldDescriptor* key = f->message_type()->map_key();
    std::vector<MapKey> keys;
    // Reflection presents a map field as a repeated field of entry messages with a key and a
    // value. The index is stored before sorting, since it is the way back to the entry once the
    // keys have moved.
    for (int i = 0; i < r->FieldSize(m, f); ++i) {
        const Message& entry = r->GetRepeatedMessage(m, f, i);
        const auto* er = entry.GetReflection();
        MapKey k;
        k.index = i;
        switch (key->cpp_type()) {
            case FieldDescriptor::CPPTYPE_INT32: k.number = er->GetInt32(entry, key); break;
            case FieldDescriptor::CPPTYPE_INT64: k.number = er->GetInt64(entry, key); break;
            case FieldDescriptor::CPPTYPE_UINT32: k.unsignedNumber = er->GetUInt32(entry, key); break;
            case FieldDescriptor::CPPTYPE_UINT64: k.unsignedNumber = er->GetUInt64(entry, key); break;
            case FieldDescriptor::CPPTYPE_BOOL: k.number = er->GetBool(entry, key); break;
            default: break;
        }
        // Set for every key type because messages print it between the brackets. A string key is
        // printed with its quotes, as in counts["a"]. For numbers it does not affect the order,
        // since equal numbers print alike.
        k.text = FieldText(entry, key);
        keys.push_back(std::move(k));
    }
    std::stable_sort(keys.begin(), keys.end());
    return keys;
}

// The first entry of a map field, in key order, that differs: missing,
// another value, or one not expected. Empty when the maps agree.
std::string MapDiffers(const Message& e, const Message& a, const FieldDescriptor* f, const std::string& walked) {
    const FieldDescriptor* value = f->message_type()->map_value();
    const std::vector<MapKey> want = MapEntries(e, f);
    const std::vector<MapKey> got = MapEntries(a, f);
    // The return type is spelled out to keep this a reference. A deduced one would be Message by
    // value, and that class is abstract.
    auto entry = [&](const Message& m, const MapKey& k) -> const Message& {
        return m.GetReflection()->GetRepeatedMessage(m, f, k.index);
    };
    auto shown = [&](const Message& m, const MapKey& k) { return ElementText(entry(m, k), value, -1); };
    std::size_t i = 0, j = 0;
    // Walks both sorted lists together. With keys 1, 3 expected and 1, 2, 3 received, the pair 1
    // agrees, then 2 is less than 3 and is reported as not expected. The first test handles a
    // finished received list, the second a finished expected one, so neither index runs past its
    // end. Past both tests the keys are equal and only the values can differ.
    while (i < want.size() || j < got.size()) {
        if (j == got.size() || (i < want.size() && want[i] < got[j]))
            return walked + "[" + want[i].text + "] is missing, expected " + shown(e, want[i]);
        if (i == want.size() || got[j] < want[i])
            return walked + "[" + got[j].text + "] is " + shown(a, got[j]) + ", not expected";
        if (!google::protobuf::util::MessageDifferencer::Equals(entry(e, want[i]), entry(a, got[j])))
            return walked + "[" + want[i].text + "] is " + shown(a, got[j]) + ", expected " + shown(e, want[i]);
        ++i;
        ++j;
    }
    return {};
}

// The first element of a list that differs, by place, with both values; or
// the first one too many or missing. Empty when the lists agree.
std::string ListDiffers(const Message& e, const Message& a, const FieldDescriptor* f, const std::string& walked) {
    const int ne = e.GetReflection()->FieldSize(e, f);
    const int na = a.GetReflection()->FieldSize(a, f);
    // Compares by place over the shared length first, so an element inserted at the front is
    // reported as a different value at [0] and not as one too many.
    for (int i = 0; i < ne && i < na; ++i)
        if (!SameElement(e, a, f, i, i))
            return walked + "[" + std::to_string(i) + "] is " + ElementText(a, f, i) + ", expected " +
                   ElementText(e, f, i);
    const std::string counted = walked + " has " + std::to_string(na) + (na == 1 ? " entry" : " entries") +
                                ", expected " + std::to_string(ne) + ": ";
    // Reached only when the shared part agrees, so the first surplus element stands at ne.
    // Expecting 4, 7 and getting 4, 7, 9 gives "has 3 entries, expected 2", followed by the
    // element [2] with its value 9.
    if (na > ne)
        return counted + walked + "[" + std::to_string(ne) + "] is " + ElementText(a, f, ne) + ", not expected";
    if (ne > na) return counted + walked + "[" + std::to_string(na) + "] is missing, expected " + ElementText(e, f, na);
    return {};
}

}  // namespace

// Returns the first reason that applies, or an empty text when the view takes input. Closing is
// tested before ViewState so that a view on its way out is called closing even if it no longer
// counts as shown. The last line gives a general reason, so a view that refuses input never gets
// an empty answer; ExpectDialog relies on this, because an empty one would read as a pass.
std::string WhyNoInput(const layer::AniView& view) {
    const std::string name(view.ClassName());
    if (view.AniState == layer::AniView::Closing) return name + " is closing";
    if (view.ViewState != layer::BaseView::Show) return name + " is not shown";
    if (view.AniState == layer::AniView::Opening) return name + " is still opening";
    if (view.CanInteract()) return {};
    const layer::ChainDialog* front = layer::UIManager::Ins ? layer::UIManager::Ins->GetCurChainDialog() : nullptr;
    if (front && front != &view) return name + " is behind " + std::string(front->ClassName());
    return name + " takes no input";
}

const char* LevelTag(Tavu::LogLevel level) {
    switch (level) {
        case Tavu::LogLevel::Debug: return "D";
        case Tavu::LogLevel::Info: return "I";
        case Tavu::LogLevel::Warning: return "W";
        case Tavu::LogLevel::Error: return "E";
    }
    // Reached only by a value outside the four levels. With no default in the switch, a compiler
    // can warn when a level is added and not handled.
    return "?";
}

// Accepts exact lower-case words only. On false the caller's level is left as it was, so it must
// not be read without testing the result.
bool ParseLevel(std::string_view s, Tavu::LogLevel& level) {
    if (s == "debug") level = Tavu::LogLevel::Debug;
    else if (s == "info") level = Tavu::LogLevel::Info;
    else if (s == "warning") level = Tavu::LogLevel::Warning;
    else if (s == "error") level = Tavu::LogLevel::Error;
    else return false;
    return true;
}

const std::vector<CheckSpec>& CheckSpecs() {
    // Copies the specs out of the table once, in table order. These are other objects than those
    // FindCheck points to, but ParseCheck looks a spec up by name, so one from either source
    // works.
    static const std::vector<CheckSpec> specs = [] {
        std::vector<CheckSpec> v;
        for (const auto& e : Entries()) v.push_back(e.spec);
        return v;
    }();
    return specs;
}

// The name must match in full. A null result means that the word is no check.
const CheckSpec* FindCheck(std::string_view name) {
    for (const auto& e : Entries())
        if (e.spec.name == name) return &e.spec;
    return nullptr;
}

std::optional<Check> ParseCheck(const CheckSpec& spec, const std::vector<std::string>& words, const std::string& rest,
                                CheckContext& ctx, std::string& why) {
    for (const auto& e : Entries()) {
        if (e.spec.name != spec.name) continue;
        // For "expect-active Canvas" one word meets an arity of 2, so the usage is reported and
        // the parser does not run. Parsers that index into the words depend on this.
        if (spec.arity >= 0 && words.size() != static_cast<std::size_t>(spec.arity)) {
            why = "usage: " + std::string(spec.name) + (spec.usage.empty() ? "" : " ") + std::string(spec.usage);
            return std::nullopt;
        }
        auto check = e.parse(words, rest, ctx, why);
        // Adds the usage to a parser's reason unless there is none or it already is a usage line,
        // which would state it twice.
        if (!check && !why.empty() && why.rfind("usage:", 0) != 0)
            why += " (usage: " + std::string(spec.name) + " " + std::string(spec.usage) + ")";
        return check;
    }
    why = "not a check: " + std::string(spec.name);
    return std::nullopt;
}

// Returns the differences joined by "; ", or an empty text when the written fields agree. Fields
// present in actual that the script did not write are ignored, except inside repeated fields,
// which are compared whole. Both messages are expected to be of the same type, since one field
// descriptor is used to read both.
std::string CompareWritten(const Message& expected, const Message& actual, const std::vector<std::string>& paths) {
    std::vector<std::string> out;
    std::set<std::string> done;
    for (const std::string& raw : paths) {
        // Indices ("items[0]") do not matter: a repeated field compares whole.
        std::string path;
        // Turns "items[1].num" into "items.num". The index jumps to the "]" and the loop's own
        // step moves past it.
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '[') {
                i = raw.find(']', i);
                if (i == std::string::npos) break;
                continue;
            }
            path += raw[i];
        }
        const Message* e = &expected;
        const Message* a = &actual;
        std::string walked;
        std::size_t pos = 0;
        // Each round takes one name of the path and goes one message deeper. For "error.code" the
        // first round reads "error" and sets pos to 6; the second reads "code", finds no further
        // dot and sets pos past the end, which ends the loop if no break does.
        while (pos <= path.size()) {
            auto dot = path.find('.', pos);
            const std::string name = path.substr(pos, dot == std::string::npos ? std::string::npos : dot - pos);
            const bool last = dot == std::string::npos;
            pos = last ? path.size() + 1 : dot + 1;
            const FieldDescriptor* f = e->GetDescriptor()->FindFieldByName(name);
            walked += (walked.empty() ? "" : ".") + name;
            if (!f) {
                out.push_back(walked + ": no such field");
                break;
            }
            // The name is recorded whether or not the walk stops. "items[0]" and "items[1]" both
            // become "items", and the second is skipped because the list was compared whole. A
            // singular message seen before is passed through again when more names follow, or
            // "error.text" would be dropped after "error.code".
            if (!done.insert(walked).second && (f->is_repeated() || last)) break;
            const auto* re = e->GetReflection();
            const auto* ra = a->GetReflection();
            if (f->is_repeated()) {
                const std::string differs =
                    f->is_map() ? MapDiffers(*e, *a, f, walked) : ListDiffers(*e, *a, f, walked);
                // The difference holds values or keys of the field, so for a secret one only the
                // fact is reported. The break below also ends paths that go on into an element,
                // since the comparison covered those fields.
                if (!differs.empty()) out.push_back(SecretField(f) ? walked + " differs" : differs);
                break;
            }
            if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
                // Presence is asked of actual only. Without this test, GetMessage would yield a
                // default instance, and a message that was never sent would pass for one with
                // default values.
                if (!ra->HasField(*a, f)) {
                    out.push_back(walked + " is absent");
                    break;
                }
                // A message written as the end of a path, such as "error { }", asks only that it
                // is present. The fields written inside it have paths of their own.
                if (last) break;
                e = &re->GetMessage(*e, f);
                a = &ra->GetMessage(*a, f);
                continue;
            }
            // Scalars are compared by value and not by presence: an unset field reads as its
            // default, so a written "num: 0" agrees with a message that leaves num out.
            const std::string want = FieldText(*e, f);
            const std::string got = FieldText(*a, f);
            if (want != got) {
                if (SecretField(f)) out.push_back(walked + " differs");
                else out.push_back(walked + " is " + got + ", expected " + want);
            }
            break;
        }
    }
    std::string text;
    for (const auto& s : out) text += (text.empty() ? "" : "; ") + s;
    return text;
}

}  // namespace runner
