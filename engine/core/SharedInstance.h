#pragma once
// Shared instances, one idiom for every class that has one:
//
//   class GameManager : public engine::Behaviour {
//   public:
//       static inline engine::Ref<GameManager> Instance;   // registered where the class says
//       void awake() override { Instance = this; }
//
//   class LoadingPanelHandler : public engine::Behaviour {
//   public:
//       static inline engine::FoundOnUse<LoadingPanelHandler> Instance; // found by type, then kept
//
// Both are reached as `T::Instance` and tested for liveness on every use:
//
//   if (auto* gm = GameManager::Instance.get()) gm->LoadScene(...);
//
// A shared instance whose object was destroyed reads as empty. Nothing reaches a shared instance
// by a type name in a string.
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

// The accessor that finds its component on first use: the first live T in the loaded scenes
// (inactive objects count), kept while it lives and looked up again once it is gone.
template <class T> class FoundOnUse {
public:
    T* get() const {
        if (T* kept = kept_.get()) return kept;
        if (World* world = World::currentOrNull()) kept_ = world->findObjectOfType<T>(true);
        return kept_.get();
    }
    // Reads like the accessor function it stands for: `T::Instance()`.
    T* operator()() const { return get(); }
    T* operator->() const { return &*Ref<T>(get()); }
    explicit operator bool() const { return get() != nullptr; }
    // Keeps `t` from now on (a component that registers itself when created).
    FoundOnUse& operator=(T* t) {
        kept_ = t;
        return *this;
    }
    void reset() { kept_.reset(); }

private:
    mutable Ref<T> kept_;
};

} // namespace engine
