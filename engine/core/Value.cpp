#include "engine/core/Value.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {

std::string describeValue(const Value& v) {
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

Dyn fromNl(const nlohmann::ordered_json& j) {
    switch (j.type()) {
    case nlohmann::ordered_json::value_t::null:
        return Dyn();
    case nlohmann::ordered_json::value_t::boolean:
        return Dyn(j.get<bool>());
    case nlohmann::ordered_json::value_t::number_integer:
        return Dyn(j.get<int64_t>());
    case nlohmann::ordered_json::value_t::number_unsigned:
        return Dyn(int64_t(j.get<uint64_t>()));
    case nlohmann::ordered_json::value_t::number_float:
        return Dyn(j.get<double>());
    case nlohmann::ordered_json::value_t::string:
        return Dyn(j.get<std::string>());
    case nlohmann::ordered_json::value_t::array: {
        Dyn a = Dyn::array();
        for (const auto& i : j)
            a.push(fromNl(i));
        return a;
    }
    case nlohmann::ordered_json::value_t::object: {
        Dyn o = Dyn::object();
        for (auto it = j.begin(); it != j.end(); ++it)
            o.set(it.key(), fromNl(it.value()));
        return o;
    }
    default:
        return Dyn();
    }
}
} // namespace

const std::string& Dyn::asString() const { return isString() ? std::get<std::string>(v_) : kEmptyString; }
const Dyn::Array& Dyn::items() const { return isArray() ? std::get<Array>(v_) : kEmptyArray; }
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
    return toNl(*this).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

Dyn Dyn::parseJson(std::string_view text) {
    try {
        return fromNl(nlohmann::ordered_json::parse(text));
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("bad JSON: ") + e.what());
    }
}

} // namespace engine
