/*
 * Turns a value into indented text by walking it depth first, and builds stack traces for errors.
 * WriteValue picks the record, message or plain path, and the container writers call back down for
 * what they hold, all appending to one StringBuilder. They share marks_, which numbers a container
 * when it is first met and turns a later meeting into a reference note, so shared or cyclic data
 * still ends. Secret entries pass through Secrets and leave a length. The free functions at the
 * end wrap that text in debug records or work on the current call chain.
 */
#include "prepare_require/vardump.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <deque>
#include <exception>
#include <map>

#include "prepare_require/LayerError.h"
#include "prepare_require/Secrets.h"
#include "prepare_require/bind_log.h"
#include "util/tavu/string_builder.h"

namespace layer {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// One instance serves one dump, since numbering and reference notes rely on marks_ starting empty.
// Marks are keyed by address, so the dumped value must stay alive and in place while Run works.
// WriteMap and WriteSecret create short-lived instances to get the text of one part without adding
// it to the outer output.
class Dumper {
public:
    std::string Run(const Value& v) {
        WriteValue(v, 0, "{root}");
        sb_.write("\n");
        return sb_.take();
    }

private:
    // Identity texts are numbered in the order records are first met, so a
    // dump reads the same in every run.
    struct Mark {
        // Text such as "table#3", written where the container opens and again in later references
        // to it.
        std::string identity;
        // Identity of the container it was first met in, or "{root}" for the outermost value.
        std::string parent;
    };

    const Mark* Find(const void* p) const {
        auto it = marks_.find(p);
        return it == marks_.end() ? nullptr : &it->second;
    }
    // operator[] inserts the entry before the size is read, so the first container is table#1. The
    // returned reference survives later insertions because std::map does not move its nodes.
    const Mark& Begin(const void* p, const std::string& parent) {
        auto& m = marks_[p];
        m.identity = "table#" + std::to_string(marks_.size());
        m.parent = parent;
        return m;
    }
    // True means the note is written and the caller must stop. If table#1 holds one record under
    // two keys, the first is dumped in full, say as table#2, and the second reads "table#2   ###
    // [reference to table#1]". A root record that holds itself gives "table#1   ### [reference to
    // {root}]".
    bool WriteReference(const void* p) {
        if (const Mark* m = Find(p)) {
            sb_.write(m->identity, "   ### [reference to ", m->parent, "]");
            return true;
        }
        return false;
    }

    // The caller has already indented the line on which v starts. depth is the level of that line:
    // entries go one level deeper, and the closing brace returns to it.
    void WriteValue(const Value& v, int depth, const std::string& parent) {
        if (v.IsRecord()) {
            WriteRecord(*v.AsRecord(), v.AsRecord().get(), depth, parent);
        } else if (v.IsMessage()) {
            // A message value can be empty, and dereferencing it then would be invalid.
            if (v.AsMessage())
                WriteMessage(*v.AsMessage(), depth, parent);
            else
                sb_.write("nil");
        } else {
            sb_.write(v.ToText());
        }
    }

    static bool Skipped(const Value& key) {
        if (!key.IsText()) return false;
        const std::string& k = key.AsText();
        // "__" alone is already left out, while "_a" is kept.
        return k.size() >= 2 && k[0] == '_' && k[1] == '_';
    }
    // A secret is written as its length only.
    static bool Secret(const Value& key) { return key.IsText() && Secrets::IsSecretKey(key.AsText()); }

    void WriteRecord(const ValueRecord& rec, const void* id, int depth, const std::string& parent) {
        if (WriteReference(id)) return;
        // The mark must exist before the entries are walked. Otherwise an entry leading back to
        // this record would recurse without end.
        const std::string identity = Begin(id, parent).identity;
        sb_.write(identity, " {\n");
        for (const auto& [key, value] : rec.entries) {
            if (Skipped(key)) continue;
            sb_.indent(depth + 1);
            WriteValue(key, depth + 1, identity);
            sb_.write(" : ");
            // The value under a secret key is masked as one text and not walked, so a record there
            // takes no table number.
            if (Secret(key))
                sb_.write(Secrets::Masked(value.ToText()));
            else
                WriteValue(value, depth + 1, identity);
            sb_.write("\n");
        }
        sb_.indent(depth).write("}");
    }

    // Lists and maps inside a message are never shared, so each gets a key of its own.
    const void* FreshKey() { return &list_keys_.emplace_back(); }

    // Opens a nested record for a repeated or map field of a message.
    const std::string& OpenList(const void* id, const std::string& parent) {
        const std::string& identity = Begin(id, parent).identity;
        sb_.write(identity, " {\n");
        return identity;
    }

    // index is the position in a repeated field, or -1 for a singular one. Protobuf has separate
    // getters for the two, and calling the wrong kind is a fatal usage error.
    void WriteScalar(const Message& m, const Reflection* r, const FieldDescriptor* f, int index) {
        const bool rep = index >= 0;
        switch (f->cpp_type()) {
            case FieldDescriptor::CPPTYPE_INT32:
                sb_.write(std::int64_t{rep ? r->GetRepeatedInt32(m, f, index) : r->GetInt32(m, f)});
                break;
            case FieldDescriptor::CPPTYPE_INT64:
                sb_.write(std::int64_t{rep ? r->GetRepeatedInt64(m, f, index) : r->GetInt64(m, f)});
                break;
            case FieldDescriptor::CPPTYPE_UINT32:
                sb_.write(std::int64_t{rep ? r->GetRepeatedUInt32(m, f, index) : r->GetUInt32(m, f)});
                break;
            // Written from the unsigned value, because a number above the int64 range, such as
            // 18446744073709551615, would come out negative as std::int64_t.
            case FieldDescriptor::CPPTYPE_UINT64: {
                std::uint64_t u = rep ? r->GetRepeatedUInt64(m, f, index) : r->GetUInt64(m, f);
                sb_.write(std::to_string(u));
                break;
            }
            case FieldDescriptor::CPPTYPE_DOUBLE:
                sb_.write(rep ? r->GetRepeatedDouble(m, f, index) : r->GetDouble(m, f));
                break;
            case FieldDescriptor::CPPTYPE_FLOAT:
                sb_.write(double{rep ? r->GetRepeatedFloat(m, f, index) : r->GetFloat(m, f)});
                break;
            case FieldDescriptor::CPPTYPE_BOOL:
                sb_.write((rep ? r->GetRepeatedBool(m, f, index) : r->GetBool(m, f)) ? "true" : "false");
                break;
            case FieldDescriptor::CPPTYPE_ENUM:
                // Enumerations are given as their numbers.
                sb_.write(std::int64_t{rep ? r->GetRepeatedEnumValue(m, f, index) : r->GetEnumValue(m, f)});
                break;
            case FieldDescriptor::CPPTYPE_STRING: {
                // The getter may return a reference to scratch instead of to the message's own
                // string, so scratch has to live until the write is done.
                std::string scratch;
                sb_.write(rep ? r->GetRepeatedStringReference(m, f, index, &scratch)
                              : r->GetStringReference(m, f, &scratch));
                break;
            }
            // WriteElement sends messages to WriteMessage, so there is nothing to write here.
            case FieldDescriptor::CPPTYPE_MESSAGE:
                break;
        }
    }

    // The login token and the gift code: their length, never their bytes. A
    // repeated or nested one shows how many bytes it holds in all.
    void WriteSecret(const Message& m, const Reflection* r, const FieldDescriptor* f, int index) {
        std::size_t size = 0;
        if (f->cpp_type() == FieldDescriptor::CPPTYPE_STRING && !f->is_repeated()) {
            std::string scratch;
            size = r->GetStringReference(m, f, &scratch).size();
        } else if (f->cpp_type() == FieldDescriptor::CPPTYPE_STRING && index >= 0) {
            std::string scratch;
            size = r->GetRepeatedStringReference(m, f, index, &scratch).size();
        } else if (f->cpp_type() == FieldDescriptor::CPPTYPE_STRING) {
            // Lengths are added up without separators: "abc" and "de" count as 5.
            for (int k = 0; k < r->FieldSize(m, f); ++k) size += r->GetRepeatedString(m, f, k).size();
        } else if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && !f->is_repeated()) {
            // The encoded size of the nested message, or 0 when it is not set.
            size = r->HasField(m, f) ? r->GetMessage(m, f).ByteSizeLong() : 0;
        } else {
            // Numbers and repeated messages have no byte string to measure, so the length of their
            // dump text counts. A repeated integer field with 10 and 200 gives "10200", which is
            // 5.
            Dumper tmp;
            if (f->is_repeated()) {
                for (int k = 0; k < r->FieldSize(m, f); ++k) tmp.WriteElement(m, r, f, k, 0, "");
            } else {
                tmp.WriteScalar(m, r, f, -1);
            }
            size = tmp.sb_.take().size();
        }
        sb_.write(Secrets::MaskedLength(size));
    }

    // depth and parent matter to a nested message only; a scalar stays on the current line.
    void WriteElement(const Message& m, const Reflection* r, const FieldDescriptor* f, int index, int depth,
                      const std::string& parent) {
        if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE)
            WriteMessage(index >= 0 ? r->GetRepeatedMessage(m, f, index) : r->GetMessage(m, f), depth, parent);
        else
            WriteScalar(m, r, f, index);
    }

    void WriteMap(const Message& m, const Reflection* r, const FieldDescriptor* f, int depth,
                  const std::string& parent) {
        // Reflection shows a map as a repeated field of entry messages, each with a key and a
        // value field. The sort below moves indices and not entries, so keys[i] keeps belonging to
        // entry i.
        const std::string identity = OpenList(FreshKey(), parent);
        // Map entries in key order, so a dump reads the same in every run.
        const FieldDescriptor* keyField = f->message_type()->map_key();
        const FieldDescriptor* valueField = f->message_type()->map_value();
        int n = r->FieldSize(m, f);
        std::vector<int> order(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
        auto keyText = [&](int i) {
            const Message& e = r->GetRepeatedMessage(m, f, i);
            Dumper tmp;
            tmp.WriteScalar(e, e.GetReflection(), keyField, -1);
            return tmp.sb_.take();
        };
        std::vector<std::string> keys;
        keys.reserve(order.size());
        for (int i = 0; i < n; ++i) keys.push_back(keyText(i));
        const bool numeric = keyField->cpp_type() != FieldDescriptor::CPPTYPE_STRING;
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            const auto& ka = keys[static_cast<std::size_t>(a)];
            const auto& kb = keys[static_cast<std::size_t>(b)];
            // Plain text order would put 10 before 9, so numbers without a minus sign are ordered
            // by length first. Once a minus sign is involved text order decides, and '-' sorts
            // before the digits, so -5 comes before 3.
            if (numeric && ka.size() != kb.size() && ka[0] != '-' && kb[0] != '-') return ka.size() < kb.size();
            return ka < kb;
        });
        for (int i : order) {
            const Message& e = r->GetRepeatedMessage(m, f, i);
            const std::string& k = keys[static_cast<std::size_t>(i)];
            if (!numeric && k.size() >= 2 && k[0] == '_' && k[1] == '_') continue;
            sb_.indent(depth + 1).write(k, " : ");
            // Secrecy is judged here by the map key's text, whereas WriteMessage judges the field
            // descriptor. The value is a singular field of its entry, hence the index -1.
            if (!numeric && Secrets::IsSecretKey(k))
                WriteSecret(e, e.GetReflection(), valueField, -1);
            else
                WriteElement(e, e.GetReflection(), valueField, -1, depth + 1, identity);
            sb_.write("\n");
        }
        sb_.indent(depth).write("}");
    }

    void WriteMessage(const Message& m, int depth, const std::string& parent) {
        if (WriteReference(&m)) return;
        const std::string identity = Begin(&m, parent).identity;
        sb_.write(identity, " {\n");
        const auto* d = m.GetDescriptor();
        const Reflection* r = m.GetReflection();
        // Fields come in the order of their declaration. A singular scalar is written even when
        // unset, showing its default.
        for (int i = 0; i < d->field_count(); ++i) {
            const FieldDescriptor* f = d->field(i);
            if (f->name().rfind("__", 0) == 0) continue;
            // A nested record that the message does not carry is absent.
            if (!f->is_repeated() && f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && !r->HasField(m, f))
                continue;
            sb_.indent(depth + 1).write(f->name(), " : ");
            // The order of these tests matters. Secrecy comes first so that a whole list or map is
            // masked, and is_map comes before is_repeated because protobuf reports a map field as
            // repeated too.
            if (Secrets::IsSecret(*f)) {
                WriteSecret(m, r, f, -1);
            } else if (f->is_map()) {
                WriteMap(m, r, f, depth + 1, identity);
            } else if (f->is_repeated()) {
                // The list takes a table number of its own, and messages inside it name the list,
                // not this message, as their parent.
                const std::string listId = OpenList(FreshKey(), identity);
                (void)listId;
                int n = r->FieldSize(m, f);
                for (int k = 0; k < n; ++k) {
                    // Elements are numbered from 1, so index 0 is shown as 1.
                    sb_.indent(depth + 2).write(std::int64_t{k + 1}, " : ");
                    WriteElement(m, r, f, k, depth + 2, listId);
                    sb_.write("\n");
                }
                sb_.indent(depth + 1).write("}");
            } else {
                WriteElement(m, r, f, -1, depth + 1, identity);
            }
            sb_.write("\n");
        }
        sb_.indent(depth).write("}");
    }

    StringBuilder sb_;
    // Marks stay after their container is closed, so a later sibling can refer back to it as well.
    std::map<const void*, Mark> marks_;
    // Used for the addresses of its elements alone. A deque leaves them in place as it grows; a
    // vector could move them and reuse an address, and a new list would then pass for one already
    // met.
    std::deque<char> list_keys_;
};

}  // namespace

// A fresh Dumper for each call, so numbering restarts at table#1.
std::string tableToStr(const Value& value) { return Dumper().Run(value); }

void vardump(const Value& value, std::source_location loc) {
    // Tested before the text is built, so a disabled debug level costs no walk through the value.
    if (!Tavu::LogMgr::Enabled(Tavu::LogLevel::Debug)) return;
    LogAt(Tavu::LogLevel::Debug, loc, {tableToStr(value)});
}

void vardbg_assert(const Value& value, const Value& check, const std::function<void()>& callback,
                   std::source_location loc) {
    if (check.Truthy()) return;
    // loc is passed on so that the record names the caller's line and not this one. The callback
    // below runs even when debug records are disabled.
    vardump(value, loc);
    if (callback) callback();
}

std::string stackdump(const std::string& message, std::source_location loc) {
    // The trace of the error being handled: a LayerError carries its own; any
    // other error, or a call outside a handler, gets the frames active now.
    std::string trace;
    if (std::exception_ptr handled = std::current_exception()) {
        try {
            // An exception_ptr does not reveal its type, so the error is thrown again and sorted
            // by the handlers. Both catch it here, and nothing leaves this function.
            std::rethrow_exception(handled);
        } catch (const LayerError& e) {
            trace = e.Trace();
        } catch (...) {
        }
    }
    // Reached as well when a LayerError carries an empty trace.
    if (trace.empty()) trace = FrameLines(loc, 64);
    return message + "\nstack traceback:" + trace;
}

std::string GetStackInfo(std::source_location loc) {
    // Taken inside the body, so it names this function's own line, while loc is a default argument
    // and names the caller's.
    static const std::source_location self = std::source_location::current();
    StringBuilder sb;
    sb.write("info", "\n <file>", self.file_name(), "</file>: ", std::int64_t{self.line()});
    sb.write(FrameLines(loc, 5));
    return sb.take();
}

}  // namespace layer
