/*
 * Turns a script and the files it includes into a stream of commands, each with the place where it
 * starts. Open sources form a stack: lines come from the top one, an include pushes another, and
 * the end of a file pops back to the line after its include. Comments, blank lines and includes
 * are consumed here and do not reach the caller. A fault empties the stack, so the caller must
 * check for an error once no more commands come.
 */
#include "ScriptReader.h"

#include <filesystem>
#include <fstream>
#include <istream>
#include <system_error>

namespace runner {

namespace {

namespace fs = std::filesystem;

// Deeper than any honest preamble, and bounded for a script that includes
// itself through a chain of links.
constexpr std::size_t kMaxIncludeDepth = 32;

std::size_t FirstNonBlank(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return i;
}

// The length of the UTF-8 sequence at s[i], or 0 when it is not one.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    std::size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
    // A sequence cut off by the end of the text counts as none, which also keeps the reads below
    // inside s.
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((b(i + k) & 0xC0) != 0x80) return 0;
    // Overlong forms, surrogates and values past U+10FFFF are no text.
    if (n == 3 && ((c == 0xE0 && b(i + 1) < 0xA0) || (c == 0xED && b(i + 1) >= 0xA0))) return 0;
    if (n == 4 && ((c == 0xF0 && b(i + 1) < 0x90) || (c == 0xF4 && b(i + 1) >= 0x90))) return 0;
    return n;
}

}  // namespace

// The limit counts bytes of the input, not of the escaped output, so the result can be longer than
// max.
std::string Printable(std::string_view text, std::size_t max) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    std::size_t i = 0;
    for (; i < text.size() && i < max;) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += text[i++];
        } else if (c == '\t') {
            out += "\\t";
            ++i;
        } else if (std::size_t n = c >= 0x80 ? Utf8Length(text, i) : 0) {
            // Stops before a character that would cross the limit instead of splitting it: with
            // max 4, a two-byte character at offset 3 is left out.
            if (i + n > max) break;
            out.append(text.substr(i, n));
            i += n;
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
            ++i;
        }
    }
    if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

struct ScriptReader::Source {
    std::istream* in = nullptr;
    // Set only for included files. The first script's stream is borrowed from the caller and must
    // outlive the reader.
    std::unique_ptr<std::ifstream> owned;
    std::string file;
    fs::path folder;
    fs::path identity;  // the canonical path; empty for standard input
    int line = 0;
};

ScriptReader::ScriptReader(std::istream& in, std::string file) {
    auto s = std::make_unique<Source>();
    s->in = &in;
    std::error_code ec;
    if (file == "<stdin>" || file == "-") {
        // Standard input has no folder of its own, so its relative includes start from the working
        // directory.
        s->folder = fs::current_path(ec);
    } else {
        const fs::path p(file);
        s->folder = p.parent_path();
        s->identity = fs::weakly_canonical(p, ec);
    }
    s->file = std::move(file);
    sources_.push_back(std::move(s));
}

// Defined here because destroying the sources needs the complete Source type.
ScriptReader::~ScriptReader() = default;

bool ScriptReader::Fault(const SourceLocation& at, std::string why) {
    error_ = std::move(why);
    errorAt_ = at;
    sources_.clear();
    return false;
}

bool ScriptReader::Next(Command& command) {
    while (!sources_.empty()) {
        Source& src = *sources_.back();
        std::string line;
        if (!std::getline(*src.in, line)) {
            // A read error is reported as a fault; a plain end of file just closes this source.
            if (src.in->bad()) return Fault({src.file, src.line + 1, 1}, "the script cannot be read");
            sources_.pop_back();
            continue;
        }
        ++src.line;
        // Lines ending in CR LF would otherwise carry the CR into the command text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t start = FirstNonBlank(line);
        if (start == line.size() || line[start] == '#') continue;

        command.text = line.substr(start);
        // Columns count from 1, so a command indented by two blanks starts at column 3.
        command.at = {src.file, src.line, static_cast<int>(start) + 1};
        BodyScan scan;
        if (scan.Line(line)) {
            const SourceLocation opened{src.file, src.line, static_cast<int>(scan.openColumn()) + 1};
            // Further lines come from the same source only, so a body cannot open in an included
            // file and close in the one that includes it.
            while (scan.open()) {
                std::string more;
                if (!std::getline(*src.in, more))
                    return Fault(opened, "the body opened here is not closed before the end of the script");
                ++src.line;
                if (!more.empty() && more.back() == '\r') more.pop_back();
                const std::size_t first = FirstNonBlank(more);
                // Added before the comment test, so a skipped line still adds its line break.
                command.text += '\n';
                // A comment line inside a body stays as a blank line, so the
                // body's lines keep their numbers.
                if (first < more.size() && more[first] == '#') continue;
                command.text += more;
                scan.Line(more);
            }
        }
        // Needs a blank or the end after the word, so a command such as `includes` is passed on as
        // an ordinary one.
        if (command.text.compare(0, 7, "include") == 0 &&
            (command.text.size() == 7 || command.text[7] == ' ' || command.text[7] == '\t')) {
            if (!Include(command)) return false;
            continue;
        }
        return true;
    }
    return false;
}

bool ScriptReader::Include(const Command& command) {
    std::string name = command.text.substr(7);
    const std::size_t first = FirstNonBlank(name);
    name.erase(0, first);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
    if (name.empty() || name.find('\n') != std::string::npos) return Fault(command.at, "usage: include FILE");
    // Points at the file name rather than the command: for `include  a.txt` with two blanks, the
    // offset is 7 + 2 = 9.
    const SourceLocation at = command.at.Advanced(command.text, 7 + first);
    // The stack also holds the first script, so its size is 33 when 32 includes are nested, and
    // the next one is refused.
    if (sources_.size() > kMaxIncludeDepth) return Fault(at, "includes nest deeper than " + std::to_string(kMaxIncludeDepth));
    // A relative name is taken from the folder of the including script, so a script finds its
    // neighbours wherever the run was started.
    const fs::path path = fs::path(name).is_absolute() ? fs::path(name) : sources_.back()->folder / name;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // The path looked for, so a script run from another folder shows where its include was sought.
    const std::string sought = path.lexically_normal().string();
    if (ec || !fs::exists(status)) return Fault(at, "include: no such file: " + name + " (looked for " + sought + ")");
    if (!fs::is_regular_file(status)) return Fault(at, "include: not a regular file: " + name + " (" + sought + ")");
    // Resolves links and dot segments, so two spellings of one file compare equal below.
    const fs::path identity = fs::weakly_canonical(path, ec);
    // Only sources still open are compared: a file may be included twice in a row, but not from
    // within itself, directly or through others.
    for (const auto& s : sources_)
        if (!s->identity.empty() && s->identity == identity)
            return Fault(at, "include: " + name + " includes itself (through " + s->file + ")");
    auto src = std::make_unique<Source>();
    src->owned = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*src->owned) return Fault(at, "include: cannot read " + name);
    src->in = src->owned.get();
    src->file = path.lexically_normal().string();
    src->folder = path.parent_path();
    src->identity = identity;
    // The including script stays below with its stream position and line count, ready to go on.
    sources_.push_back(std::move(src));
    return true;
}

}  // namespace runner
