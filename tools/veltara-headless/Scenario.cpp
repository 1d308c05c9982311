#include "Scenario.h"

#include <iostream>
#include <sstream>

#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>
#include <google/protobuf/util/message_differencer.h>

#include <regex>

#include "host/Engine.h"
#include "host/Pyrell/LoginHelper.h"
#include "host/Pyrell/ScriptMessageDispatcher.h"
#include "prepare_require/protobuf.h"
#include "util/tavu/enum/Opcode.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/GameObject.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UI/UIInputField.h"
#include "host/Tavu/UIEventListener.h"
#include "host/Veltara/InputManager.h"
#include "host/Veltara/RayCastTool.h"
#include "system/ComController/JumpController.h"

namespace runner {

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

// The text after the first n words.
std::string After(const std::string& line, int n) {
    std::size_t pos = 0;
    for (int i = 0; i < n; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        if (pos == std::string::npos) return {};
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos) return {};
    }
    pos = line.find_first_not_of(" \t", pos);
    return pos == std::string::npos ? std::string() : line.substr(pos);
}

bool ParseNumber(const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return end != s.c_str() && *end == '\0';
}

const char* LevelTag(Tavu::LogLevel l) {
    switch (l) {
        case Tavu::LogLevel::Debug: return "D";
        case Tavu::LogLevel::Info: return "I";
        case Tavu::LogLevel::Warning: return "W";
        case Tavu::LogLevel::Error: return "E";
    }
    return "?";
}

bool ParseLevel(const std::string& s, Tavu::LogLevel& l) {
    if (s == "debug") l = Tavu::LogLevel::Debug;
    else if (s == "info") l = Tavu::LogLevel::Info;
    else if (s == "warning") l = Tavu::LogLevel::Warning;
    else if (s == "error") l = Tavu::LogLevel::Error;
    else return false;
    return true;
}

// Script lines are echoed with secrets masked: a login token never reaches the output.
std::string Masked(const std::string& line) {
    static const std::regex secret(R"((token|code)\s*:\s*"[^"]*")");
    return std::regex_replace(line, secret, "$1: \"***\"");
}

int BraceBalance(const std::string& s) {
    int b = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '\\' && quoted) {
            ++i;
            continue;
        }
        if (c == '"') quoted = !quoted;
        if (!quoted && c == '{') ++b;
        if (!quoted && c == '}') --b;
    }
    return b;
}

// "NAME { fields }" into the message of that opcode name.
struct ParsedMessage {
    std::optional<layer::Enum::Opcode> opcode;
    std::unique_ptr<google::protobuf::Message> message;
    bool hasFields = false;
    std::string error;
};

ParsedMessage ParseNamed(const std::string& rest) {
    ParsedMessage p;
    auto w = Words(rest);
    if (w.empty()) {
        p.error = "a message name is missing";
        return p;
    }
    std::string name = w[0];
    auto brace = name.find('{');
    if (brace != std::string::npos) name = name.substr(0, brace);
    p.opcode = layer::Enum::OpcodeFromName(name);
    if (!p.opcode) {
        p.error = "not an opcode name: " + name;
        return p;
    }
    p.message = layer::Protobuf::New(layer::Enum::MessageTypeName(*p.opcode));
    if (!p.message) {
        p.error = "no message type registered for " + name;
        return p;
    }
    auto open = rest.find('{');
    if (open == std::string::npos) return p;
    auto close = rest.rfind('}');
    if (close == std::string::npos || close < open) {
        p.error = "unbalanced braces";
        return p;
    }
    p.hasFields = true;
    std::string body = rest.substr(open + 1, close - open - 1);
    if (!google::protobuf::TextFormat::ParseFromString(body, p.message.get()))
        p.error = "the fields do not parse as " + name;
    return p;
}

// "A { ... } B { ... }" into its named messages, braces inside quotes ignored.
bool SplitNamed(const std::string& text, std::vector<std::string>& groups, std::string& error) {
    std::size_t pos = 0;
    while (true) {
        pos = text.find_first_not_of(" \t", pos);
        if (pos == std::string::npos) return true;
        std::size_t open = text.find('{', pos);
        if (open == std::string::npos) {
            error = "a message body is missing after " + text.substr(pos);
            return false;
        }
        int depth = 0;
        bool quoted = false;
        std::size_t i = open;
        for (; i < text.size(); ++i) {
            char c = text[i];
            if (c == '\\' && quoted) {
                ++i;
                continue;
            }
            if (c == '"') quoted = !quoted;
            if (quoted) continue;
            if (c == '{') ++depth;
            if (c == '}' && --depth == 0) break;
        }
        if (i >= text.size()) {
            error = "unbalanced braces";
            return false;
        }
        groups.push_back(text.substr(pos, i + 1 - pos));
        pos = i + 1;
    }
}

constexpr const char* kLoginWindow = "Canvas/LayoutView/UILogin";

void DumpTree(std::ostream& out, Tavu::GameObject* g, int depth) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << g->name();
    if (!g->activeSelf()) out << " [inactive]";
    for (const auto& c : g->components()) {
        if (auto* t = dynamic_cast<Tavu::UI::UIText*>(c.get())) out << " {text \"" << t->text << "\"}";
        else if (auto* f = dynamic_cast<Tavu::UI::UIInputField*>(c.get())) out << " {input \"" << f->text << "\"}";
        else if (auto* i = dynamic_cast<Tavu::UI::UIImage*>(c.get())) out << " {image " << i->sprite << "}";
        else if (auto* e = dynamic_cast<Tavu::ScriptEnvoy*>(c.get())) out << " {" << e->className() << "}";
        else if (dynamic_cast<Tavu::UIEventListener*>(c.get())) out << " {button}";
    }
    out << "\n";
    for (const auto& child : g->children())
        if (!child->destroyed()) DumpTree(out, child.get(), depth + 1);
}

}  // namespace

Scenario::Scenario(ScenarioOptions options) : options_(options), out_(options.out ? *options.out : std::cout) {
    sink_ = Tavu::LogMgr::AddSink([this](Tavu::LogLevel l, std::string_view t) { OnRecord(l, t); });
}

Scenario::~Scenario() { Tavu::LogMgr::RemoveSink(sink_); }

void Scenario::OnRecord(Tavu::LogLevel level, std::string_view text) {
    std::string message(text.substr(0, text.find("\n <filePath>")));
    since_last_.push_back({level, message});
    if (options_.quiet || (level == Tavu::LogLevel::Debug && !options_.debugRecords)) return;
    // The call tag, condensed to file:line.
    std::string where;
    auto fp = text.find("<filePath>");
    auto lp = text.find("<line>");
    if (fp != std::string_view::npos && lp != std::string_view::npos) {
        auto fe = text.find("</filePath>", fp);
        auto le = text.find("</line>", lp);
        where = std::string(text.substr(fp + 10, fe - fp - 10)) + ":" + std::string(text.substr(lp + 6, le - lp - 6));
    }
    out_ << LevelTag(level) << " " << message;
    if (!where.empty()) out_ << "  (" << where << ")";
    out_ << "\n";
}

std::string Scenario::Help() {
    return "Scenario commands, one a line; '#' starts a comment:\n"
           "  frames N [DT]              run N frames of DT seconds (default 1/60)\n"
           "  click PATH                 click the button at PATH\n"
           "  press PATH SECONDS         press the button at PATH for SECONDS\n"
           "  drag PATH DX DY            press on the scene object at PATH and move by DX, DY pixels\n"
           "  tap-scene PATH             tap the scene object at PATH\n"
           "  trigger ID [ARGS]          fire host event ID with text arguments\n"
           "  dump [PATH]                print the scene and UI tree (below PATH)\n"
           "  reply NAME { FIELDS }      deliver a server message of type NAME (protobuf text), as the\n"
           "                             host does: only while its opcode has a registration\n"
           "  expect-sent NAME [{ FIELDS }]  fail unless the next request the layer sent is a NAME\n"
           "                             (carrying those fields, when given)\n"
           "  expect-log LEVEL TEXT      fail unless a LEVEL record holding TEXT was written since the last command\n"
           "  expect-text PATH TEXT      fail unless the text element at PATH shows TEXT\n"
           "  expect-active PATH true|false   fail unless PATH is (not) active in the hierarchy\n"
           "  login ACCOUNT [A2C_Login { FIELDS }] [L2C_Enter { FIELDS }]\n"
           "                             type the account into the login window and press start;\n"
           "                             when the window hands it to the host, the host answers with\n"
           "                             the account and entry replies (given here, else empty)\n"
           "  jump func ID | jump npc ID | jump scene NAME\n"
           "                             move as a function entry, an NPC entry or a back button does\n";
}

bool Scenario::Fail(const std::string& why) {
    failure_ = why;
    return false;
}

bool Scenario::ScriptError(const std::string& why) {
    failure_ = why;
    scriptFault_ = true;
    return false;
}

bool Scenario::Run(std::istream& script, const std::string& name) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        const int first = number;
        auto hash = line.find('#');
        std::string code = hash == std::string::npos ? line : line.substr(0, hash);
        if (code.find_first_not_of(" \t\r") == std::string::npos) continue;
        // A message body may go on over several lines until its braces close.
        std::string more;
        while (BraceBalance(code) > 0 && std::getline(script, more)) {
            ++number;
            code += " " + more;
        }
        if (!options_.quiet) out_ << "> " << Masked(code) << "\n";
        if (!Execute(code)) {
            out_ << name << ":" << first << ": FAILED: " << Masked(code) << "\n  " << failure_ << "\n";
            return false;
        }
    }
    return true;
}

bool Scenario::Execute(const std::string& rawLine) {
    std::string line = rawLine;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    auto w = Words(line);
    if (w.empty()) return true;
    const std::string& cmd = w[0];
    std::vector<std::string> args(w.begin() + 1, w.end());
    bool ok;
    // Expectations look at what the previous command wrote.
    if (cmd == "expect-log") return ExpectLog(After(line, 1));
    if (cmd == "expect-text") return ExpectText(args, After(line, 2));
    if (cmd == "expect-active") return ExpectActive(args);
    if (cmd == "expect-sent") return ExpectSent(After(line, 1));
    since_last_.clear();
    if (cmd == "frames") ok = Frames(args);
    else if (cmd == "click") ok = Click(args);
    else if (cmd == "press") ok = Press(args);
    else if (cmd == "drag") ok = Drag(args);
    else if (cmd == "tap-scene") ok = TapScene(args);
    else if (cmd == "trigger") ok = Trigger(args);
    else if (cmd == "dump") ok = Dump(args);
    else if (cmd == "reply") ok = Reply(After(line, 1));
    else if (cmd == "login") ok = Login(After(line, 1));
    else if (cmd == "jump") ok = Jump(args);
    else ok = ScriptError("unknown command: " + cmd);
    return ok;
}

bool Scenario::Frames(const std::vector<std::string>& args) {
    double n = 0, dt = 1.0 / 60.0;
    if (args.empty() || !ParseNumber(args[0], n) || n < 0 || (args.size() > 1 && !ParseNumber(args[1], dt)))
        return Fail("usage: frames N [DT]");
    Tavu::Engine::Frames(static_cast<int>(n), dt);
    return true;
}

static Tavu::GameObject* Find(const std::string& path) { return Tavu::GameObject::FindByPath(path); }

bool Scenario::Click(const std::vector<std::string>& args) {
    if (args.size() != 1) return Fail("usage: click PATH");
    Tavu::GameObject* g = Find(args[0]);
    if (!g) return Fail("no object at " + args[0]);
    auto* l = g->GetComponent<Tavu::UIEventListener>();
    if (!l) return Fail("not a button: " + args[0]);
    if (!l->Click()) return Fail("button not interactable: " + args[0]);
    return true;
}

bool Scenario::Press(const std::vector<std::string>& args) {
    double seconds = 0;
    if (args.size() != 2 || !ParseNumber(args[1], seconds)) return Fail("usage: press PATH SECONDS");
    Tavu::GameObject* g = Find(args[0]);
    if (!g) return Fail("no object at " + args[0]);
    auto* l = g->GetComponent<Tavu::UIEventListener>();
    if (!l) return Fail("not a button: " + args[0]);
    if (!l->Press(seconds)) return Fail("button not interactable: " + args[0]);
    return true;
}

bool Scenario::Drag(const std::vector<std::string>& args) {
    double dx = 0, dy = 0;
    if (args.size() != 3 || !ParseNumber(args[1], dx) || !ParseNumber(args[2], dy))
        return Fail("usage: drag PATH DX DY");
    Tavu::GameObject* g = Find(args[0]);
    if (!g) return Fail("no object at " + args[0]);
    auto& input = Veltara::InputManager::Instance();
    Veltara::RayCastTool::SetPointerHit(g);
    input.PointerDown();
    input.PointerMove(dx, dy);
    input.PointerUp();
    return true;
}

bool Scenario::TapScene(const std::vector<std::string>& args) {
    if (args.size() != 1) return Fail("usage: tap-scene PATH");
    Tavu::GameObject* g = Find(args[0]);
    if (!g) return Fail("no object at " + args[0]);
    auto& input = Veltara::InputManager::Instance();
    Veltara::RayCastTool::SetPointerHit(g);
    input.PointerDown();
    input.PointerUp();
    return true;
}

bool Scenario::Trigger(const std::vector<std::string>& args) {
    double id = 0;
    if (args.empty() || !ParseNumber(args[0], id)) return Fail("usage: trigger ID [ARGS]");
    std::vector<std::string> rest(args.begin() + 1, args.end());
    const auto& e = Tavu::Engine::Entries();
    if (!e.call_trigger) return Fail("the layer takes no host events");
    Tavu::Engine::Call("call_trigger", [&] { e.call_trigger(static_cast<int>(id), rest); });
    return true;
}

bool Scenario::Dump(const std::vector<std::string>& args) {
    if (args.empty()) {
        for (Tavu::GameObject* r : Tavu::GameObject::Roots()) DumpTree(out_, r, 0);
        return true;
    }
    Tavu::GameObject* g = Find(args[0]);
    if (!g) return Fail("no object at " + args[0]);
    DumpTree(out_, g, 0);
    return true;
}

bool Scenario::ExpectLog(const std::string& rest) {
    auto w = Words(rest);
    Tavu::LogLevel level;
    if (w.empty() || !ParseLevel(w[0], level)) return Fail("usage: expect-log debug|info|warning|error TEXT");
    std::string text = After(rest, 1);
    for (const auto& r : since_last_)
        if (r.level == level && r.message.find(text) != std::string::npos) return true;
    return Fail("no " + w[0] + " record holding \"" + text + "\" since the last command");
}

bool Scenario::ExpectText(const std::vector<std::string>& args, const std::string& rest) {
    if (args.empty()) return Fail("usage: expect-text PATH TEXT");
    Tavu::GameObject* g = Find(args[0]);
    if (!g) return Fail("no object at " + args[0]);
    auto* t = g->GetComponent<Tavu::UI::UIText>();
    if (!t) return Fail("no text element at " + args[0]);
    if (t->text != rest) return Fail("text is \"" + t->text + "\", expected \"" + rest + "\"");
    return true;
}

bool Scenario::ExpectActive(const std::vector<std::string>& args) {
    if (args.size() != 2 || (args[1] != "true" && args[1] != "false"))
        return Fail("usage: expect-active PATH true|false");
    Tavu::GameObject* g = Find(args[0]);
    bool active = g && g->activeInHierarchy();
    if (active != (args[1] == "true"))
        return Fail(args[0] + (g ? (active ? " is active" : " is inactive") : " does not exist"));
    return true;
}

bool Scenario::Reply(const std::string& rest) {
    ParsedMessage p = ParseNamed(rest);
    if (!p.error.empty()) return Fail(p.error);
    const std::uint16_t opcode = layer::Enum::OpcodeNumber(*p.opcode);
    std::string bytes = p.message->SerializeAsString();
    if (!Pyrell::ScriptMessageDispatcher::Deliver(opcode, bytes) && !options_.quiet)
        out_ << "  (not delivered: " << layer::Enum::OpcodeName(*p.opcode) << " has no registration)\n";
    return true;
}

bool Scenario::ExpectSent(const std::string& rest) {
    ParsedMessage p = ParseNamed(rest);
    if (!p.error.empty()) return Fail(p.error);
    const auto& sent = Pyrell::LoginHelper::SentMessages();
    if (sent_seen_ >= sent.size()) return Fail("nothing more was sent");
    const auto& s = sent[sent_seen_++];
    const std::uint16_t want = layer::Enum::OpcodeNumber(*p.opcode);
    if (s.opcode != want) {
        auto got = layer::Enum::OpcodeFromNumber(s.opcode);
        return Fail("the next request sent is " + (got ? std::string(layer::Enum::OpcodeName(*got)) : std::to_string(s.opcode)));
    }
    if (!p.hasFields) return true;
    auto actual = layer::Protobuf::New(layer::Enum::MessageTypeName(*p.opcode));
    if (!actual->ParseFromString(s.bytes)) return Fail("the request sent does not decode");
    google::protobuf::util::MessageDifferencer diff;
    diff.set_scope(google::protobuf::util::MessageDifferencer::PARTIAL);
    std::string report;
    diff.ReportDifferencesToString(&report);
    if (!diff.Compare(*p.message, *actual)) return Fail("the request sent differs: " + Masked(report));
    return true;
}

bool Scenario::Login(const std::string& rest) {
    auto w = Words(rest);
    if (w.empty() || w[0].find('{') != std::string::npos) return Fail("usage: login ACCOUNT [A2C_Login { FIELDS }] [L2C_Enter { FIELDS }]");
    const std::string account = w[0];
    std::vector<std::string> groups;
    std::string error;
    if (!SplitNamed(After(rest, 1), groups, error)) return Fail(error);
    std::unique_ptr<google::protobuf::Message> replies[2];
    const layer::Enum::Opcode order[2] = {layer::Enum::Opcode::A2C_Login, layer::Enum::Opcode::L2C_Enter};
    for (const auto& g : groups) {
        ParsedMessage p = ParseNamed(g);
        if (!p.error.empty()) return Fail(p.error);
        if (*p.opcode != order[0] && *p.opcode != order[1])
            return Fail("login takes the A2C_Login and L2C_Enter replies, not " + std::string(layer::Enum::OpcodeName(*p.opcode)));
        replies[*p.opcode == order[0] ? 0 : 1] = std::move(p.message);
    }
    const std::string window = kLoginWindow;
    Tavu::GameObject* fieldObj = Find(window + "/field_account");
    auto* field = fieldObj ? fieldObj->GetComponent<Tavu::UI::UIInputField>() : nullptr;
    Tavu::GameObject* startObj = Find(window + "/btn_startgame");
    auto* start = startObj ? startObj->GetComponent<Tavu::UIEventListener>() : nullptr;
    if (!field || !start) return Fail("no login window at " + window);
    if (!field->Type(account)) return Fail("the account field takes no input");
    const std::size_t before = Pyrell::LoginHelper::Logins().size();
    if (!start->Click()) return Fail("button not interactable: " + window + "/btn_startgame");
    if (Pyrell::LoginHelper::Logins().size() == before) {
        if (!options_.quiet) out_ << "  (the login window kept the account: the host was not asked)\n";
        return true;
    }
    // The host logs in and enters, and answers with both replies.
    for (int i = 0; i < 2; ++i) {
        auto message = replies[i] ? std::move(replies[i]) : layer::Protobuf::New(layer::Enum::MessageTypeName(order[i]));
        if (!message) return Fail("no message type registered for " + std::string(layer::Enum::OpcodeName(order[i])));
        const std::string bytes = message->SerializeAsString();
        if (!Pyrell::ScriptMessageDispatcher::Deliver(layer::Enum::OpcodeNumber(order[i]), bytes) && !options_.quiet)
            out_ << "  (not delivered: " << layer::Enum::OpcodeName(order[i]) << " has no registration)\n";
    }
    return true;
}

bool Scenario::Jump(const std::vector<std::string>& args) {
    double id = 0;
    if (args.size() != 2 || (args[0] != "scene" && !ParseNumber(args[1], id)) ||
        (args[0] != "func" && args[0] != "npc" && args[0] != "scene"))
        return Fail("usage: jump func ID | jump npc ID | jump scene NAME");
    const std::string kind = args[0];
    const std::string target = args[1];
    Tavu::Engine::Call("jump", [&] {
        if (kind == "func")
            layer::JumpController::JumpToFunc(static_cast<std::int64_t>(id));
        else if (kind == "npc")
            layer::JumpController::JumpToNpc(static_cast<std::int64_t>(id));
        else
            layer::JumpController::JumpToController(target);
    });
    return true;
}

}  // namespace runner
