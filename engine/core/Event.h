#pragma once
// A static event: components subscribe and unsubscribe; raising it with no subscriber does nothing.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = unsigned long long;

    Token subscribe(Handler h) {
        Token t = ++next_;
        handlers_.emplace_back(t, std::move(h));
        return t;
    }
    void unsubscribe(Token t) {
        std::erase_if(handlers_, [t](const auto& e) { return e.first == t; });
    }
    // Handlers added or removed while raising take effect from the next raise.
    void raise(Args... args) const {
        auto copy = handlers_;
        for (auto& [t, h] : copy)
            if (isSubscribed(t)) h(args...);
    }
    void operator()(Args... args) const { raise(args...); }
    bool isSubscribed(Token t) const {
        for (const auto& e : handlers_)
            if (e.first == t) return true;
        return false;
    }
    size_t subscriberCount() const { return handlers_.size(); }
    void clear() { handlers_.clear(); }

private:
    std::vector<std::pair<Token, Handler>> handlers_;
    Token next_ = 0;
};

} // namespace engine
