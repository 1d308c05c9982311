// The runner's commands: one table of names, usages and examples, the
// dispatch, and a handler per command. Checks of the layer's state are in
// Checks.cpp; how arguments are read is in Arguments.cpp.
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>

#include <google/protobuf/message.h>

#include "Arguments.h"
#include "Body.h"
#include "OpenArgs.h"
#include "Paths.h"
#include "Scenario.h"
#include "ScriptReader.h"
#include "Touches.h"
#include "host/DefaultSceneObjectInfo.h"
#include "host/Engine.h"
#include "host/Pyrell/LoginHelper.h"
#include "host/Pyrell/ScriptMessageDispatcher.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/GameObject.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/SceneUtil.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UI/CusUIToggle.h"
#include "host/Tavu/UI/UIDropdown.h"
#include "host/Tavu/UI/UIInputField.h"
#include "host/Tavu/UIEventListener.h"
#include "host/Veltara/InputManager.h"
#include "host/Veltara/RayCastTool.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/DialogBase.h"
#include "prepare_require/Base/UIFrame/AniView.h"
#include "prepare_require/Base/UIFrame/BaseView.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/protobuf.h"
#include "system/ComController/JumpController.h"
#include "util/tavu/TimeZone.h"
#include "util/tavu/enum/Opcode.h"
#include "util/tavu/hostcalls/hostcalls.h"

namespace runner {

namespace {

// The paths of the fields a body wrote, as the comparison takes them.
std::vector<std::string> WrittenTexts(const NamedBody& body) {
    // Spells each written path with PathText and keeps the order of body.written. An empty result
    // makes CompareWritten look at no field at all.
    std::vector<std::string> paths;
    for (const FieldPath& p : body.written) paths.push_back(PathText(p));
    return paths;
}

constexpr const char* kLoginWindow = "Canvas/LayoutView/UILogin";
// Ten seconds of game time at the 1/60 s that Await gives each frame. The usage table quotes the
// same 600 in its text, so the two have to change together.
constexpr std::int64_t kDefaultWaitFrames = 600;

// What the marks of a dump mean, printed above it.
constexpr const char* kDumpLegend =
    "# NAME[n]: the n-th child of that name (from 1), as a path names it; [inactive]: not active itself; "
    "{text \"...\"}, {input ...}, {image SPRITE}: what it shows; {CLASS}: the class bound to it; {button}: it takes "
    "clicks\n";

// One object a line: texts from the layer or the server may hold line breaks
// or bytes that are not text, so they are shown escaped. shownName is the
// object's name as a path takes it (with its index among equal names).
void DumpTree(std::ostream& out, Tavu::GameObject* g, const std::string& shownName, int depth) {
    constexpr std::size_t kMax = 400;
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << Printable(shownName, kMax);
    if (!g->activeSelf()) out << " [inactive]";
    // The first type that matches decides the mark, so a component prints at most one, and one
    // that matches none of these types prints nothing. Input fields go through ShownText rather
    // than their raw content, which is what keeps a secret field from being printed in full.
    for (const auto& c : g->components()) {
        if (auto* t = dynamic_cast<Tavu::UI::UIText*>(c.get())) out << " {text \"" << Printable(t->text, kMax) << "\"}";
        else if (auto* f = dynamic_cast<Tavu::UI::UIInputField*>(c.get()))
            out << " {input " << Printable(f->ShownText(), kMax) << "}";
        else if (auto* i = dynamic_cast<Tavu::UI::UIImage*>(c.get())) out << " {image " << Printable(i->sprite, kMax) << "}";
        else if (auto* e = dynamic_cast<Tavu::ScriptEnvoy*>(c.get())) out << " {" << e->className() << "}";
        else if (dynamic_cast<Tavu::UIEventListener*>(c.get())) out << " {button}";
    }
    out << "\n";
    // Children that share a name show the index a path gives them.
    std::map<std::string, int, std::less<>> total, seen;
    // The totals need a pass of their own, because the first of several equal names must already
    // show an index when it is printed. Destroyed children are left out here and in the second
    // pass alike, so the indexes count the live ones only.
    for (const auto& child : g->children())
        if (!child->destroyed()) ++total[child->name()];
    for (const auto& child : g->children()) {
        if (child->destroyed()) continue;
        const std::string& name = child->name();
        // The counter moves only for names that occur more than once. Live children a, b, a come
        // out as a[1], b and a[2].
        const std::string shown = total[name] > 1 ? name + "[" + std::to_string(++seen[name]) + "]" : name;
        DumpTree(out, child.get(), shown, depth + 1);
    }
}

Tavu::GameObject* Find(const std::string& path) { return Tavu::GameObject::FindByPath(path); }

// Builds the error text for a wrong command line. The blank is added only when there are arguments
// to show, so a command without any has no trailing space.
std::string Usage(std::string_view name, std::string_view usage) {
    return "usage: " + std::string(name) + (usage.empty() ? "" : " ") + std::string(usage);
}

// While one input command runs: why the layer's views dropped its clicks
// (a view still opening, closing, hidden or behind the chain's front), each
// reason once, so the echo can name an input that did nothing.
class IgnoredInput {
public:
    // The view's hook is a plain function pointer and cannot carry an object, so Note finds its
    // collector through current_. The hook and the collector found on entry are both kept, which
    // lets one instance live inside another as long as they end in reverse order.
    IgnoredInput() : before_(layer::AniView::onInteractRefused), outer_(current_) {
        current_ = this;
        layer::AniView::onInteractRefused = &Note;
    }
    ~IgnoredInput() {
        layer::AniView::onInteractRefused = before_;
        current_ = outer_;
    }
    // A copy would put the saved hook and collector back a second time when it is destroyed, so an
    // instance stays where it was made.
    IgnoredInput(const IgnoredInput&) = delete;
    IgnoredInput& operator=(const IgnoredInput&) = delete;

    // The reasons in the order they first came up; Execute prints them after the handler has
    // returned.
    std::vector<std::string> why;

private:
    // Runs from inside the layer each time a view refuses input. A view with no reason to give
    // adds nothing, and a reason already in the list is not repeated, so several refused clicks on
    // one opening dialog give a single line.
    static void Note(const layer::AniView& view) {
        if (!current_) return;
        std::string reason = WhyNoInput(view);
        if (reason.empty()) return;
        for (const auto& w : current_->why)
            if (w == reason) return;
        current_->why.push_back(std::move(reason));
    }
    // The innermost live collector, or null when no input command is running. It is shared by the
    // whole process and has no lock, so input commands are expected to run on one thread.
    static inline IgnoredInput* current_ = nullptr;
    void (*before_)(const layer::AniView&);
    IgnoredInput* outer_;
};

}  // namespace

// The one table behind both Execute's dispatch and Help, built on the first call. Many handlers
// repeat their usage text in their own error message, so a changed argument list has to be changed
// in both places. A new command also needs a look at Execute and IsInput, which single out some
// handlers by address.
const std::vector<Scenario::CommandSpec>& Scenario::Commands() {
    static const std::vector<CommandSpec> commands = {
        {"echo", "TEXT",
         "print TEXT as a line of the play-by-play (a blank line before a first one; nothing under --quiet); it "
         "runs no frame and, like a check, keeps what the commands before it did",
         "echo The warehouse: a tonic sold", &Scenario::Echo},
        {"frames", "N [DT]", "run N frames (0..1000000) of DT seconds (0..3600, default 1/60)", "frames 30",
         &Scenario::Frames},
        {"wait-until", "CHECK ARGS [MAX_FRAMES]",
         "run frames of 1/60 s until the check holds, failing after MAX_FRAMES (1..1000000, default 600); after "
         "a check whose last argument is a text, MAX_FRAMES follows only a \"quoted\" text",
         "wait-until expect-log info \"load scene TownController\" 10", &Scenario::WaitUntil},
        {"timezone", "ZONE | SECONDS",
         "the device's time zone from now on: UTC, an offset (+05:30 or 19800 seconds) or a zone name",
         "timezone +08:00", &Scenario::Timezone},
        {"click", "PATH",
         "tap the button (or toggle) at PATH at its centre, as a finger does: an object drawn over it there that "
         "takes touches (a dimmer) takes the tap instead, and the echo says where it went",
         "click Canvas/LayoutView/UILogin/btn_startgame", &Scenario::Click},
        {"press", "PATH SECONDS", "press the button at PATH for SECONDS (0..3600), at its centre as click taps",
         "press Canvas/LayoutView/UILogin/btn_story 1.5", &Scenario::Press},
        {"touch", "PATH down|up|exit",
         "one step of a press on the button at PATH held across frames: down; the long touch fires by itself once "
         "the press has lasted the button's long-touch time (0.5 s) of frames; up releases, and clicks unless a "
         "long-touch handler acted or the pointer left; exit: the pointer leaves, cancelling the press; a down "
         "that an object drawn over the button took goes there, and so do its up and exit",
         "touch Canvas/LayoutDialog/UIItemInfoPopup/stuffDealPanel/numSelectWidget/add down", &Scenario::Touch},
        {"drag", "PATH DX DY",
         "press on the screen over the scene object at PATH and move by DX, DY pixels; an interface object that "
         "takes the touch there takes the drag, and the scene hears only the pointer",
         "drag SceneRoot 40 0",
         &Scenario::Drag},
        {"pointer", "down|move|up (PATH | X Y), down none, up",
         "one step of a scene pointer gesture at the screen point over the scene object at PATH (the ray-cast hit "
         "becomes that object) or at screen pixel X, Y (nothing hit; none: over nothing, where it was): pressed, "
         "moved (by the difference to the last point), released; a long press is pointer down, frames, pointer up; "
         "where an interface object takes the touch, the ray cast hits nothing, the scene's drags and swipes "
         "ignore the pointer and the press goes to that object",
         "pointer down SceneRoot", &Scenario::Pointer},
        {"tap-scene", "PATH",
         "tap the screen over the scene object at PATH; an interface object that takes the touch there takes the "
         "tap instead, and the echo says where it went",
         "tap-scene SceneRoot", &Scenario::TapScene},
        {"type", "PATH TEXT", "type TEXT (or \"TEXT\" quoted) into the input field at PATH and end the edit",
         "type Canvas/LayoutView/UILogin/field_account 13800138000", &Scenario::Type},
        {"select", "PATH INDEX", "choose entry INDEX (from 0) of the drop-down list at PATH, as the player does",
         "select Canvas/LayoutDialog/UIMiaopu_elflist_View/filter 0", &Scenario::Select},
        {"trigger", "ID [ARGS...]",
         "fire host event ID; true/false stay booleans, numbers stay numbers, \"quoted\" and other words are texts",
         "trigger 15 3 \"two words\" true", &Scenario::Trigger},
        {"dump", "[PATH]",
         "print the scene and UI tree (below PATH), one object a line under a line of what its marks mean, children "
         "that share a name with the index a path gives them (NAME[n]); a secret input field shows its length only; "
         "it prints under --quiet too",
         "dump Canvas", &Scenario::Dump},
        {"reply", "NAME { FIELDS }",
         "deliver a server message of type NAME (protobuf text), as the host does: only while its opcode has a "
         "registration",
         "reply G2C_GetTownData { town { hearsay { hearsayIDs: 1 } } }", &Scenario::Reply},
        {"expect-sent", "NAME [{ FIELDS }]",
         "the next request the layer sent is a NAME, and every field the body writes has that value (defaults "
         "included; a list compares whole)",
         "expect-sent C2G_ShopBuy { type: 0 }", &Scenario::ExpectSent},
        {"login", "ACCOUNT [A2C_Login { FIELDS }] [L2C_Enter { FIELDS }]",
         "type the account into the login window and press start; when the window hands it to the host, the "
         "host answers with the account and entry replies (given here, else empty)",
         "login 13800138000 A2C_Login { playerUID: 7 }", &Scenario::Login},
        {"jump", "func ID | npc ID | scene NAME", "move as a function entry, an NPC entry or a back button does",
         "jump func 401", &Scenario::Jump},
        {"open", "window CLASS | dialog CLASS [ARG] | scene NAME | prefab PATH",
         "open as a caller does, through the UI manager (an older pop-up of the host's dialog stack, such as "
         "UIGMCommandDialog, on its own instance; no other dialog class); ARG, when given, is the dialog's argument: a whole "
         "number (32 bits) or a text, or, for the dialogs listed at the end, the words their reader takes; a "
         "scene is pushed on the scene stack and a prefab made under the view layer, as a developer starts a "
         "test screen",
         "open dialog UIMessageChoose \"Leave the town?\"", &Scenario::Open},
        {"close", "window | dialog [CLASS]", "close the open window, or the dialog CLASS (none: the chain's front)",
         "close dialog UIMessageChoose", &Scenario::Close},
    };
    return commands;
}

// The whole text is put together from the command table, the check table and the typed dialog
// arguments, so a new entry in one of them shows up here without further work.
std::string Scenario::Help() {
    std::string out =
        "Scenario commands, one a line; a line whose first non-blank character is '#' is a comment.\n"
        "A check (expect-...) reads what the commands before it did; any other command starts afresh.\n\n";
    auto line = [&](std::string_view name, std::string_view usage, std::string_view what, std::string_view example) {
        out += "  " + std::string(name) + (usage.empty() ? "" : " ") + std::string(usage) + "\n      " +
               std::string(what) + "\n      e.g. " + std::string(example) + "\n";
    };
    for (const auto& c : Commands()) line(c.name, c.usage, c.what, c.example);
    out += "\nChecks (each may also follow wait-until; so may expect-sent, which then runs frames until the next "
           "request goes out):\n";
    for (const auto& c : CheckSpecs()) line(c.name, c.usage, c.what, c.example);
    out += "\nDialogs that open takes typed arguments for (open dialog CLASS ...):\n";
    for (const auto* e : OpenArgsEntries()) line(e->dialog, e->usage, "as its callers open it", e->example);
    out += "\nWith --strict, an error record that no expect-log claimed, and a reply that was not delivered, fail "
           "the run.\n";
    return out;
}

// Runs one script command and tells whether the scenario may go on. A line without words counts as
// done. Checks are looked up before the command table, so a name found in both would run as the
// check.
bool Scenario::Execute(const std::string& rawText) {
    std::string text = rawText;
    // A script with CRLF line ends: the carriage return is not part of the command.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    auto w = Words(text);
    if (w.empty()) return true;
    const std::string cmd = w[0];
    // Handlers get three views of the same line: the words after the command, the raw text after
    // it, and the full text. Quoted texts are read from the raw rest, since words are already
    // split at blanks. Message bodies are read from the full text, together with location_, so
    // that an error can be placed in the script.
    Args args{std::vector<std::string>(w.begin() + 1, w.end()), After(text, 1), text};
    // Checks look at what the commands before them wrote.
    if (FindCheck(cmd)) return RunCheck(cmd, args);
    for (const auto& c : Commands()) {
        if (c.name != cmd) continue;
        // expect-sent is a check; a dump only looks and an echo only tells: none starts afresh.
        if (c.run != &Scenario::ExpectSent && c.run != &Scenario::Dump && c.run != &Scenario::Echo) {
            // The order matters here. Strict mode has to look at the old records before they are
            // cleared, and records_from_ must still name the earlier command while it does, or the
            // failure would blame the command about to run. Only then are the records dropped, the
            // sound count taken and the new location stored.
            if (!Unclaimed()) return false;
            since_last_.clear();
            checks_.soundsBefore = Veltara::SoundManager::Instance().effects.size();
            records_from_ = location_;
        }
        // Commands that are no player input run without the collector, so views that refuse clicks
        // meanwhile are not echoed for them.
        if (!IsInput(c.run)) return (this->*c.run)(args);
        // Has to live until the handler returns, since the reasons arrive through the hook while
        // it runs. They are printed whether the handler succeeded or failed, which helps to
        // explain a failure too.
        IgnoredInput ignored;
        const bool ok = (this->*c.run)(args);
        if (!options_.quiet)
            for (const auto& why : ignored.why) out_ << "  (ignored: " << Printable(why) << ")\n";
        return ok;
    }
    return ScriptError("unknown command: " + cmd);
}

// Lists the handlers that act as the player's finger or keyboard. A new command of that kind must
// be added here, or input that a view refused would pass without a word in the echo.
bool Scenario::IsInput(Handler run) {
    return run == &Scenario::Click || run == &Scenario::Press || run == &Scenario::Touch || run == &Scenario::Drag ||
           run == &Scenario::TapScene || run == &Scenario::Pointer || run == &Scenario::Type ||
           run == &Scenario::Select;
}

// Called once the script is through. The records of the last command are judged first, because
// clearing them for the shutdown would lose them; a strict failure there returns before the
// shutdown callback is run. Without a callback there is nothing more to judge.
bool Scenario::Finish() {
    // The records of the last command, then those of the shutdown after it.
    if (!Unclaimed()) return false;
    if (!options_.shutdown) return true;
    since_last_.clear();
    // Changes only how Unclaimed words its message, so that an error written during shutdown is
    // not put down to the last command.
    shuttingDown_ = true;
    options_.shutdown();
    return Unclaimed();
}

// Reports the first error record that no expect-log claimed; warnings and lower levels never
// count. Without strict mode it holds whatever was logged, so callers need not test the option
// themselves.
bool Scenario::Unclaimed() {
    if (!options_.strict) return true;
    for (const auto& r : since_last_) {
        if (r.level != Tavu::LogLevel::Error || r.claimed) continue;
        // A line number above 0 means some command has already started afresh. Before that, the
        // records can only come from start-up.
        const std::string by = shuttingDown_             ? "the layer's shutdown after the last command"
                               : records_from_.line > 0 ? "the command at " + records_from_.ToString()
                                                        : "start-up";
        return Fail("strict: an error record written by " + by + " that no expect-log claimed: \"" + r.message + "\"");
    }
    return true;
}

// Execute calls this only after FindCheck has found the name, which is why spec is used without a
// test. The records are not cleared, so several checks in a row all read what the same command
// wrote. A parse problem is a script error, while a check that does not hold is a failure of the
// run.
bool Scenario::RunCheck(std::string_view name, const Args& a) {
    const CheckSpec* spec = FindCheck(name);
    // The check reads the scenario's own records and request counter through these pointers
    // instead of a copy, so a check evaluated again later sees what has been added since.
    checks_.records = &since_last_;
    checks_.sentSeen = &sent_seen_;
    std::string why;
    auto check = ParseCheck(*spec, a.words, a.rest, checks_, why);
    if (!check) return ScriptError(why);
    std::string failed = (*check)();
    if (!failed.empty()) return Fail(failed);
    return true;
}

bool Scenario::Echo(const Args& a) {
    if (a.words.empty()) return ScriptError(Usage("echo", "TEXT"));
    // Run prints it, in place of the command's own echo line.
    return true;
}

// The frame count is range-checked before it is narrowed to int for the engine. A frame time of 0
// is accepted, and the time defaults to 1/60 s when it is left out.
bool Scenario::Frames(const Args& a) {
    const auto& w = a.words;
    if (w.empty() || w.size() > 2) return ScriptError(Usage("frames", "N [DT]"));
    auto n = WholeNumber(w[0], 0, kMaxFrames);
    if (!n) return ScriptError("a frame count is a whole number from 0 to " + std::to_string(kMaxFrames) + ": " + w[0]);
    double dt = 1.0 / 60.0;
    if (w.size() == 2) {
        auto t = RealNumber(w[1], 0, kMaxFrameSeconds);
        if (!t) return ScriptError("a frame time is a finite number of seconds from 0 to 3600: " + w[1]);
        dt = *t;
    }
    Tavu::Engine::Frames(static_cast<int>(*n), dt);
    return true;
}

// Takes the optional frame cap off the end of the line, parses what remains as an ordinary check
// and hands it to Await. Execute has already cleared the records, so a wait for a log line is met
// only by one written from here on, not by one an earlier command wrote.
bool Scenario::WaitUntil(const Args& a) {
    const auto& w = a.words;
    if (w.empty()) return ScriptError(Usage("wait-until", "CHECK ARGS [MAX_FRAMES]"));
    // expect-sent stands in the command table, not among the checks, so FindCheck would not find
    // it. It also needs a message body parsed, which has its own rules for where a cap may stand.
    if (w[0] == "expect-sent") return WaitUntilSent(a);
    const CheckSpec* spec = FindCheck(w[0]);
    if (!spec) return ScriptError("not a check: " + w[0]);
    std::vector<std::string> words(w.begin() + 1, w.end());
    std::int64_t cap = kDefaultWaitFrames;
    // With a fixed arity, exactly one word too many is the cap. For a check of arity 2, the words
    // a, b and 10 give a cap of 10 and leave a and b. Any other count goes on unchanged, and
    // ParseCheck judges it.
    if (spec->arity >= 0 && words.size() == static_cast<std::size_t>(spec->arity) + 1) {
        if (!ReadCap(words.back(), cap)) return false;
        words.pop_back();
    }
    // a.rest still begins with the name of the check, so one more word is dropped to reach the
    // check's own arguments.
    std::string rest = After(a.rest, 1);
    if (spec->arity < 0) {
        // A check that takes the rest of the line: a cap may follow its text
        // when the text is quoted, or its list of names (never numbers).
        const std::size_t end = rest.find_last_not_of(" \t\r\n");
        // Finds the last word of the line. For the rest `info "load scene TownController" 10`, end
        // is at the final 0 and blank is the space before 10, so last becomes 10 and before ends
        // with the closing quote. A rest with no blank is a single word and is never split.
        const std::size_t blank = end == std::string::npos ? end : rest.find_last_of(" \t", end);
        if (blank != std::string::npos) {
            const std::string last = rest.substr(blank + 1, end - blank);
            const std::string before = rest.substr(0, rest.find_last_not_of(" \t", blank) + 1);
            const bool list = spec->name == "expect-scene-stack" || spec->name == "expect-chain";
            // The wide range only asks whether the word is a number; ReadCap then applies the real
            // limits. A cap of 0 is therefore reported as a wrong cap and not quietly taken as
            // text. In `info load 10` the part before the number does not end in a quote, so 10
            // stays part of the text to look for.
            if ((list || (!before.empty() && before.back() == '"')) && WholeNumber(last, INT64_MIN, INT64_MAX)) {
                if (!ReadCap(last, cap)) return false;
                rest = before;
                // words and rest describe the same arguments, so the cap has to leave both of
                // them.
                if (!words.empty()) words.pop_back();
            }
        }
    }
    checks_.records = &since_last_;
    checks_.sentSeen = &sent_seen_;
    std::string why;
    auto check = ParseCheck(*spec, words, rest, checks_, why);
    if (!check) return ScriptError(why);
    return Await(spec->name, cap, *check);
}

// Reports its own error, so callers just return false. cap keeps its earlier value when the word
// is refused.
bool Scenario::ReadCap(const std::string& word, std::int64_t& cap) {
    auto n = WholeNumber(word, 1, kMaxFrames);
    if (!n) return ScriptError("a frame cap is a whole number from 1 to " + std::to_string(kMaxFrames) + ": " + word);
    cap = *n;
    return true;
}

// Evaluates the check once before any frame, so a condition that already holds costs no game time.
// With a cap of 10 there are at most 10 frames and 11 evaluations. On failure the message quotes
// the last difference seen, which describes the state after the final frame.
bool Scenario::Await(std::string_view name, std::int64_t cap, const Check& check) {
    std::string failed = check();
    for (std::int64_t i = 0; i < cap && !failed.empty(); ++i) {
        Tavu::Engine::Frame(1.0 / 60.0);
        failed = check();
    }
    if (!failed.empty())
        return Fail(std::string(name) + " did not hold within " + std::to_string(cap) + " frames: " + failed);
    return true;
}

// Takes either a number of seconds or a name. A first character that is a digit or a minus sign
// selects seconds, so 19800 is five and a half hours east of UTC, while +08:00 begins with a plus
// sign and goes to the lookup by name. The cast is needed because isdigit is undefined for
// negative char values.
bool Scenario::Timezone(const Args& a) {
    if (a.words.size() != 1) return ScriptError(Usage("timezone", "ZONE | SECONDS"));
    // A whole number is the zone's offset from UTC in seconds.
    if (!a.words[0].empty() && (std::isdigit(static_cast<unsigned char>(a.words[0][0])) || a.words[0][0] == '-')) {
        auto offset = WholeNumber(a.words[0], -14 * 3600, 14 * 3600);
        if (!offset) return ScriptError("a zone offset is a whole number of seconds from -50400 to 50400: " + a.words[0]);
        layer::TimeZone::SetLocal(layer::TimeZone::Fixed(*offset));
        return true;
    }
    auto zone = layer::TimeZone::Named(a.words[0]);
    if (!zone) return ScriptError("unknown time zone: " + a.words[0]);
    layer::TimeZone::SetLocal(std::move(zone));
    return true;
}

// Tells whether a touch ended on an interface object other than the one the command named. Scene
// gestures pass null for named, so that any interface object counts. If the button itself is the
// receiver the answer is false. If a dimmer without a receiver was hit, the answer is true and the
// echo names the dimmer. Quiet mode drops the echo but not the answer.
bool Scenario::WentElsewhere(const Landing& landing, const Tavu::GameObject* named, std::string_view touch) {
    // An interface object took it itself, or no interface object took a scene touch.
    if (!landing.hit || (named && landing.receiver == named)) return false;
    // Where its handlers are, else the object it ended on.
    const Tavu::GameObject* where = landing.receiver ? landing.receiver : landing.hit;
    if (!options_.quiet)
        out_ << "  (covered: the " << touch << " went to " << Printable(where->Path(), 400) << ")\n";
    return true;
}

// Checks that the path names something clickable before working out where the finger lands, so a
// wrong path fails even when the spot is covered. A toggle is considered only when the object has
// no event listener.
bool Scenario::Click(const Args& a) {
    if (a.words.size() != 1) return ScriptError(Usage("click", "PATH"));
    Tavu::GameObject* g = Find(a.words[0]);
    if (!g) return Fail(NoObjectAt(a.words[0]));
    auto* l = g->GetComponent<Tavu::UIEventListener>();
    auto* toggle = l ? nullptr : g->GetComponent<Veltara::CusUIToggle>();
    if (!l && !toggle) return Fail("not a button: " + a.words[0]);
    // The finger lands at its centre; what is drawn over it there takes the tap.
    const Landing landing = LandOn(g);
    if (WentElsewhere(landing, g, "tap")) {
        // The covering object gets the tap and the command still succeeds, because a player's
        // finger would have done just that. A script that relied on the button itself finds out
        // from its next check. The receiver may be null here, when the object that was hit has no
        // handlers.
        TapOn(landing.receiver);
        return true;
    }
    // A toggle (a tab) takes the player's tap as a button does.
    if (toggle) {
        if (!toggle->Click()) return Fail("toggle not interactable: " + a.words[0]);
        return true;
    }
    if (!l->Click()) return Fail("button not interactable: " + a.words[0]);
    return true;
}

// The press version of Click, for objects with an event listener only; a toggle is refused as not
// a button. The duration is checked first, so a bad number is a script error whatever the scene
// looks like.
bool Scenario::Press(const Args& a) {
    if (a.words.size() != 2) return ScriptError(Usage("press", "PATH SECONDS"));
    auto seconds = RealNumber(a.words[1], 0, kMaxFrameSeconds);
    if (!seconds) return ScriptError("a press lasts a finite number of seconds from 0 to 3600: " + a.words[1]);
    Tavu::GameObject* g = Find(a.words[0]);
    if (!g) return Fail(NoObjectAt(a.words[0]));
    auto* l = g->GetComponent<Tavu::UIEventListener>();
    if (!l) return Fail("not a button: " + a.words[0]);
    const Landing landing = LandOn(g);
    if (WentElsewhere(landing, g, "press")) {
        // The full duration carries over only to a receiver that has an event listener of its own.
        // Anything else that took the touch gets a plain tap.
        if (auto* other = landing.receiver ? landing.receiver->GetComponent<Tavu::UIEventListener>() : nullptr)
            other->Press(*seconds);
        else
            TapOn(landing.receiver);
        return true;
    }
    if (!l->Press(*seconds)) return Fail("button not interactable: " + a.words[0]);
    return true;
}

// Splits a press into separate commands so that frames can run in between. A press the button took
// itself is remembered by its listener, which Held asks about. Only a press that landed on a
// covering object is kept in touches_, under the path as the script wrote it, so its up and exit
// must spell the path the same way. They are looked up before the object is, and so still work
// after the named button has gone.
bool Scenario::Touch(const Args& a) {
    const auto& w = a.words;
    if (w.size() != 2 || (w[1] != "down" && w[1] != "up" && w[1] != "exit"))
        return ScriptError(Usage("touch", "PATH down|up|exit"));
    // The rest of a press that went elsewhere goes where it went.
    if (w[1] != "down")
        if (auto held = touches_.find(w[0]); held != touches_.end()) {
            if (w[1] == "exit") {
                // The entry stays after an exit, because the finger is still down and an up has
                // yet to come. Only the up removes it.
                held->second.Leave();
            } else {
                held->second.Up();
                touches_.erase(held);
            }
            return true;
        }
    Tavu::GameObject* g = Find(w[0]);
    if (!g) return Fail(NoObjectAt(w[0]));
    auto* l = g->GetComponent<Tavu::UIEventListener>();
    if (!l) return Fail("not a button: " + w[0]);
    if (w[1] == "down") {
        // A new press replaces whatever an earlier, unfinished one left under this path. Otherwise
        // the next up could go to the old covering object although the button took this press.
        touches_.erase(w[0]);
        const Landing landing = LandOn(g);
        if (WentElsewhere(landing, g, "touch")) {
            touches_[w[0]].Down(landing.receiver);
            return true;
        }
        if (!l->TouchDown()) return Fail("button not interactable: " + w[0]);
        return true;
    }
    // An up or exit without a press before it is a mistake in the scenario, so it fails here
    // instead of doing nothing.
    if (!l->Held()) return Fail("no press is down on " + w[0]);
    if (w[1] == "exit") l->TouchExit();
    else l->TouchUp();
    return true;
}

// Plays a whole drag within one command: down, a single move, up, with no frame run in between.
// `drag SceneRoot 40 0` presses at the point over SceneRoot and releases 40 pixels further along
// x. The move is not cut into smaller steps, so handlers see the full distance at once.
bool Scenario::Drag(const Args& a) {
    if (a.words.size() != 3) return ScriptError(Usage("drag", "PATH DX DY"));
    auto dx = RealNumber(a.words[1], -kMaxPixels, kMaxPixels);
    auto dy = RealNumber(a.words[2], -kMaxPixels, kMaxPixels);
    if (!dx || !dy) return ScriptError("a drag moves by finite numbers of pixels, at most 1000000 each way");
    Tavu::GameObject* g = Find(a.words[0]);
    if (!g) return Fail(NoObjectAt(a.words[0]));
    auto& input = Veltara::InputManager::Instance();
    const Tavu::Vector3 from = ScreenPointOver(g);
    const Tavu::Vector3 to{from.x + *dx, from.y + *dy, 0};
    input.SetMousePosition(from);
    Veltara::RayCastTool::SetPointerHit(g);
    // Over an interface object the drag is that object's; the scene hears
    // the pointer only where nothing takes the touch.
    const Landing landing = LandAt(from);
    // The answer is not used, since the gesture goes on either way; the call is there for its
    // echo.
    WentElsewhere(landing, nullptr, "drag");
    // The input manager hears the pointer go down before the interface object is pressed, and
    // hears it go up after the object is released. TapScene and Pointer keep the same order, so
    // handlers on the interface find the pointer down in all three.
    input.PointerDown();
    InterfacePress press;
    press.Down(landing.receiver);
    // The new position is set before the move is reported, so a handler that asks for the mouse
    // position during the move gets the end point.
    input.SetMousePosition(to);
    input.PointerMove(*dx, *dy);
    press.MoveTo(LandAt(to));
    press.Up();
    input.PointerUp();
    return true;
}

// A tap is sent to both sides: the input manager gets down and up, and the receiver of the touch,
// if there is one, gets its tap in between. Mouse position and ray-cast hit are set first, because
// handlers may read them as soon as the pointer goes down.
bool Scenario::TapScene(const Args& a) {
    if (a.words.size() != 1) return ScriptError(Usage("tap-scene", "PATH"));
    Tavu::GameObject* g = Find(a.words[0]);
    if (!g) return Fail(NoObjectAt(a.words[0]));
    auto& input = Veltara::InputManager::Instance();
    const Tavu::Vector3 at = ScreenPointOver(g);
    input.SetMousePosition(at);
    Veltara::RayCastTool::SetPointerHit(g);
    const Landing landing = LandAt(at);
    WentElsewhere(landing, nullptr, "tap");
    input.PointerDown();
    TapOn(landing.receiver);
    input.PointerUp();
    return true;
}

// One step of a gesture that may stretch over many commands. The arguments settle two things: at,
// the new screen point, and the ray-cast hit. When at stays empty, for `down none` and a bare
// `up`, the pointer remains where it was.
bool Scenario::Pointer(const Args& a) {
    const auto& w = a.words;
    const std::string usage = Usage("pointer", "down|move|up (PATH | X Y), down none, up");
    auto& input = Veltara::InputManager::Instance();
    if (w.empty() || (w[0] != "down" && w[0] != "move" && w[0] != "up")) return ScriptError(usage);
    // Has to be read before the position is changed below, since a move reports its distance from
    // this point. Going from 100, 50 to 130, 50 gives a move of 30, 0.
    const Tavu::Vector3 before = input.MousePosition();
    std::optional<Tavu::Vector3> at;
    Tavu::GameObject* named = nullptr;
    if (w.size() == 3) {
        auto x = RealNumber(w[1], -kMaxPixels, kMaxPixels);
        auto y = RealNumber(w[2], -kMaxPixels, kMaxPixels);
        if (!x || !y) return ScriptError("a pointer point is finite numbers of pixels, at most 1000000 each way");
        // Plain pixel coordinates name no object, so a hit left by an earlier command is cleared
        // and cannot be taken for this point's.
        Veltara::RayCastTool::SetPointerHit(nullptr);
        at = Tavu::Vector3{*x, *y, 0};
    } else if (w.size() == 2 && w[1] == "none" && w[0] == "down") {
        // This case stands before the general two-word one, which would look for an object called
        // none.
        Veltara::RayCastTool::SetPointerHit(nullptr);
    } else if (w.size() == 2) {
        named = Find(w[1]);
        if (!named) return Fail(NoObjectAt(w[1]));
        Veltara::RayCastTool::SetPointerHit(named);
        at = ScreenPointOver(named);
    } else if (!(w.size() == 1 && w[0] == "up")) {
        return ScriptError(usage);
    }
    if (at) input.SetMousePosition(*at);
    if (w[0] == "down") {
        // Over nothing ("none") the finger touches no interface object either.
        const Landing landing = at ? LandAt(*at) : Landing{};
        // The echo is meant for a script that named an object and touched something else. With
        // bare coordinates nothing was named, so nothing is said.
        if (named) WentElsewhere(landing, nullptr, "press");
        input.PointerDown();
        // pointerPress_ belongs to the scenario and not to this call, so the press stays down
        // while frames and other commands run, until a later up. That is how a long press on the
        // interface is made.
        pointerPress_.Down(landing.receiver);
    } else if (w[0] == "move") {
        // Guards the uses of at below, which need a point.
        if (!at) return ScriptError(usage);
        input.PointerMove(at->x - before.x, at->y - before.y);
        pointerPress_.MoveTo(LandAt(*at));
    } else {
        pointerPress_.Up();
        input.PointerUp();
    }
    return true;
}

// The text is taken from the raw rest of the line, after the path, so blanks inside it survive. It
// is read before the field is looked up, so a badly written text is reported as a script error
// even when the field is missing.
bool Scenario::Type(const Args& a) {
    if (a.words.empty()) return ScriptError(Usage("type", "PATH TEXT"));
    std::string text, why;
    const std::string rest = After(a.rest, 1);
    if (!TextArgument(rest, text, why)) return ScriptError(why);
    Tavu::GameObject* g = Find(a.words[0]);
    if (!g) return Fail(NoObjectAt(a.words[0]));
    auto* f = g->GetComponent<Tavu::UI::UIInputField>();
    if (!f) return Fail("not an input field: " + a.words[0]);
    if (!f->Type(text)) return Fail("the input field takes no input: " + a.words[0]);
    return true;
}

// Only the form of the index is checked here, and its upper limit makes the cast to int exact.
// Whether the list has such an entry is left to Choose; when it refuses, the message adds the
// number of entries to help correct the script.
bool Scenario::Select(const Args& a) {
    if (a.words.size() != 2) return ScriptError(Usage("select", "PATH INDEX"));
    auto index = WholeNumber(a.words[1], 0, INT32_MAX);
    if (!index) return ScriptError("a drop-down entry is a whole number from 0: " + a.words[1]);
    Tavu::GameObject* g = Find(a.words[0]);
    if (!g) return Fail(NoObjectAt(a.words[0]));
    auto* d = g->GetComponent<Tavu::UI::UIDropdown>();
    if (!d) return Fail("not a drop-down list: " + a.words[0]);
    if (!d->Choose(static_cast<int>(*index)))
        return Fail("the drop-down list takes no entry " + a.words[1] + " (it has " + std::to_string(d->options().size()) +
                    "): " + a.words[0]);
    return true;
}

// The line is split again from its raw text, because a.words no longer tells whether a word was
// quoted, and that decides its type. In `trigger 15 3 "two words" true` the id is 15 and the
// values are a number, a text and a boolean, in that order.
bool Scenario::Trigger(const Args& a) {
    if (a.words.empty()) return ScriptError(Usage("trigger", "ID [ARGS...]"));
    auto id = WholeNumber(a.words[0], INT32_MIN, INT32_MAX);
    if (!id) return ScriptError("a host event id is a whole number in 32 bits: " + a.words[0]);
    std::vector<Word> words;
    std::string why;
    if (!SplitWords(After(a.rest, 1), words, why)) return ScriptError(why);
    layer::Values values;
    for (const auto& word : words) values.push_back(TypedArgument(word));
    // Tested beforehand so that a layer without this entry point gives a clear failure and not an
    // event that goes nowhere.
    if (!Tavu::Engine::Entries().call_trigger) return Fail("the layer takes no host events");
    // The host's own events carry texts; a script's arguments keep their types.
    Tavu::Engine::Call("call_trigger", [&] { layer::hostcalls::call_trigger(static_cast<int>(*id), values); });
    return true;
}

// Without a path each root of the scene is printed at depth 0, otherwise just the object named and
// what is below it. Quiet mode is not consulted, since the tree is the very thing the command was
// asked for.
bool Scenario::Dump(const Args& a) {
    if (a.words.size() > 1) return ScriptError(Usage("dump", "[PATH]"));
    if (a.words.empty()) {
        out_ << kDumpLegend;
        for (Tavu::GameObject* r : Tavu::GameObject::Roots()) DumpTree(out_, r, r->name(), 0);
        return true;
    }
    Tavu::GameObject* g = Find(a.words[0]);
    if (!g) return Fail(NoObjectAt(a.words[0]));
    out_ << kDumpLegend;
    DumpTree(out_, g, g->name(), 0);
    return true;
}

// Hands the bytes to the dispatcher and decides what a missing registration means: a failure in
// strict mode, otherwise a note in the echo and success. A caller that gets false should stop, as
// Login does between its two replies.
bool Scenario::Deliver(std::uint16_t opcode, std::string_view name, const std::string& bytes) {
    if (Pyrell::ScriptMessageDispatcher::Deliver(opcode, bytes)) return true;
    if (options_.strict) return Fail("strict: " + std::string(name) + " was not delivered: its opcode has no registration");
    if (!options_.quiet) out_ << "  (not delivered: " << name << " has no registration)\n";
    return true;
}

// Turns the text form into a message and then into wire bytes, so the layer receives a reply in
// the encoded form. The 1 skips the command word in the full text. Braces are required, so an
// empty reply has to be written as NAME { }.
bool Scenario::Reply(const Args& a) {
    NamedBody p = ParseNamed(a.text, location_, 1, Braces::Required);
    if (!p.ok()) return ScriptError(p.error, p.errorAt);
    return Deliver(layer::Enum::OpcodeNumber(*p.opcode), layer::Enum::OpcodeName(*p.opcode),
                   p.message->SerializeAsString());
}

// Takes the cap off the end, parses the expectation, waits for one request more than those already
// matched, and compares it as expect-sent does. It works on the full text, so the command words
// count: wait-until, expect-sent and NAME make three.
bool Scenario::WaitUntilSent(const Args& a) {
    // A cap follows the name or the body's closing brace.
    std::string text = a.text;
    std::int64_t cap = kDefaultWaitFrames;
    const std::size_t end = text.find_last_not_of(" \t\r\n");
    const std::size_t blank = end == std::string::npos ? end : text.find_last_of(" \t\n", end);
    if (blank != std::string::npos) {
        const std::string last = text.substr(blank + 1, end - blank);
        std::string before = text.substr(0, blank);
        before.erase(before.find_last_not_of(" \t\r\n") + 1);
        const bool afterBody = !before.empty() && before.back() == '}';
        // In `wait-until expect-sent C2G_ShopBuy 30` three words stand before the number, so 30 is
        // the cap. After a body the closing brace plays that part. In `wait-until expect-sent 30`
        // only two words come before it, so 30 is read as the name.
        if (WholeNumber(last, INT64_MIN, INT64_MAX) && (Words(before).size() == 3 || afterBody)) {
            if (!ReadCap(last, cap)) return false;
            text = before;
        }
    }
    // Parsed before the wait, so a mistake in the body is reported at once and not after hundreds
    // of frames.
    NamedBody p = ParseNamed(text, location_, 2, Braces::Optional);
    if (!p.ok()) return ScriptError(p.error, p.errorAt);
    const auto& sent = Pyrell::LoginHelper::SentMessages();
    // Waits for the count alone and does not look at the request. One that was sent earlier and
    // not yet matched ends the wait without a frame, and if that request turns out to be a
    // different one, the command fails instead of waiting for the next.
    const bool more = Await("expect-sent", cap, [&]() -> std::string {
        return sent_seen_ < sent.size() ? std::string() : "nothing more was sent";
    });
    return more && MatchSent(p);
}

bool Scenario::ExpectSent(const Args& a) {
    NamedBody p = ParseNamed(a.text, location_, 1, Braces::Optional);
    if (!p.ok()) return ScriptError(p.error, p.errorAt);
    return MatchSent(p);
}

// Compares the oldest request not yet matched with the expectation, so a script has to expect
// requests in the order they were sent. Type comes first, then the fields the body wrote.
bool Scenario::MatchSent(const NamedBody& p) {
    const auto& sent = Pyrell::LoginHelper::SentMessages();
    if (sent_seen_ >= sent.size()) return Fail("nothing more was sent");
    // The request is used up before it is compared, so a mismatch does not leave it in front of
    // the next comparison.
    const auto& s = sent[sent_seen_++];
    const std::uint16_t want = layer::Enum::OpcodeNumber(*p.opcode);
    if (s.opcode != want) {
        auto got = layer::Enum::OpcodeFromNumber(s.opcode);
        return Fail("the next request sent is " +
                    (got ? std::string(layer::Enum::OpcodeName(*got)) : std::to_string(s.opcode)));
    }
    // A bare name asks only for the type. Even an empty pair of braces goes further, because the
    // request then has to decode as well.
    if (!p.braced) return true;
    auto actual = layer::Protobuf::New(layer::Enum::MessageTypeName(*p.opcode));
    if (!actual || !actual->ParseFromString(s.bytes)) return Fail("the request sent does not decode");
    // The written paths are passed along because a message alone may not tell a field set to its
    // default from one never mentioned. With `{ type: 0 }` the path type is in the list, so the 0
    // is compared.
    const std::string differs = CompareWritten(*p.message, *actual, WrittenTexts(p));
    if (!differs.empty()) return Fail("the request sent differs: " + differs);
    return true;
}

// Plays the whole login: it fills in the window, presses start and then answers in the host's
// place. All script errors are found before the window is touched, so a mistyped reply leaves the
// layer as it was.
bool Scenario::Login(const Args& a) {
    const auto& w = a.words;
    // A brace in the first word means that a reply stands where the account should be.
    if (w.empty() || w[0].find('{') != std::string::npos)
        return ScriptError(Usage("login", "ACCOUNT [A2C_Login { FIELDS }] [L2C_Enter { FIELDS }]"));
    const std::string account = w[0];
    NamedBodies bodies = ParseNamedList(a.text, location_, 2);
    if (!bodies.ok()) return ScriptError(bodies.error, bodies.errorAt);
    // Slot 0 holds the account reply and slot 1 the entry reply. The script may give them in
    // either order, but they are delivered in the order of this array.
    std::unique_ptr<google::protobuf::Message> replies[2];
    const layer::Enum::Opcode order[2] = {layer::Enum::Opcode::A2C_Login, layer::Enum::Opcode::L2C_Enter};
    for (auto& p : bodies.bodies) {
        if (*p.opcode != order[0] && *p.opcode != order[1])
            return ScriptError("login takes the A2C_Login and L2C_Enter replies, not " +
                                   std::string(layer::Enum::OpcodeName(*p.opcode)),
                               p.at);
        replies[*p.opcode == order[0] ? 0 : 1] = std::move(p.message);
    }
    const std::string window = kLoginWindow;
    Tavu::GameObject* fieldObj = Find(window + "/field_account");
    auto* field = fieldObj ? fieldObj->GetComponent<Tavu::UI::UIInputField>() : nullptr;
    Tavu::GameObject* startObj = Find(window + "/btn_startgame");
    auto* start = startObj ? startObj->GetComponent<Tavu::UIEventListener>() : nullptr;
    if (!field || !start) return Fail("no login window at " + window);
    if (!field->Type(account)) return Fail("the account field takes no input");
    // Counted before the click, because the window may hand over the account while the click is
    // being handled. An unchanged count afterwards means the host was never asked; that is no
    // failure, and no reply is sent.
    const std::size_t before = Pyrell::LoginHelper::Logins().size();
    if (!start->Click()) return Fail("button not interactable: " + window + "/btn_startgame");
    if (Pyrell::LoginHelper::Logins().size() == before) {
        if (!options_.quiet) out_ << "  (the login window kept the account: the host was not asked)\n";
        return true;
    }
    // The host logs in and enters, and answers with both replies.
    for (int i = 0; i < 2; ++i) {
        // A reply the script left out is replaced by a fresh message of the right type with its
        // fields at their defaults, so the layer still gets both answers.
        auto message = replies[i] ? std::move(replies[i]) : layer::Protobuf::New(layer::Enum::MessageTypeName(order[i]));
        if (!message) return Fail("no message type registered for " + std::string(layer::Enum::OpcodeName(order[i])));
        // Deliver gives false only in strict mode, and then the entry reply is not sent after an
        // account reply that reached nobody.
        if (!Deliver(layer::Enum::OpcodeNumber(order[i]), layer::Enum::OpcodeName(order[i]), message->SerializeAsString()))
            return false;
    }
    return true;
}

// The id of a function or an NPC must be a whole number in 32 bits, while a scene name is passed
// on as written. The jump runs inside Engine::Call, as the other handlers here that call directly
// into the layer do.
bool Scenario::Jump(const Args& a) {
    const auto& w = a.words;
    const std::string usage = Usage("jump", "func ID | npc ID | scene NAME");
    if (w.size() != 2 || (w[0] != "func" && w[0] != "npc" && w[0] != "scene")) return ScriptError(usage);
    const std::string kind = w[0];
    const std::string target = w[1];
    std::int64_t id = 0;
    if (kind != "scene") {
        auto n = WholeNumber(target, INT32_MIN, INT32_MAX);
        if (!n) return ScriptError("a function or NPC id is a whole number in 32 bits: " + target);
        id = *n;
    }
    Tavu::Engine::Call("jump", [&] {
        if (kind == "func") layer::JumpController::JumpToFunc(id);
        else if (kind == "npc") layer::JumpController::JumpToNpc(id);
        else layer::JumpController::JumpToController(target);
    });
    return true;
}

// Only a dialog may have more than two words. Scenes and prefabs are dealt with first because they
// do not go through the UI manager and so can be opened when there is none.
bool Scenario::Open(const Args& a) {
    const auto& w = a.words;
    const std::string usage = Usage("open", "window CLASS | dialog CLASS [ARG] | scene NAME | prefab PATH");
    if (w.size() < 2 || (w[0] != "window" && w[0] != "dialog" && w[0] != "scene" && w[0] != "prefab") ||
        (w[0] != "dialog" && w.size() != 2))
        return ScriptError(usage);
    // Screens no caller opens (the developer test scenes) start this way: a
    // scene pushed on the scene stack, a prefab made under the view layer.
    if (w[0] == "scene") {
        const std::string scene = w[1];
        Tavu::Engine::Call("open", [&] { Tavu::SceneUtil::PushScene(scene); });
        return true;
    }
    if (w[0] == "prefab") {
        const std::string path = w[1];
        Tavu::Engine::Call("open", [&] {
            Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(path, DefaultSceneObjectInfo::LayoutViewTrans);
        });
        return true;
    }
    if (!layer::UIManager::Ins) return Fail("there is no UI manager");
    const std::string cls = w[1];
    if (w[0] == "window") {
        Tavu::Engine::Call("open", [&] { layer::UIManager::Ins->OpenWindow(cls); });
        return true;
    }
    layer::ViewArgs args;
    // Without further words args stays empty, and the dialog is opened with no argument. Otherwise
    // the raw text after `dialog CLASS` is split again to keep the quotes. A class with a reader
    // of its own gets all the words; any other takes exactly one.
    if (w.size() > 2) {
        std::vector<Word> words;
        std::string why;
        if (!SplitWords(After(a.rest, 2), words, why)) return ScriptError(why);
        if (const auto* reader = FindOpenArgs(cls)) {
            if (!reader->read(words, args, why))
                return ScriptError(Usage("open", "dialog " + cls + " " + reader->usage) + ": " + why);
        } else {
            if (words.size() != 1) return ScriptError(usage + " (one argument; quote a text with blanks)");
            // An unquoted 12 is passed as a number and a quoted one as a text. A number that does
            // not fit 32 bits is passed as a text too, because WholeNumber refuses it.
            if (auto n = words[0].quoted ? std::nullopt : WholeNumber(words[0].text, INT32_MIN, INT32_MAX))
                args = layer::ViewArgs::Of(static_cast<std::int32_t>(*n));
            else
                args = layer::ViewArgs::Of(words[0].text);
        }
    }
    // An older pop-up of the host's dialog stack opens on its own instance, as
    // its callers do. Any other class the UI manager does not register is no
    // dialog a caller could open: nothing is made for it.
    if (!layer::UIManager::Ins->GetDialogPath(cls)) {
        // Both conditions must hold before anything is created: the class is known to the
        // registry, and it is marked as a pop-up of the host's stack. A mistyped class name
        // therefore ends as a script error.
        const layer::ClassRegistry::Entry* entry = layer::ClassRegistry::Find(cls);
        if (!entry || !entry->hostStackPopUp)
            return ScriptError(cls + " is neither a dialog the UI manager registers nor a pop-up of the host's dialog stack");
        Tavu::Engine::Call("open", [&] {
            // An instance that already exists is used again, and one is created only when there is
            // none.
            layer::Object* ins = layer::InsOfClass(cls);
            if (auto* d = dynamic_cast<layer::DialogBaseCore*>(ins ? ins : layer::CreateInsOfClass(cls))) d->OpenDialog(args);
        });
        return true;
    }
    // The arguments are moved out here, so args must not be read after this call.
    Tavu::Engine::Call("open", [&] { layer::UIManager::Ins->OpenDialog(cls, std::move(args)); });
    return true;
}

// A window takes no name, because the UI manager's CloseWindow is called without one. For a dialog
// the class may be left out; cls then stays unset, which is different from an empty name.
bool Scenario::Close(const Args& a) {
    const auto& w = a.words;
    if (w.empty() || (w[0] == "window" && w.size() != 1) || (w[0] == "dialog" && w.size() > 2) ||
        (w[0] != "window" && w[0] != "dialog"))
        return ScriptError(Usage("close", "window | dialog [CLASS]"));
    if (!layer::UIManager::Ins) return Fail("there is no UI manager");
    if (w[0] == "window") {
        Tavu::Engine::Call("close", [&] { layer::UIManager::Ins->CloseWindow(); });
        return true;
    }
    std::optional<std::string> cls;
    if (w.size() == 2) cls = w[1];
    Tavu::Engine::Call("close", [&] { layer::UIManager::Ins->CloseDialog(cls); });
    return true;
}

}  // namespace runner
