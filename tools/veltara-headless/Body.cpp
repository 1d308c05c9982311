#include "Body.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/text_format.h>

#include <algorithm>
#include <tuple>

#include "prepare_require/Secrets.h"
#include "prepare_require/protobuf.h"

namespace runner {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::TextFormat;
using google::protobuf::io::Tokenizer;

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::size_t SkipBlanks(std::string_view s, std::size_t pos) {
    while (pos < s.size() && Blank(s[pos])) ++pos;
    return pos;
}

// The offset after the first n words.
std::size_t SkipWords(std::string_view s, int n) {
    std::size_t pos = 0;
    for (int i = 0; i < n; ++i) {
        pos = SkipBlanks(s, pos);
        while (pos < s.size() && !Blank(s[pos])) ++pos;
    }
    return pos;
}

// The protobuf text of a body: strings in either quote with backslash
// escapes, "#" comments to the end of the line, braces counted outside both.
// A line break ends a string or a comment, as it does for protobuf.
struct BodyChars {
    char quote = 0;
    bool comment = false;
    bool escaped = false;
    int depth = 0;

    // Feeds one character; the depth after it.
    int Feed(char c) {
        if (c == '\n') {
            quote = 0;
            comment = false;
            escaped = false;
            return depth;
        }
        if (comment) return depth;
        if (quote) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == quote) quote = 0;
            return depth;
        }
        if (c == '"' || c == '\'') quote = c;
        else if (c == '#') comment = true;
        else if (c == '{') ++depth;
        else if (c == '}') --depth;
        return depth;
    }
};

// The offset of the "}" closing the "{" at open, or npos.
std::size_t MatchingClose(std::string_view s, std::size_t open) {
    BodyChars chars;
    chars.depth = 1;
    for (std::size_t i = open + 1; i < s.size(); ++i)
        if (chars.Feed(s[i]) == 0) return i;
    return std::string_view::npos;
}

bool NameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The word of name characters that ends right before pos (blanks between
// allowed), standing on its own; empty when there is none.
std::string_view WordBefore(std::string_view s, std::size_t pos) {
    std::size_t end = pos;
    while (end > 0 && (s[end - 1] == ' ' || s[end - 1] == '\t')) --end;
    std::size_t begin = end;
    while (begin > 0 && NameChar(s[begin - 1])) --begin;
    if (begin == end || (begin > 0 && !Blank(s[begin - 1]))) return {};
    return s.substr(begin, end - begin);
}

// The opcode name that ends right before pos.
std::optional<layer::Enum::Opcode> NameBefore(std::string_view s, std::size_t pos) {
    const std::string_view word = WordBefore(s, pos);
    if (word.empty()) return std::nullopt;
    return layer::Enum::OpcodeFromName(word);
}

// Byte offsets in text of protobuf positions (0-based line, and a column
// where a tab advances to the next multiple of 8). Each is found from the one
// before, so positions that come in order (a tokenizer's) take one pass over
// the text, however many there are.
class Offsets {
public:
    explicit Offsets(std::string_view text) : text_(text) {}

    std::size_t At(int line, int column) {
        if (line < line_) *this = Offsets(text_);
        if (line == line_ && column < column_) {
            pos_ = lineStart_;
            column_ = 0;
        }
        while (line_ < line && pos_ < text_.size()) {
            if (text_[pos_++] == '\n') {
                ++line_;
                lineStart_ = pos_;
                column_ = 0;
            }
        }
        while (pos_ < text_.size() && text_[pos_] != '\n' && column_ < column) {
            column_ = text_[pos_] == '\t' ? (column_ / 8 + 1) * 8 : column_ + 1;
            ++pos_;
        }
        return pos_;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t lineStart_ = 0;
    int line_ = 0;
    int column_ = 0;
};

// Values written for fields that may hold a secret: the tokens after
// "token:" or "code:" (any case), found without the message type, so an
// error code counts too. Kept as their text and, for strings, their value.
struct SecretSpans {
    std::vector<std::string> texts;
    std::vector<std::pair<std::size_t, std::size_t>> ranges;  // byte offsets [begin, end)

    bool Covers(std::size_t offset) const {
        for (const auto& [b, e] : ranges)
            if (offset >= b && offset < e) return true;
        return false;
    }
};

class Silent : public google::protobuf::io::ErrorCollector {
public:
    void AddError(int, int, const std::string&) override {}
};

SecretSpans FindSecretValues(std::string_view body) {
    SecretSpans spans;
    google::protobuf::io::ArrayInputStream input(body.data(), static_cast<int>(body.size()));
    Silent silent;
    Tokenizer tok(&input, &silent);
    tok.set_comment_style(Tokenizer::SH_COMMENT_STYLE);
    tok.set_allow_f_after_float(true);
    bool pending = false;  // a secret name was read; its value comes
    bool inList = false;   // inside "[ ... ]" of its value
    bool tookString = false;
    bool tookSign = false;
    std::size_t begin = 0;
    auto keep = [&](const Tokenizer::Token& t) {
        spans.texts.push_back(t.text);
        if (t.type == Tokenizer::TYPE_STRING) {
            std::string value;
            Tokenizer::ParseStringAppend(t.text, &value);
            spans.texts.push_back(value);
            // A quote escaped inside the text still leaves the words of the
            // value in a message that quotes part of it.
            std::string word;
            for (char c : value + " ") {
                if (NameChar(c) || static_cast<unsigned char>(c) >= 0x80) {
                    word += c;
                } else {
                    if (word.size() >= 3) spans.texts.push_back(word);
                    word.clear();
                }
            }
        }
    };
    auto symbol = [](const Tokenizer::Token& t, const char* s) {
        return t.type == Tokenizer::TYPE_SYMBOL && t.text == s;
    };
    Offsets offsets(body);
    while (tok.Next()) {
        const Tokenizer::Token& t = tok.current();
        const std::size_t end = offsets.At(t.line, t.end_column);
        if (pending) {
            const bool started = tookString || tookSign;
            if (inList) {
                if (symbol(t, "]")) {
                    inList = pending = false;
                } else {
                    if (t.type != Tokenizer::TYPE_SYMBOL) keep(t);
                    spans.ranges.emplace_back(begin, end);
                }
                continue;
            }
            if (!started && symbol(t, ":")) continue;
            if (!started && symbol(t, "[")) {
                inList = true;
                continue;
            }
            if (t.type == Tokenizer::TYPE_STRING && !tookSign) {
                // Adjacent strings join into one value.
                keep(t);
                spans.ranges.emplace_back(begin, end);
                tookString = true;
                continue;
            }
            if (!tookString && symbol(t, "-") && !tookSign) {
                spans.ranges.emplace_back(begin, end);
                tookSign = true;
                continue;
            }
            pending = false;
            if (!tookString && (t.type == Tokenizer::TYPE_IDENTIFIER || t.type == Tokenizer::TYPE_INTEGER ||
                                t.type == Tokenizer::TYPE_FLOAT)) {
                keep(t);
                spans.ranges.emplace_back(begin, end);
                continue;
            }
        }
        // The token that ended a value may itself name a secret.
        if (t.type == Tokenizer::TYPE_IDENTIFIER && layer::Secrets::MayBeSecretName(t.text)) {
            pending = true;
            inList = tookString = tookSign = false;
            begin = end;
        }
    }
    // The rest of an unfinished value (a string left open) stays hidden too.
    if (pending) spans.ranges.emplace_back(begin, body.size());
    return spans;
}

// A parse error as protobuf reports it: the first one, 0-based.
class FirstError : public google::protobuf::io::ErrorCollector {
public:
    void AddError(int line, int column, const std::string& message) override {
        if (has) return;
        has = true;
        this->line = line;
        this->column = column;
        this->message = message;
    }
    bool has = false;
    int line = 0, column = 0;
    std::string message;
};

void Replace(std::string& s, std::string_view what, std::string_view with) {
    if (what.empty()) return;
    for (std::size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + with.size()))
        s.replace(p, what.size(), with);
}

struct Written {
    int line, column;
    FieldPath path;
};

void CollectWritten(const Message& m, const TextFormat::ParseInfoTree* tree, FieldPath& prefix,
                    std::vector<Written>& out) {
    if (!tree) return;
    const google::protobuf::Descriptor* d = m.GetDescriptor();
    const google::protobuf::Reflection* r = m.GetReflection();
    for (int i = 0; i < d->field_count(); ++i) {
        const FieldDescriptor* f = d->field(i);
        const int n = f->is_repeated() ? r->FieldSize(m, f) : 1;
        for (int k = 0; k < n; ++k) {
            const int index = f->is_repeated() ? k : -1;
            const auto loc = tree->GetLocation(f, index);
            if (loc.line < 0) continue;
            prefix.push_back({f, index});
            out.push_back({loc.line, loc.column, prefix});
            if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
                const Message& sub = f->is_repeated() ? r->GetRepeatedMessage(m, f, k) : r->GetMessage(m, f);
                CollectWritten(sub, tree->GetTreeForNested(f, index), prefix, out);
            }
            prefix.pop_back();
        }
    }
}

// Parses the body between braces at open and close of command into p.
void ParseBody(std::string_view command, const SourceLocation& at, std::size_t open, std::size_t close,
               const std::string& name, NamedBody& p) {
    const std::string body(command.substr(open + 1, close - open - 1));
    FirstError errors;
    TextFormat::ParseInfoTree tree;
    TextFormat::Parser parser;
    parser.RecordErrorsTo(&errors);
    parser.WriteLocationsTo(&tree);
    if (!parser.ParseFromString(body, p.message.get())) {
        const std::size_t offset = Offsets(body).At(errors.line, errors.column);
        p.errorAt = at.Advanced(command, open + 1 + offset);
        const SecretSpans secrets = FindSecretValues(body);
        std::string why = errors.has ? errors.message : "the text does not parse";
        if (secrets.Covers(offset)) {
            why = "the value of a secret field is malformed (not shown)";
        } else {
            std::vector<std::string> texts = secrets.texts;
            std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
            for (const std::string& t : texts)
                if (t.size() >= 3) Replace(why, t, "***");
        }
        p.error = "the body of " + name + " does not parse: " + why;
        return;
    }
    std::vector<Written> written;
    FieldPath prefix;
    CollectWritten(*p.message, &tree, prefix, written);
    std::stable_sort(written.begin(), written.end(), [](const Written& a, const Written& b) {
        return std::tie(a.line, a.column) < std::tie(b.line, b.column);
    });
    for (auto& w : written) p.written.push_back(std::move(w.path));
}

// One "NAME { ... }" from pos; end is where the parse stopped (after the
// closing brace, or after NAME when it has no body).
NamedBody ParseOne(std::string_view command, const SourceLocation& at, std::size_t pos, Braces braces,
                   std::size_t& end) {
    NamedBody p;
    pos = SkipBlanks(command, pos);
    end = pos;
    p.at = at.Advanced(command, pos);
    std::size_t nameEnd = pos;
    while (nameEnd < command.size() && !Blank(command[nameEnd]) && command[nameEnd] != '{') ++nameEnd;
    const std::string name(command.substr(pos, nameEnd - pos));
    auto fail = [&](std::size_t where, std::string why) {
        p.error = std::move(why);
        p.errorAt = at.Advanced(command, where);
        return std::move(p);
    };
    if (name.empty()) return fail(pos, "a message name is missing");
    p.opcode = layer::Enum::OpcodeFromName(name);
    if (!p.opcode) return fail(pos, "not an opcode name: " + name);
    p.message = layer::Protobuf::New(layer::Enum::MessageTypeName(*p.opcode));
    if (!p.message) return fail(pos, "no message type registered for " + name);
    const std::size_t open = SkipBlanks(command, nameEnd);
    end = nameEnd;
    if (open >= command.size() || command[open] != '{') {
        if (braces == Braces::Optional && open >= command.size()) return p;
        return fail(open, "the body of " + name + " must be braced: " + name + " { FIELDS }");
    }
    const std::size_t close = MatchingClose(command, open);
    if (close == std::string_view::npos) return fail(open, "the body of " + name + " is not closed");
    p.braced = true;
    end = close + 1;
    ParseBody(command, at, open, close, name, p);
    return p;
}

// Each body of the command in one line of short text with its secrets masked.
std::string MaskedBody(std::string_view command, std::size_t open, std::size_t close,
                       std::optional<layer::Enum::Opcode> opcode) {
    std::unique_ptr<Message> m = opcode ? layer::Protobuf::New(layer::Enum::MessageTypeName(*opcode)) : nullptr;
    if (m) {
        TextFormat::Parser parser;
        FirstError quiet;
        parser.RecordErrorsTo(&quiet);
        if (parser.ParseFromString(std::string(command.substr(open + 1, close - open - 1)), m.get()))
            return MaskedOneLine(*m);
    }
    return "{ (not shown: the body does not parse) }";
}

}  // namespace

std::string MaskedOneLine(const Message& message) {
    std::unique_ptr<Message> copy(message.New());
    copy->CopyFrom(message);
    layer::Secrets::MaskIn(*copy);
    std::string text;
    TextFormat::Printer printer;
    printer.SetSingleLineMode(true);
    printer.SetUseUtf8StringEscaping(true);
    printer.PrintToString(*copy, &text);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text.empty() ? "{ }" : "{ " + text + " }";
}

SourceLocation SourceLocation::Advanced(std::string_view text, std::size_t offset) const {
    SourceLocation l = *this;
    offset = std::min(offset, text.size());
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++l.line;
            l.column = 1;
        } else {
            ++l.column;
        }
    }
    return l;
}

std::string SourceLocation::ToString() const {
    return file + ":" + std::to_string(line) + ":" + std::to_string(column);
}

std::string PathText(const FieldPath& path) {
    std::string s;
    for (const FieldStep& step : path) {
        if (!s.empty()) s += '.';
        s += step.field ? step.field->name() : "?";
        if (step.index >= 0) s += "[" + std::to_string(step.index) + "]";
    }
    return s;
}

NamedBody ParseNamed(std::string_view command, const SourceLocation& at, int skipWords, Braces braces) {
    std::size_t end = 0;
    NamedBody p = ParseOne(command, at, SkipWords(command, skipWords), braces, end);
    if (!p.ok()) return p;
    const std::size_t rest = SkipBlanks(command, end);
    if (rest < command.size()) {
        p.error = p.braced ? "nothing may follow the body of " + std::string(layer::Enum::OpcodeName(*p.opcode))
                           : "the body of " + std::string(layer::Enum::OpcodeName(*p.opcode)) +
                                 " must be braced: NAME { FIELDS }";
        p.errorAt = at.Advanced(command, rest);
    }
    return p;
}

NamedBodies ParseNamedList(std::string_view command, const SourceLocation& at, int skipWords) {
    NamedBodies list;
    std::size_t pos = SkipBlanks(command, SkipWords(command, skipWords));
    while (pos < command.size()) {
        std::size_t end = pos;
        NamedBody p = ParseOne(command, at, pos, Braces::Required, end);
        if (!p.ok()) {
            list.error = p.error;
            list.errorAt = p.errorAt;
            return list;
        }
        list.bodies.push_back(std::move(p));
        pos = SkipBlanks(command, end);
    }
    return list;
}

namespace {

// The text with the value written after each secret's name as "***", found
// by its place in the text: for text that is no body that parses.
std::string MaskedValues(std::string_view text) {
    auto ranges = FindSecretValues(text).ranges;
    std::sort(ranges.begin(), ranges.end());
    std::string out;
    std::size_t from = 0;
    for (std::size_t k = 0; k < ranges.size();) {
        const std::size_t b = std::max(ranges[k].first, from);
        std::size_t e = ranges[k].second;
        // Strings joined into one value make ranges from one start.
        while (++k < ranges.size() && ranges[k].first <= e) e = std::max(e, ranges[k].second);
        if (e <= b) continue;
        // A value that is no protobuf token ("abc-def") is hidden up to where the word ends.
        while (e < text.size() && !Blank(text[e]) && std::string_view("}>],;").find(text[e]) == std::string_view::npos)
            ++e;
        out.append(text.substr(from, b - from));
        out += ": ***";
        from = e;
    }
    out.append(text.substr(from));
    return out;
}

// Where the first word that names an opcode ends ("reply A2C_Login <...>":
// after A2C_Login), or npos: what follows it is a body in some spelling.
std::size_t AfterFirstName(std::string_view command) {
    for (std::size_t pos = SkipBlanks(command, 0); pos < command.size();) {
        std::size_t end = pos;
        while (end < command.size() && NameChar(command[end])) ++end;
        if (end > pos && layer::Enum::OpcodeFromName(command.substr(pos, end - pos))) return end;
        while (end < command.size() && !Blank(command[end])) ++end;
        pos = SkipBlanks(command, end);
    }
    return std::string_view::npos;
}

}  // namespace

std::string MaskedCommand(std::string_view command) {
    std::string out;
    std::size_t pos = 0;
    bool joinLines = false;
    // Text outside the bodies that parse: after an opcode name it may be a
    // body spelt otherwise ("<token: ...>", fields without braces), so the
    // values written for a secret's name are hidden by their place there.
    const std::size_t named = AfterFirstName(command);
    auto gap = [&](std::size_t from, std::size_t to) {
        if (named == std::string_view::npos || to <= named) {
            out.append(command.substr(from, to - from));
            return;
        }
        const std::size_t split = std::max(from, named);
        out.append(command.substr(from, split - from));
        out += MaskedValues(command.substr(split, to - split));
    };
    for (std::size_t i = 0; i < command.size(); ++i) {
        if (command[i] != '{') continue;
        const auto opcode = NameBefore(command, i);
        const std::size_t close = MatchingClose(command, i);
        if (!opcode) {
            // A body after a name that is no opcode (a misspelt one) is not
            // parsed, so the values written for a secret's name are hidden by
            // their place in the text.
            if (WordBefore(command, i).empty()) continue;
            const std::size_t end = close == std::string_view::npos ? command.size() : close;
            gap(pos, i + 1);
            out += MaskedValues(command.substr(i + 1, end - i - 1));
            pos = end;
            i = end == command.size() ? end : end - 1;
            continue;
        }
        gap(pos, i);
        if (close == std::string_view::npos) {
            out += "{ (not shown: the body is not closed) }";
            pos = command.size();
            break;
        }
        out += MaskedBody(command, i, close, opcode);
        pos = close + 1;
        i = close;
        joinLines = true;
    }
    if (pos < command.size()) gap(pos, command.size());
    // What is left of a multi-line command goes on one line.
    if (joinLines || out.find('\n') != std::string::npos)
        for (char& c : out)
            if (c == '\n') c = ' ';
    return out;
}

bool BodyScan::Line(std::string_view line) {
    BodyChars chars;
    chars.depth = depth_;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (chars.depth == 0) {
            // Outside a body the text is the command's own: only a "{" right
            // after an opcode name opens a body.
            if (line[i] == '{' && NameBefore(line, i)) {
                chars = BodyChars{};
                chars.depth = 1;
                openColumn_ = i;
            }
            continue;
        }
        chars.Feed(line[i]);
    }
    depth_ = std::max(chars.depth, 0);
    return depth_ > 0;
}

}  // namespace runner
