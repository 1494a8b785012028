#pragma once
// Field reflection shared by component inspection and resource records: each type lists its fields
// once in a static describe(), and the same list feeds the state dump and the loading of assets.
#include "engine/core/Ref.h"
#include "engine/core/Value.h"
#include "engine/math/Math.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class GameObject;
class Component;
class Transform;
template <class T> class Ref;
template <class T, class Erased> class FieldList;

namespace detail {
// Fields declared with HG_FIELD add themselves here at start-up, in the order they are declared.
template <class T, class Erased> struct DeclaredFields {
    using Add = void (*)(FieldList<T, Erased>&);
    static std::vector<Add>& list() {
        static std::vector<Add> l;
        return l;
    }
};
template <class T, class Erased> struct FieldHook {
    explicit FieldHook(typename DeclaredFields<T, Erased>::Add add) {
        DeclaredFields<T, Erased>::list().push_back(add);
    }
};
template <class T, class Erased> void addDeclaredFields(FieldList<T, Erased>& list) {
    for (auto add : DeclaredFields<T, Erased>::list())
        add(list);
}
} // namespace detail

// A record is a plain struct whose fields load from asset files and show in the dump: it lists
// them in a static describe(FieldList&), or declares them with HG_FIELD under HG_RECORD.
template <class R>
concept Record = requires(FieldList<R, R>& f) {
    R::describe(f);
}
|| requires { typename R::HgRecordTag; };

// Identity of an object for the dump: {"id":N,"path":P}, or null.
Dyn objectIdentity(const GameObject* go);
const GameObject* ownerObject(const GameObject* go);
const GameObject* ownerObject(const Component* c);
const GameObject* ownerObject(const Transform* t);

// Conversions to the inspection tree. Declared together so each overload sees the others.
inline Dyn toDyn(const Dyn& v) { return v; } // a computed field may build its value itself
inline Dyn toDyn(bool v) { return Dyn(v); }
template <class I>
requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) Dyn toDyn(I v) { return Dyn(int64_t(v)); }
inline Dyn toDyn(float v) { return Dyn(v); }
inline Dyn toDyn(double v) { return Dyn(v); }
template <class E>
requires std::is_enum_v<E> Dyn toDyn(E v) { return Dyn(int64_t(v)); }
inline Dyn toDyn(const std::string& v) { return Dyn(v); }
inline Dyn toDyn(const char* v) { return Dyn(v ? v : ""); }
inline Dyn toDyn(Vector3 v) { return Dyn(Dyn::Array{v.x, v.y, v.z}); }
inline Dyn toDyn(Vector2 v) { return Dyn(Dyn::Array{v.x, v.y}); }
inline Dyn toDyn(Quaternion q) { return toDyn(q.eulerAngles()); }
inline Dyn toDyn(Color c) { return Dyn(Dyn::Array{c.r, c.g, c.b, c.a}); }
inline Dyn toDyn(Rect r) { return Dyn(Dyn::Array{r.x, r.y, r.width, r.height}); }
template <class T> Dyn toDyn(const Ref<T>& r);
template <class T> Dyn toDyn(const std::vector<T>& v);
template <class T, size_t N> Dyn toDyn(const std::array<T, N>& v);
template <class K, class T> Dyn toDyn(const std::map<K, T>& m);
template <Record R> Dyn toDyn(const R& r);

// Conversions back, for asset files. Return false when the value has the wrong shape.
inline bool fromDyn(const Dyn& d, bool& v) {
    if (d.isBool()) return v = d.asBool(), true;
    if (d.isNumber()) return v = d.asInt() != 0, true;
    return false;
}
// A number that does not fit the field (out of its range, not finite) is the wrong shape too.
template <class I>
requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) bool fromDyn(const Dyn& d, I& v) {
    if (!d.isNumber()) return false;
    const double x = d.asDouble();
    if (!(x >= double(std::numeric_limits<I>::lowest()) && x <= double(std::numeric_limits<I>::max())))
        return false;
    if (d.isInt() && (d.asInt() < int64_t(std::numeric_limits<I>::lowest()) ||
                      (d.asInt() > 0 && uint64_t(d.asInt()) > uint64_t(std::numeric_limits<I>::max()))))
        return false;
    v = I(d.asInt());
    return true;
}
template <class F>
requires std::is_floating_point_v<F>
bool fromDyn(const Dyn& d, F& v) {
    if (!d.isNumber()) return false;
    const double x = d.asDouble();
    if (!std::isfinite(x) || std::fabs(x) > double(std::numeric_limits<F>::max())) return false;
    v = F(x);
    return true;
}
template <class E>
requires std::is_enum_v<E>
bool fromDyn(const Dyn& d, E& v) {
    if (!d.isNumber()) return false;
    v = E(d.asInt());
    return true;
}
inline bool fromDyn(const Dyn& d, std::string& v) {
    if (!d.isString()) return false;
    v = d.asString();
    return true;
}
bool fromDyn(const Dyn& d, Vector3& v);
bool fromDyn(const Dyn& d, Vector2& v);
bool fromDyn(const Dyn& d, Color& v);
// Only lists of loadable items load (a list of object references is inspection only).
template <class T>
requires requires(const Dyn& d, T& t) { fromDyn(d, t); }
bool fromDyn(const Dyn& d, std::vector<T>& v);
template <Record R> bool fromDyn(const Dyn& d, R& r);

template <class V>
concept Loadable = requires(const Dyn& d, V& v) {
    fromDyn(d, v);
};

// The field list of one type: names with a getter and, where the type allows it, a setter.
struct FieldInfo {
    std::string name;
    std::function<Dyn(const void*)> get;
    std::function<bool(void*, const Dyn&)> set; // empty when the field cannot be loaded
};

// Getters and setters receive a pointer to `Erased` (the record itself, or the Component base of a
// component), so fields inherited from a base class work through any derived class.
template <class T, class Erased = T> class FieldList {
    static const T* self(const void* o) { return static_cast<const T*>(static_cast<const Erased*>(o)); }
    static T* self(void* o) { return static_cast<T*>(static_cast<Erased*>(o)); }

public:
    explicit FieldList(std::vector<FieldInfo>& out) : out_(out) {}

    template <class V, class C>
    requires std::is_base_of_v<C, T> FieldList& field(std::string name, V C::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.get = [member](const void* o) { return toDyn(self(o)->*member); };
        if constexpr (Loadable<V>)
            f.set = [member](void* o, const Dyn& d) { return fromDyn(d, self(o)->*member); };
        out_.push_back(std::move(f));
        return *this;
    }
    // A computed field: getter(const T&) returns any dumpable value.
    template <class G> FieldList& computed(std::string name, G getter) {
        FieldInfo f;
        f.name = std::move(name);
        f.get = [getter](const void* o) { return toDyn(getter(*self(o))); };
        out_.push_back(std::move(f));
        return *this;
    }

protected:
    std::vector<FieldInfo>& out_;
};

template <class R> const std::vector<FieldInfo>& recordFields() {
    static const std::vector<FieldInfo> fields = [] {
        std::vector<FieldInfo> out;
        FieldList<R, R> list(out);
        detail::addDeclaredFields(list);
        if constexpr (requires { R::describe(list); }) R::describe(list);
        return out;
    }();
    return fields;
}

template <class T> Dyn toDyn(const Ref<T>& r) {
    const T* p = r.get();
    return objectIdentity(p ? ownerObject(p) : nullptr);
}
template <class T> Dyn toDyn(const std::vector<T>& v) {
    Dyn a = Dyn::array();
    for (const auto& i : v)
        a.push(toDyn(i));
    return a;
}
template <class T, size_t N> Dyn toDyn(const std::array<T, N>& v) {
    Dyn a = Dyn::array();
    for (const auto& i : v)
        a.push(toDyn(i));
    return a;
}
template <class K, class T> Dyn toDyn(const std::map<K, T>& m) {
    Dyn o = Dyn::object();
    for (const auto& [k, v] : m) {
        if constexpr (std::is_convertible_v<K, std::string>)
            o.set(k, toDyn(v));
        else
            o.set(std::to_string(k), toDyn(v));
    }
    return o;
}
template <Record R> Dyn toDyn(const R& r) {
    Dyn o = Dyn::object();
    for (const auto& f : recordFields<R>())
        o.set(f.name, f.get(&r));
    return o;
}
template <class T>
requires requires(const Dyn& d, T& t) { fromDyn(d, t); }
bool fromDyn(const Dyn& d, std::vector<T>& v) {
    if (!d.isArray()) return false;
    std::vector<T> out(d.items().size());
    for (size_t i = 0; i < out.size(); ++i)
        if (!fromDyn(d.items()[i], out[i])) return false;
    v = std::move(out);
    return true;
}
// Missing fields keep their defaults; a field of the wrong shape fails the whole record.
template <Record R> bool fromDyn(const Dyn& d, R& r) {
    if (!d.isObject()) return false;
    for (const auto& f : recordFields<R>()) {
        const Dyn* v = d.find(f.name);
        if (v && f.set && !f.set(&r, *v)) return false;
    }
    return true;
}

} // namespace engine
