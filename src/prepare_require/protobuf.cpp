#include "prepare_require/protobuf.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>

#include <functional>
#include <map>
#include <set>

#include "prepare_require/bind_log.h"

namespace layer {

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptorProto;
using google::protobuf::FileDescriptorSet;

namespace {
std::unique_ptr<DescriptorPool>& pool() {
    static std::unique_ptr<DescriptorPool> p = std::make_unique<DescriptorPool>();
    return p;
}
int& file_count() {
    static int n = 0;
    return n;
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
}  // namespace

bool Protobuf::Register(std::string_view setBytes, std::string_view origin) {
    FileDescriptorSet set;
    if (!set.ParseFromArray(setBytes.data(), static_cast<int>(setBytes.size()))) {
        LogError("protobuf register error : descriptor set does not parse", std::string(origin));
        return false;
    }
    const DescriptorPool* compiled = DescriptorPool::generated_pool();
    std::map<std::string, const FileDescriptorProto*> inSet;
    for (const FileDescriptorProto& file : set.file()) inSet[file.name()] = &file;
    bool ok = true;
    std::set<std::string> visiting;
    // Files of one set may come in any order: dependencies inside the set are built first.
    std::function<void(const FileDescriptorProto&)> build = [&](const FileDescriptorProto& file) {
        if (pool()->FindFileByName(file.name()) || !visiting.insert(file.name()).second) return;
        for (const std::string& dep : file.dependency()) {
            auto it = inSet.find(dep);
            if (it != inSet.end()) build(*it->second);
        }
        const google::protobuf::FileDescriptor* built = pool()->BuildFile(file);
        if (!built) {
            LogError("protobuf register error : descriptor set does not build", std::string(origin), file.name());
            ok = false;
            return;
        }
        ++file_count();
        for (int i = 0; i < built->message_type_count(); ++i) {
            const Descriptor* runtime = built->message_type(i);
            const Descriptor* c = compiled->FindMessageTypeByName(runtime->full_name());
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

const Descriptor* Protobuf::FindMessageType(std::string_view fullName) {
    return pool()->FindMessageTypeByName(std::string(fullName));
}

std::unique_ptr<google::protobuf::Message> Protobuf::New(std::string_view fullName) {
    // Only types that a registered set declares; they are built from the
    // compiled classes, which registration checked against the set.
    if (!FindMessageType(fullName)) return nullptr;
    const Descriptor* d = DescriptorPool::generated_pool()->FindMessageTypeByName(std::string(fullName));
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

std::string Protobuf::Encode(const google::protobuf::Message& message) { return message.SerializeAsString(); }

const DescriptorPool& Protobuf::Pool() { return *pool(); }
int Protobuf::RegisteredFileCount() { return file_count(); }

void Protobuf::Reset() {
    pool() = std::make_unique<DescriptorPool>();
    file_count() = 0;
}

}  // namespace layer
