#include "Scenario.h"

#include <iostream>
#include <optional>
#include <sstream>
#include <vector>

#include "Arguments.h"
#include "Body.h"
#include "ScriptReader.h"
#include "host/Tavu/GameObject.h"
#include "host/Tavu/UI/UIInputField.h"
#include "prepare_require/Secrets.h"

namespace runner {

namespace {

// A failure is one line: long enough for the values it names and the records
// an expect-log lists, short enough to read.
constexpr std::size_t kMaxFailure = 1200;

// The command as the echo and a failure show it: bodies with their secrets as
// their length (MaskedCommand), and text typed into an input field marked
// secret (or at a path that names no input field) as its length too, as is
// the text of expect-no-log; bytes escaped, a long command shortened.
std::string Shown(const std::string& command) {
    std::istringstream in(command);
    std::string verb, path;
    in >> verb >> path;
    bool secretText = false;
    if (verb == "type" && !path.empty()) {
        Tavu::GameObject* g = Tavu::GameObject::FindByPath(path);
        auto* field = g ? g->GetComponent<Tavu::UI::UIInputField>() : nullptr;
        // Only text for a field known to take it in the clear is shown: a path
        // that names no input field (a typo, a field not open yet) may have
        // been meant for a secret one.
        secretText = !field || field->secret;
    }
    // What must never be written is usually a secret: its echo shows the length.
    if (verb == "expect-no-log" && !path.empty()) secretText = true;
    if (secretText) {
        std::string rest, text, why;
        std::getline(in >> std::ws, rest, '\0');
        if (!TextArgument(rest, text, why)) text = rest;
        return Printable(verb + " " + path + " " + layer::Secrets::Masked(text));
    }
    return Printable(MaskedCommand(command));
}

// The text an echo line of the play-by-play tells, read from its shown form
// as the command reads its own; none for any other command and for an echo
// without text (which the command refuses).
std::optional<std::string> EchoText(const std::string& shown) {
    const std::vector<std::string> words = Words(shown);
    if (words.size() < 2 || words[0] != "echo") return std::nullopt;
    return After(shown, 1);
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

bool Scenario::Fail(const std::string& why) {
    failure_ = why;
    return false;
}

bool Scenario::ScriptError(const std::string& why) {
    failure_ = why;
    scriptFault_ = true;
    return false;
}

bool Scenario::ScriptError(const std::string& why, const SourceLocation& at) {
    faultAt_ = at;
    return ScriptError(why);
}

void Scenario::Report(const SourceLocation& at, const std::string& shown) {
    out_ << Printable(at.ToString(), 400) << ": " << (scriptFault_ ? "script error" : "FAILED") << ": "
         << Printable(failure_, kMaxFailure) << "\n";
    // Without the echo the command is shown here, once.
    if (options_.quiet && !shown.empty()) out_ << "  in: " << shown << "\n";
}

bool Scenario::Run(std::istream& script, const std::string& name) {
    ScriptReader reader(script, name);
    Command command;
    std::size_t played = 0;
    bool told = false;  // the last line printed was an echo's
    while (reader.Next(command)) {
        ++played;
        // The same form in the echo and in a failure.
        const std::string shown = Shown(command.text);
        const std::optional<std::string> echo = EchoText(shown);
        if (!options_.quiet) {
            if (echo) {
                out_ << (told ? "" : "\n") << *echo << "\n";
            } else {
                out_ << "> " << shown << "\n";
            }
        }
        told = echo.has_value();
        location_ = command.at;
        faultAt_.reset();
        if (!Execute(command.text)) {
            Report(faultAt_.value_or(command.at), shown);
            return false;
        }
    }
    if (!reader.Error().empty()) {
        failure_ = reader.Error();
        scriptFault_ = true;
        Report(reader.ErrorAt(), {});
        return false;
    }
    if (played == 0) {
        // An empty file, or one of comments only, checks nothing: never a pass.
        failure_ = "the script holds no command";
        scriptFault_ = true;
        Report({name, 1, 1}, {});
        return false;
    }
    if (!Finish()) {
        // Named where the script ended: its last command.
        failure_ = "at the end: " + failure_;
        Report(location_, {});
        return false;
    }
    return true;
}

}  // namespace runner
