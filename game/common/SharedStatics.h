#pragma once
// How tests put the game's shared statics back to their start-of-program values.
//
// Each class with shared statics (a shared instance, counters, flags, events) registers, next to
// its statics, one function that resets them:
//
//   class GameManager : public engine::Behaviour {
//   public:
//       static inline engine::Ref<GameManager> Instance;
//       static inline bool IsInitialized = false;
//       ...
//   private:
//       static inline const game::SharedStatics statics_{[] {
//           Instance.reset();
//           IsInitialized = false;
//       }};
//
// The test fixtures call game::SharedStatics::resetAll() before each case. Nothing in the game
// calls it: some statics outlive scenes on purpose (the game manager, the garage flag), so a scene
// load never resets them.
#include <functional>

namespace game {

class SharedStatics {
public:
    explicit SharedStatics(std::function<void()> reset);
    // Every registered reset, in the order the classes registered.
    static void resetAll();
};

} // namespace game
