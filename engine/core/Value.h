#pragma once
// Values that cross by name: message arguments (Value) and the inspection tree of the state dump,
// resource files and automation (Dyn).
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A message or operation argument: nothing, or one int, float, bool or string.
using Value = std::variant<std::monostate, bool, int, float, std::string>;

std::string describeValue(const Value& v);

class Dyn {
public:
    using Array = std::vector<Dyn>;
    using Object = std::vector<std::pair<std::string, Dyn>>;

    Dyn() = default;
    Dyn(std::nullptr_t) {}
    Dyn(bool b) : v_(b) {}
    template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>) Dyn(I i)
        : v_(int64_t(i)) {}
    Dyn(float f) : v_(double(f)) {}
    Dyn(double d) : v_(d) {}
    Dyn(const char* s) : v_(std::string(s)) {}
    Dyn(std::string s) : v_(std::move(s)) {}
    Dyn(std::string_view s) : v_(std::string(s)) {}
    Dyn(Array a) : v_(std::move(a)) {}
    Dyn(Object o) : v_(std::move(o)) {}

    static Dyn array() { return Dyn(Array{}); }
    static Dyn object() { return Dyn(Object{}); }

    bool isNull() const { return v_.index() == 0; }
    bool isBool() const { return v_.index() == 1; }
    bool isInt() const { return v_.index() == 2; }
    bool isFloat() const { return v_.index() == 3; }
    bool isNumber() const { return isInt() || isFloat(); }
    bool isString() const { return v_.index() == 4; }
    bool isArray() const { return v_.index() == 5; }
    bool isObject() const { return v_.index() == 6; }

    bool asBool() const { return isBool() ? std::get<bool>(v_) : false; }
    // A float gives its whole part, held to the range of int64_t (a NaN gives 0).
    int64_t asInt() const;
    double asDouble() const {
        return isFloat() ? std::get<double>(v_) : isInt() ? double(std::get<int64_t>(v_)) : 0.0;
    }
    const std::string& asString() const;
    const Array& items() const;
    Array& items();
    const Object& fields() const;
    Object& fields();

    // Object access: adds or replaces a field, keeping the order fields were first set in.
    Dyn& set(std::string_view key, Dyn value);
    const Dyn* find(std::string_view key) const;
    Dyn& push(Dyn value);
    size_t size() const;

    bool operator==(const Dyn& o) const = default;

    std::string toJson() const;
    // Throws std::runtime_error with a short reason on bad text. Nesting deeper than kMaxDepth is
    // bad text (no file or command of the game comes near it). A whole number beyond int64_t
    // becomes a float. Time is linear in the length of the text, however many keys an object has;
    // of a key given twice, the last value counts, in the place of the first.
    static Dyn parseJson(std::string_view text);
    static constexpr int kMaxDepth = 256;

private:
    std::variant<std::nullptr_t, bool, int64_t, double, std::string, Array, Object> v_{nullptr};
};

} // namespace engine
