/*
 * Reads, edits and writes the Dyn tree, and describes message arguments as text. Parsing feeds SAX
 * events into Builder, which places each value straight into the tree and keeps a stack of the
 * containers still open; writing goes the other way, through an ordered JSON copy made by toNl.
 * The const accessors answer a wrong kind with an empty value, while the mutable ones turn the
 * value into the kind asked for.
 */
#include "engine/core/Value.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <unordered_map>

namespace engine {

std::string describeValue(const Value& v) {
    // The cases follow the order of the types in the Value variant, with the string as the
    // default; reordering or adding a type there means changing this switch.
    switch (v.index()) {
    case 0:
        return "nothing";
    case 1:
        return std::get<bool>(v) ? "true" : "false";
    case 2:
        return std::to_string(std::get<int>(v));
    case 3:
        return std::to_string(std::get<float>(v));
    default:
        return "\"" + std::get<std::string>(v) + "\"";
    }
}

namespace {
// Returned by reference when a const accessor is used on another kind, so they have to outlive
// every call.
const std::string kEmptyString;
const Dyn::Array kEmptyArray;
const Dyn::Object kEmptyObject;

nlohmann::ordered_json toNl(const Dyn& d) {
    if (d.isNull()) return nullptr;
    if (d.isBool()) return d.asBool();
    if (d.isInt()) return d.asInt();
    if (d.isFloat()) return d.asDouble();
    if (d.isString()) return d.asString();
    if (d.isArray()) {
        auto a = nlohmann::ordered_json::array();
        for (const auto& i : d.items())
            a.push_back(toNl(i));
        return a;
    }
    auto o = nlohmann::ordered_json::object();
    for (const auto& [k, v] : d.fields())
        o[k] = toNl(v);
    return o;
}

// Builds the value as the parser reads, with no recursion: a command of a hundred thousand
// brackets must be refused, not overflow the stack.
class Builder : public nlohmann::json_sax<nlohmann::json> {
public:
    Dyn result;

    bool null() override { return put(Dyn()); }
    bool boolean(bool b) override { return put(Dyn(b)); }
    bool number_integer(number_integer_t i) override { return put(Dyn(int64_t(i))); }
    bool number_unsigned(number_unsigned_t u) override {
        // Up to the largest int64_t the number stays exact; one above it, 9223372036854775808, is
        // kept as a double.
        if (u <= uint64_t(std::numeric_limits<int64_t>::max())) return put(Dyn(int64_t(u)));
        return put(Dyn(double(u)));
    }
    bool number_float(number_float_t d, const string_t&) override { return put(Dyn(d)); }
    bool string(string_t& s) override { return put(Dyn(std::move(s))); }
    bool binary(binary_t&) override { return put(Dyn()); }
    bool start_object(std::size_t) override { return open(Dyn::object()); }
    bool key(string_t& k) override {
        key_ = std::move(k);
        return true;
    }
    bool end_object() override {
        dedupe(stack_.back()->fields());
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return open(Dyn::array()); }
    bool end_array() override {
        stack_.pop_back();
        return true;
    }
    // The exception thrown here is not a nlohmann one, so it passes the catch in parseJson and the
    // prefix is not added twice.
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) override {
        throw std::runtime_error(std::string("bad JSON: ") + e.what());
    }

private:
    // Pointers into the tree being built. They stay valid because only the innermost open
    // container grows: a parent's vector gets no new element, and so cannot move, until the child
    // on top of it is closed.
    std::vector<Dyn*> stack_;
    std::string key_;

    bool put(Dyn v) {
        place(std::move(v));
        return true;
    }
    Dyn* place(Dyn v) {
        if (stack_.empty()) return &(result = std::move(v));
        Dyn& top = *stack_.back();
        if (top.isArray()) return &top.items().emplace_back(std::move(v));
        // Appended here; keys given twice are settled once the object is complete.
        return &top.fields().emplace_back(std::move(key_), std::move(v)).second;
    }
    bool open(Dyn container) {
        // The container about to open is not yet on the stack, so 256 levels are accepted and the
        // 257th is refused.
        if (stack_.size() >= size_t(Dyn::kMaxDepth))
            throw std::runtime_error("bad JSON: nested deeper than " + std::to_string(Dyn::kMaxDepth) +
                                     " levels");
        stack_.push_back(place(std::move(container)));
        return true;
    }
    // The first pass only looks for a repeated key, so the usual object is left untouched. With a,
    // b, a holding 1, 2, 3, the second pass keeps a = 3, then b = 2.
    static void dedupe(Dyn::Object& fields) {
        if (fields.size() < 2) return;
        std::unordered_map<std::string_view, size_t> first;
        first.reserve(fields.size());
        bool twice = false;
        for (size_t i = 0; i < fields.size() && !twice; ++i)
            twice = !first.try_emplace(fields[i].first, i).second;
        if (!twice) return;
        // The views in this map point at the keys, which are about to be moved from.
        first.clear();
        Dyn::Object kept;
        kept.reserve(fields.size());
        std::unordered_map<std::string, size_t> at;
        for (auto& [k, v] : fields) {
            // The key is copied into the map, since the original moves into kept; the stored
            // number is the place the field will take there.
            auto [it, inserted] = at.try_emplace(k, kept.size());
            if (inserted)
                kept.emplace_back(std::move(k), std::move(v));
            else
                kept[it->second].second = std::move(v);
        }
        fields = std::move(kept);
    }
};
} // namespace

const std::string& Dyn::asString() const { return isString() ? std::get<std::string>(v_) : kEmptyString; }
const Dyn::Array& Dyn::items() const { return isArray() ? std::get<Array>(v_) : kEmptyArray; }
// Calling this on a value that is not an array replaces it with an empty array, and what it held
// is lost. The mutable fields() does the same for objects.
Dyn::Array& Dyn::items() {
    if (!isArray()) v_ = Array{};
    return std::get<Array>(v_);
}
const Dyn::Object& Dyn::fields() const { return isObject() ? std::get<Object>(v_) : kEmptyObject; }
Dyn::Object& Dyn::fields() {
    if (!isObject()) v_ = Object{};
    return std::get<Object>(v_);
}

Dyn& Dyn::set(std::string_view key, Dyn value) {
    auto& f = fields();
    for (auto& [k, v] : f)
        if (k == key) return v = std::move(value);
    f.emplace_back(std::string(key), std::move(value));
    return f.back().second;
}

// Gives null for a missing key and also for a value that is not an object. The pointer is into the
// field list, so adding a field can leave it dangling.
const Dyn* Dyn::find(std::string_view key) const {
    for (const auto& [k, v] : fields())
        if (k == key) return &v;
    return nullptr;
}

Dyn& Dyn::push(Dyn value) {
    auto& a = items();
    a.push_back(std::move(value));
    return a.back();
}

size_t Dyn::size() const { return isArray() ? items().size() : isObject() ? fields().size() : 0; }

std::string Dyn::toJson() const {
    // Written on one line. Bytes that are not valid UTF-8 become the replacement character; the
    // default handler would throw on them.
    return toNl(*this).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

Dyn Dyn::parseJson(std::string_view text) {
    Builder b;
    try {
        nlohmann::json::sax_parse(text, &b);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("bad JSON: ") + e.what());
    }
    return std::move(b.result);
}

int64_t Dyn::asInt() const {
    if (isInt()) return std::get<int64_t>(v_);
    if (!isFloat()) return 0;
    const double d = std::get<double>(v_);
    if (std::isnan(d)) return 0;
    // Converting a double outside the range of int64_t is undefined, so both ends are cut first.
    // The upper test uses >= because 2^63 itself is already one too large, the lower one < because
    // -2^63 still fits.
    if (d >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (d < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return int64_t(d);
}

} // namespace engine
