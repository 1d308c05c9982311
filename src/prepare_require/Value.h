// A value of any kind, for the few places that take one: log arguments, debug
// dumps, trigger arguments, text templates. Everywhere else the layer is typed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

namespace google::protobuf {
class Message;
}

namespace layer {

class Value;

// An ordered record of entries (a list is a record keyed 1..n).
struct ValueRecord {
    std::vector<std::pair<Value, Value>> entries;
};

// A reference to an object whose identity matters (a view, a scene object).
struct ObjectRef {
    const void* ptr = nullptr;
    const std::type_info* type = nullptr;
    std::string text;  // identity text shown in logs and dumps
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.ptr == b.ptr; }
};

// Integers print as integers ("34"); reals as reals ("8.0", "7.5"), with at
// most 14 significant digits. Every number shown or logged goes through these.
std::string IntegerText(std::int64_t v);
std::string RealText(double v);

class Value {
public:
    using Record = std::shared_ptr<ValueRecord>;
    using Message = const google::protobuf::Message*;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(std::nullopt_t) {}
    Value(bool b) : v_(b) {}
    Value(int i) : v_(std::int64_t{i}) {}
    Value(unsigned i) : v_(std::int64_t{i}) {}
    Value(long i) : v_(std::int64_t{i}) {}
    Value(unsigned long i) : v_(static_cast<std::int64_t>(i)) {}
    Value(long long i) : v_(std::int64_t{i}) {}
    Value(unsigned long long i) : v_(static_cast<std::int64_t>(i)) {}
    Value(double d) : v_(d) {}
    Value(float f) : v_(double{f}) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(Record r) : v_(std::move(r)) {}
    Value(ObjectRef o) : v_(std::move(o)) {}
    Value(const google::protobuf::Message& m) : v_(&m) {}
    template <typename T>
    Value(const std::optional<T>& o) {
        if (o) *this = Value(*o);
    }

    // A reference to an object; its identity text is its class name and address.
    template <typename T>
    static Value Object(const T* p, std::string_view className) {
        if (!p) return {};
        return Value(ObjectRef{p, &typeid(T), ObjectIdentity(className, p)});
    }
    static std::string ObjectIdentity(std::string_view className, const void* p);

    static Value List(std::vector<Value> items);

    [[nodiscard]] bool IsAbsent() const { return std::holds_alternative<std::monostate>(v_); }
    [[nodiscard]] bool IsBool() const { return std::holds_alternative<bool>(v_); }
    [[nodiscard]] bool IsInteger() const { return std::holds_alternative<std::int64_t>(v_); }
    [[nodiscard]] bool IsReal() const { return std::holds_alternative<double>(v_); }
    [[nodiscard]] bool IsNumber() const { return IsInteger() || IsReal(); }
    [[nodiscard]] bool IsText() const { return std::holds_alternative<std::string>(v_); }
    [[nodiscard]] bool IsRecord() const { return std::holds_alternative<Record>(v_); }
    [[nodiscard]] bool IsObject() const { return std::holds_alternative<ObjectRef>(v_); }
    [[nodiscard]] bool IsMessage() const { return std::holds_alternative<Message>(v_); }

    // Truth as the layer tests it: anything but absent or false.
    [[nodiscard]] bool Truthy() const { return !IsAbsent() && !(IsBool() && !AsBool()); }

    [[nodiscard]] bool AsBool() const { return std::get<bool>(v_); }
    [[nodiscard]] std::int64_t AsInteger() const { return std::get<std::int64_t>(v_); }
    [[nodiscard]] double AsReal() const { return std::get<double>(v_); }
    [[nodiscard]] double AsNumber() const { return IsInteger() ? double(AsInteger()) : AsReal(); }
    [[nodiscard]] const std::string& AsText() const { return std::get<std::string>(v_); }
    [[nodiscard]] const Record& AsRecord() const { return std::get<Record>(v_); }
    [[nodiscard]] const ObjectRef& AsObject() const { return std::get<ObjectRef>(v_); }
    [[nodiscard]] Message AsMessage() const { return std::get<Message>(v_); }

    // The number a value holds, or a text that reads as one; nothing otherwise.
    [[nodiscard]] std::optional<double> ToNumber() const;

    template <typename T>
    [[nodiscard]] T* ObjectAs() const {
        if (!IsObject() || *AsObject().type != typeid(T)) return nullptr;
        return const_cast<T*>(static_cast<const T*>(AsObject().ptr));
    }

    // The text form used when joining log arguments: texts unchanged, numbers
    // in decimal, "true"/"false", records and objects as their identity text.
    [[nodiscard]] std::string ToText() const;

    friend bool operator==(const Value& a, const Value& b);

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Record, ObjectRef, Message> v_;
};

using Values = std::vector<Value>;

// Reads a text as a number: decimal (integer, fraction, exponent) or 0x hex,
// surrounding blanks allowed.
std::optional<double> TextToNumber(std::string_view text);

}  // namespace layer
