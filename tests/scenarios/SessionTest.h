#pragma once
// A test that talks to one running game and expects the game to take every command it sends.
#include "GameRunner.h"

#include <gtest/gtest.h>

namespace scenario {

class SessionTest : public ::testing::Test {
protected:
    Session game;

    nlohmann::json send(const nlohmann::json& c) {
        nlohmann::json a = game.send(c);
        EXPECT_TRUE(a.value("ok", false)) << c.dump() << " -> " << a.dump();
        return a;
    }
    void seconds(double s) { send({{"cmd", "seconds"}, {"s", s}}); }
};

} // namespace scenario
