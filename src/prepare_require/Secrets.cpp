/*
 * Decides which protobuf fields and plain keys hold secrets, and replaces their values by a text
 * that gives only the length. Message masking walks the fields by reflection, asks the field test
 * about each one and descends into submessages, changing the message in place. A caller that still
 * needs the real values must therefore pass a copy.
 */
#include "prepare_require/Secrets.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "prepare_require/Value.h"

namespace layer::Secrets {

namespace {

using google::protobuf::FieldDescriptor;

// Folds only A to Z, so the result doesn't depend on the locale; bytes outside ASCII must match
// exactly.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

constexpr std::string_view kToken = "token";
constexpr std::string_view kGiftCode = "code";
constexpr std::string_view kGiftRequest = "Veltara.C2G_Gift";

}  // namespace

bool IsSecret(const FieldDescriptor& field) {
    if (SameIgnoringCase(field.name(), kToken)) return true;
    // The name alone isn't enough here: the containing message must match by its exact full name,
    // so a "code" in another message stays readable.
    return SameIgnoringCase(field.name(), kGiftCode) && field.containing_type() &&
           field.containing_type()->full_name() == kGiftRequest;
}

bool IsSecretKey(std::string_view key) { return SameIgnoringCase(key, kToken); }

bool MayBeSecretName(std::string_view name) {
    return SameIgnoringCase(name, kToken) || SameIgnoringCase(name, kGiftCode);
}

std::string Masked(std::string_view value) { return MaskedLength(value.size()); }

// Takes a byte count, not characters: a five-byte value gives "*** (5 bytes)".
std::string MaskedLength(std::size_t bytes) {
    return "*** (" + IntegerText(static_cast<std::int64_t>(bytes)) + " bytes)";
}

int MaskIn(google::protobuf::Message& message) {
    const google::protobuf::Descriptor* d = message.GetDescriptor();
    const google::protobuf::Reflection* r = message.GetReflection();
    int masked = 0;
    for (int i = 0; i < d->field_count(); ++i) {
        const FieldDescriptor* f = d->field(i);
        if (IsSecret(*f)) {
            if (f->cpp_type() != FieldDescriptor::CPPTYPE_STRING) {
                // Counted before the clear, which removes the presence being tested. A repeated
                // field counts once here, however many elements it has.
                if (f->is_repeated() ? r->FieldSize(message, f) > 0 : r->HasField(message, f)) ++masked;
                r->ClearField(&message, f);
            } else if (f->is_repeated()) {
                // Each element is overwritten in place, so the field size stays fixed during the
                // loop and each one counts.
                for (int k = 0; k < r->FieldSize(message, f); ++k, ++masked)
                    r->SetRepeatedString(&message, f, k, Masked(r->GetRepeatedString(message, f, k)));
            } else if (r->HasField(message, f) || !r->GetString(message, f).empty()) {
                // A field with presence that is set but empty still becomes "*** (0 bytes)"; an
                // unset one is left untouched.
                r->SetString(&message, f, Masked(r->GetString(message, f)));
                ++masked;
            }
            continue;
        }
        if (f->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) continue;
        if (f->is_repeated()) {
            for (int k = 0; k < r->FieldSize(message, f); ++k)
                masked += MaskIn(*r->MutableRepeatedMessage(&message, f, k));
        } else if (r->HasField(message, f)) {
            // Reached only for a submessage that is set, because MutableMessage would otherwise
            // create it and change what the message contains.
            masked += MaskIn(*r->MutableMessage(&message, f));
        }
    }
    return masked;
}

}  // namespace layer::Secrets
