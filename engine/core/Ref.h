#pragma once
// Ref<T>: the one way to hold an object or component across frames. It reads as empty once its
// target has been destroyed, so a car that was blown up last frame is never touched again.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <type_traits>

namespace engine {

struct LifeToken {
    bool alive = true;
};

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), token_(p ? p->lifeToken() : nullptr) {}
    Ref(T& p) : Ref(&p) {}
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& o) : Ref(o.get()) {}

    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    void reset() { *this = Ref(); }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* checked() const {
        T* p = get();
        if (!p) {
            // Touching a destroyed object is a programming error; stop loudly instead of corrupting memory.
            std::fputs("engine: use of an empty or destroyed Ref\n", stderr);
            std::abort();
        }
        return p;
    }
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

// Base of everything a Ref can point at.
class Object {
public:
    Object() : token_(std::make_shared<LifeToken>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { token_->alive = false; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
    bool alive() const { return token_->alive; }

protected:
    friend class World;
    void markDead() { token_->alive = false; }

private:
    std::shared_ptr<LifeToken> token_;
};

} // namespace engine
