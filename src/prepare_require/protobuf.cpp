#include "prepare_require/protobuf.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <unordered_set>

#include "prepare_require/bind_log.h"
#include "prepare_require/embedded_descriptor_sets.h"

namespace layer {

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptorProto;
using google::protobuf::FileDescriptorSet;

namespace {

// What is registered. A set that is byte for byte one this build compiled
// declares exactly the compiled types, so its files are taken from the
// compiled pool as they are. Only a set that differs is parsed and built into
// a runtime pool and checked field by field against the compiled types.
struct Registry {
    std::unordered_set<std::string> files;     // every registered file
    std::unordered_set<std::string> compiled;  // those taken from the compiled pool
    std::unique_ptr<DescriptorPool> runtime;   // made for the first set that differs
};
Registry& registry() {
    static Registry r;
    return r;
}

const DescriptorPool* compiled_pool() { return DescriptorPool::generated_pool(); }

const EmbeddedDescriptorSet* MatchEmbedded(std::string_view bytes) {
    for (const EmbeddedDescriptorSet& set : EmbeddedDescriptorSets())
        if (set.bytes.size() == bytes.size() && set.bytes == bytes) return &set;
    return nullptr;
}

const EmbeddedDescriptorSet* EmbeddedNamed(std::string_view name) {
    for (const EmbeddedDescriptorSet& set : EmbeddedDescriptorSets())
        if (set.name == name) return &set;
    return nullptr;
}

// The first difference between the files a set declares and those of the
// set it stands for ("declares NAME" or "lacks NAME"); empty when they agree.
std::string OtherFiles(const std::vector<std::string_view>& declared, const EmbeddedDescriptorSet& own) {
    auto has = [](const std::vector<std::string_view>& files, std::string_view name) {
        return std::find(files.begin(), files.end(), name) != files.end();
    };
    for (std::string_view file : declared)
        if (!has(own.files, file)) return "declares " + std::string(file);
    for (std::string_view file : own.files)
        if (!has(declared, file)) return "lacks " + std::string(file);
    return {};
}

bool HoldsOwnFiles(const std::vector<std::string_view>& declared, const EmbeddedDescriptorSet* own,
                   std::string_view origin) {
    if (!own) return true;
    const std::string other = OtherFiles(declared, *own);
    if (other.empty()) return true;
    LogError("protobuf register error : descriptor set holds other files than its own", std::string(origin), other);
    return false;
}

// The compiled set registers as it stands when everything it imports came
// from the compiled pool too and none of its files was built from a set that
// differed; otherwise it takes the full road, which reports what does not fit.
bool RegisterCompiled(const EmbeddedDescriptorSet& set) {
    Registry& r = registry();
    for (std::string_view import : set.imports)
        if (!r.compiled.count(std::string(import))) return false;
    for (std::string_view file : set.files) {
        const std::string name(file);
        if (r.files.count(name) && !r.compiled.count(name)) return false;
    }
    for (std::string_view file : set.files) {
        const std::string name(file);
        if (r.files.insert(name).second) r.compiled.insert(name);
    }
    return true;
}

// A compiled file a differing set imports: the runtime pool gets a copy of it
// (and of what it imports) so the set can build against it.
bool CopyCompiledFile(DescriptorPool& pool, const std::string& name) {
    if (pool.FindFileByName(name)) return true;
    const google::protobuf::FileDescriptor* file = compiled_pool()->FindFileByName(name);
    if (!file) return false;
    for (int i = 0; i < file->dependency_count(); ++i) CopyCompiledFile(pool, file->dependency(i)->name());
    FileDescriptorProto proto;
    file->CopyTo(&proto);
    file->CopyJsonNameTo(&proto);
    return pool.BuildFile(proto) != nullptr;
}

// The first difference between a registered message and the compiled one.
std::string Disagreement(const Descriptor* runtime, const Descriptor* compiled) {
    if (runtime->field_count() != compiled->field_count())
        return runtime->full_name() + " field count " + std::to_string(runtime->field_count()) + " vs " +
               std::to_string(compiled->field_count());
    for (int i = 0; i < runtime->field_count(); ++i) {
        const FieldDescriptor* a = runtime->field(i);
        const FieldDescriptor* b = compiled->FindFieldByName(a->name());
        if (!b) return runtime->full_name() + "." + a->name() + " unknown to the client";
        if (a->number() != b->number() || a->type() != b->type() || a->label() != b->label())
            return runtime->full_name() + "." + a->name() + " differs";
    }
    for (int i = 0; i < runtime->nested_type_count(); ++i) {
        const Descriptor* nested = compiled->FindNestedTypeByName(runtime->nested_type(i)->name());
        if (!nested) return runtime->nested_type(i)->full_name() + " unknown to the client";
        std::string d = Disagreement(runtime->nested_type(i), nested);
        if (!d.empty()) return d;
    }
    return {};
}

// The full road: parse the set, build each file into the runtime pool and
// check every message against the compiled one.
bool RegisterParsed(std::string_view setBytes, std::string_view origin, const EmbeddedDescriptorSet* own) {
    FileDescriptorSet set;
    if (!set.ParseFromArray(setBytes.data(), static_cast<int>(setBytes.size()))) {
        LogError("protobuf register error : descriptor set does not parse", std::string(origin));
        return false;
    }
    std::vector<std::string_view> declared;
    for (const FileDescriptorProto& file : set.file()) declared.push_back(file.name());
    if (!HoldsOwnFiles(declared, own, origin)) return false;
    Registry& r = registry();
    if (!r.runtime) r.runtime = std::make_unique<DescriptorPool>();
    DescriptorPool& pool = *r.runtime;
    std::map<std::string, const FileDescriptorProto*> inSet;
    for (const FileDescriptorProto& file : set.file()) inSet[file.name()] = &file;
    bool ok = true;
    std::set<std::string> visiting;
    // Files of one set may come in any order: dependencies inside the set are built first.
    std::function<void(const FileDescriptorProto&)> build = [&](const FileDescriptorProto& file) {
        if (r.files.count(file.name()) || !visiting.insert(file.name()).second) return;
        for (const std::string& dep : file.dependency()) {
            auto it = inSet.find(dep);
            if (it != inSet.end()) {
                build(*it->second);
            } else if (r.compiled.count(dep)) {
                CopyCompiledFile(pool, dep);
            }
        }
        const google::protobuf::FileDescriptor* built = pool.BuildFile(file);
        if (!built) {
            LogError("protobuf register error : descriptor set does not build", std::string(origin), file.name());
            ok = false;
            return;
        }
        r.files.insert(file.name());
        for (int i = 0; i < built->message_type_count(); ++i) {
            const Descriptor* runtime = built->message_type(i);
            const Descriptor* c = compiled_pool()->FindMessageTypeByName(runtime->full_name());
            std::string d = c ? Disagreement(runtime, c) : runtime->full_name() + " unknown to the client";
            if (!d.empty()) {
                LogError("protobuf register error : descriptor set disagrees with the client", std::string(origin), d);
                ok = false;
            }
        }
    };
    for (const FileDescriptorProto& file : set.file()) build(file);
    return ok;
}

}  // namespace

bool Protobuf::Register(std::string_view setBytes, std::string_view origin, std::string_view ownSet) {
    // A set of this build in another's place matches the build, yet declares
    // none of the types its place stands for.
    const EmbeddedDescriptorSet* own = ownSet.empty() ? nullptr : EmbeddedNamed(ownSet);
    if (const EmbeddedDescriptorSet* same = MatchEmbedded(setBytes)) {
        if (!HoldsOwnFiles(same->files, own, origin)) return false;
        if (RegisterCompiled(*same)) return true;
    }
    return RegisterParsed(setBytes, origin, own);
}

const Descriptor* Protobuf::FindMessageType(std::string_view fullName) {
    const Registry& r = registry();
    const std::string name(fullName);
    if (r.runtime) {
        // Types of a set that differed, and copies of the compiled files it imports.
        if (const Descriptor* d = r.runtime->FindMessageTypeByName(name)) return d;
    }
    if (r.compiled.empty()) return nullptr;
    const Descriptor* d = compiled_pool()->FindMessageTypeByName(name);
    return d && r.compiled.count(d->file()->name()) ? d : nullptr;
}

std::unique_ptr<google::protobuf::Message> Protobuf::New(std::string_view fullName) {
    // Only types that a registered set declares; they are built from the
    // compiled classes, which registration checked against the set.
    const Descriptor* d = FindMessageType(fullName);
    if (!d) return nullptr;
    if (d->file()->pool() != compiled_pool()) d = compiled_pool()->FindMessageTypeByName(d->full_name());
    if (!d) return nullptr;
    const google::protobuf::Message* proto = google::protobuf::MessageFactory::generated_factory()->GetPrototype(d);
    return proto ? std::unique_ptr<google::protobuf::Message>(proto->New()) : nullptr;
}

std::unique_ptr<google::protobuf::Message> Protobuf::Decode(std::string_view fullName, std::string_view bytes) {
    if (bytes.size() > kMaxMessageBytes) return nullptr;
    auto m = New(fullName);
    if (!m) return nullptr;
    if (!m->ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) return nullptr;
    return m;
}

std::string Protobuf::Encode(const google::protobuf::Message& message) {
    // Map entries go out in key order: the library's own order is seeded anew
    // in every process, and the same request must be the same bytes.
    std::string bytes;
    bool encoded = false;
    {
        google::protobuf::io::StringOutputStream stream(&bytes);
        google::protobuf::io::CodedOutputStream coded(&stream);
        coded.SetSerializationDeterministic(true);
        encoded = message.SerializeToCodedStream(&coded);
    }
    if (!encoded) bytes.clear();
    return bytes;
}

int Protobuf::RegisteredFileCount() { return static_cast<int>(registry().files.size()); }

int Protobuf::CompiledFileCount() { return static_cast<int>(registry().compiled.size()); }

void Protobuf::Reset() { registry() = Registry{}; }

}  // namespace layer
