#pragma once
// The per-class table of named operations and inspectable fields. One table serves messages,
// delayed calls, animation events, button bindings, automation and the state dump.
#include "engine/core/Reflect.h"

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

struct OperationInfo {
    std::string name;
    int arity = 0;
    // Calls the operation; returns false and fills `error` when the arguments do not fit.
    std::function<bool(Component&, const std::vector<Value>&, std::optional<Dyn>& result, std::string& error)>
        call;
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const OperationInfo* findOperation(std::string_view op) const;
    const FieldInfo* findField(std::string_view field) const;
    // True for this type and every type it inherits from.
    bool isA(std::string_view typeName) const;
};

namespace detail {
std::string shortTypeName(const std::type_info& t);
// Notes a component type under its short name, at start-up, so two classes that share a name in
// different namespaces are found before the game runs (see typeNameClashes()).
bool registerTypeName(const std::type_info& t, const TypeInfo& (*make)());

template <class P> bool argFrom(const Value& v, P& out) {
    using D = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<D, bool>) {
        if (auto* b = std::get_if<bool>(&v)) return out = *b, true;
    } else if constexpr (std::is_same_v<D, float> || std::is_same_v<D, double>) {
        if (auto* f = std::get_if<float>(&v)) return out = D(*f), true;
        if (auto* i = std::get_if<int>(&v)) return out = D(*i), true; // an int reaches a float receiver
    } else if constexpr (std::is_enum_v<D> || std::is_integral_v<D>) {
        if (auto* i = std::get_if<int>(&v)) return out = D(*i), true;
    } else if constexpr (std::is_same_v<D, std::string>) {
        if (auto* s = std::get_if<std::string>(&v)) return out = *s, true;
    } else {
        static_assert(sizeof(D) == 0, "operation arguments are int, float, bool, string or an enum");
    }
    return false;
}

template <class M> struct MemberFn;
template <class R, class C, class... A> struct MemberFn<R (C::*)(A...)> {
    using Result = R;
    using Class = C;
    using Args = std::tuple<std::remove_cvref_t<A>...>;
    static constexpr int arity = sizeof...(A);
};
template <class R, class C, class... A> struct MemberFn<R (C::*)(A...) const> : MemberFn<R (C::*)(A...)> {};
} // namespace detail

template <class T> class Operations : public FieldList<T, Component> {
public:
    explicit Operations(TypeInfo& info) : FieldList<T, Component>(info.fields), info_(info) {}

    // A named operation: a member function of T (or of a base) with up to one simple argument.
    template <class M> Operations& operation(std::string name, M method) {
        using F = detail::MemberFn<M>;
        static_assert(std::is_base_of_v<typename F::Class, T>, "operation of another class");
        OperationInfo op;
        op.name = std::move(name);
        op.arity = F::arity;
        op.call = [method, opName = op.name](Component& c, const std::vector<Value>& args,
                                             std::optional<Dyn>& result, std::string& error) {
            // A message that carries an argument may reach an operation that takes none.
            if (args.size() < size_t(F::arity)) {
                error = opName + " takes " + std::to_string(F::arity) + " argument(s), got " +
                        std::to_string(args.size());
                return false;
            }
            typename F::Args values;
            bool ok = true;
            size_t i = 0;
            std::apply([&](auto&... a) { ((ok = ok && detail::argFrom(args[i++], a)), ...); }, values);
            if (!ok) {
                error = "argument " + describeValue(args[i - 1]) + " does not fit " + opName;
                return false;
            }
            T& self = static_cast<T&>(c);
            if constexpr (std::is_void_v<typename F::Result>) {
                std::apply([&](auto&... a) { (self.*method)(a...); }, values);
            } else {
                result = toDyn(std::apply([&](auto&... a) { return (self.*method)(a...); }, values));
            }
            return true;
        };
        for (auto& existing : info_.operations)
            if (existing.name == op.name) return existing = std::move(op), *this;
        info_.operations.push_back(std::move(op));
        return *this;
    }

    // Takes over the fields and operations of a base class; call first in describe().
    template <class B>
    requires std::is_base_of_v<B, T> Operations& inherit();

private:
    TypeInfo& info_;
};

template <class T>
concept Describable = requires(Operations<T>& ops) {
    T::describe(ops);
};

template <class T> const TypeInfo& typeInfo();

namespace detail {
// Every type whose table the program can build is named before main() runs.
template <class T> struct TypeNameHook {
    static inline const bool registered = registerTypeName(typeid(T), &typeInfo<T>);
};
} // namespace detail

template <class T> const TypeInfo& typeInfo() {
    (void)detail::TypeNameHook<T>::registered;
    static const TypeInfo* info = [] {
        auto* t = new TypeInfo(); // lives for the whole run, like the class itself
        t->name = detail::shortTypeName(typeid(T));
        Operations<T> ops(*t);
        detail::addDeclaredFields<T, Component>(ops);
        if constexpr (Describable<T>) T::describe(ops);
        return t;
    }();
    return *info;
}

template <class T> template <class B>
requires std::is_base_of_v<B, T> Operations<T>
&Operations<T>::inherit() {
    const TypeInfo& b = typeInfo<B>();
    info_.base = &b;
    for (const auto& f : b.fields)
        info_.fields.push_back(f);
    for (const auto& o : b.operations)
        info_.operations.push_back(o);
    return *this;
}

// The component type of this short name (automation asks for components by type name); null when
// there is none or the name is shared by two types.
const TypeInfo* findTypeInfo(std::string_view name);

// The table of every component type the program can build, in name order (a type whose short name
// another shares is listed too). Building a table runs its describe().
std::vector<const TypeInfo*> componentTypes();

// One line for each short name that two different component types share, naming both in full
// (`two component types are named "Twin": one::Twin and two::Twin`). The game refuses to start
// while there is any: by-name lookups would reach either type.
std::vector<std::string> typeNameClashes();

} // namespace engine
