#pragma once
// One line declares a field and registers it for the state dump (and, in a record, for loading
// from asset files):
//
//   class Beacon : public engine::Behaviour {
//   public:
//       HG_COMPONENT(Beacon)
//       HG_FIELD(float, radius, 30.f);
//       HG_FIELD(engine::Ref<engine::GameObject>, lamp);
//
//   struct Row {
//       HG_RECORD(Row)
//       HG_FIELD(int, count, 1);
//   };
//
// Every class that declares fields this way names itself first, derived classes too: a derived
// class without its own HG_COMPONENT would register its fields on its base. Declared fields come
// before those its describe() adds (operations, computed fields, inherited ones). A type with a
// comma needs an alias (`using Table = std::map<int, float>;`).
#include "engine/core/Operations.h"

#define HG_COMPONENT(Type)                                                                                   \
    using HgSelf = Type;                                                                                     \
    using HgErased = ::engine::Component;

#define HG_RECORD(Type)                                                                                      \
    using HgSelf = Type;                                                                                     \
    using HgErased = Type;                                                                                   \
    using HgRecordTag = void;

#define HG_FIELD(Type, name, ...)                                                                            \
    Type name{__VA_ARGS__};                                                                                  \
    static void hgAddField_##name(::engine::FieldList<HgSelf, HgErased>& list) {                             \
        list.field(#name, &HgSelf::name);                                                                    \
    }                                                                                                        \
    static inline const ::engine::detail::FieldHook<HgSelf, HgErased> hgFieldHook_##name {                   \
        &HgSelf::hgAddField_##name                                                                           \
    }
