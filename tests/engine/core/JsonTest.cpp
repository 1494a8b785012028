// The JSON of automation commands and asset files comes from outside the game: any text must give
// a value or a reason, in time that grows with its length.
#include "engine/core/Value.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using engine::Dyn;

// Gives depth opening brackets and then as many closing ones, so nested(2) is [[]].
std::string nested(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

TEST(Json, NestingIsRefusedPastItsLimitWithAReason) {
    // The limit itself is still allowed; only what lies past it is refused.
    EXPECT_NO_THROW(Dyn::parseJson(nested(Dyn::kMaxDepth)));
    // The first depth is just past the limit. The second is far past it, where a parser that
    // recursed without a check could run out of stack instead of throwing.
    for (int depth : {Dyn::kMaxDepth + 1, 100000}) {
        try {
            Dyn::parseJson(std::string(R"({"cmd":"frames","n":)").append(nested(depth)).append("}"));
            ADD_FAILURE() << depth << " levels were accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("nested deeper than"), std::string::npos) << e.what();
        }
    }
}

// 200000 keys make a parser that searches all earlier keys for each new one do billions of
// comparisons.
TEST(Json, AnObjectOfManyKeysParsesAndAKeyGivenTwiceKeepsItsLastValueInItsFirstPlace) {
    constexpr int kKeys = 200000;
    std::string text = "{";
    for (int i = 0; i < kKeys; ++i)
        text.append("\"k").append(std::to_string(i)).append("\":").append(std::to_string(i)).append(",");
    // The loop leaves a trailing comma, so this pair completes the text. It is pair 200001, yet
    // the size stays 200000 because k0 is replaced where it stands.
    text += "\"k0\":-1}";
    const Dyn d = Dyn::parseJson(text);
    ASSERT_EQ(d.size(), size_t(kKeys));
    EXPECT_EQ(d.fields().front().first, "k0");
    EXPECT_EQ(d.fields().front().second.asInt(), -1);
    EXPECT_EQ(d.fields().back().first, std::string("k").append(std::to_string(kKeys - 1)));
    EXPECT_EQ(d.find("k12345")->asInt(), 12345);
}

TEST(Json, WholeNumbersBeyondInt64BecomeFloatsInsteadOfWrapping) {
    // The first number is 2^64 - 1, which as a double rounds to about 1.845e19. The other two are
    // the exact ends of int64_t and must survive unchanged.
    const Dyn d = Dyn::parseJson(R"([18446744073709551615, 9223372036854775807, -9223372036854775808])");
    EXPECT_TRUE(d.items()[0].isFloat());
    EXPECT_GT(d.items()[0].asDouble(), 1.8e19);
    EXPECT_EQ(d.items()[0].asInt(), INT64_MAX) << "a float too large for int64_t is held to its range";
    EXPECT_EQ(d.items()[1].asInt(), INT64_MAX);
    EXPECT_EQ(d.items()[2].asInt(), INT64_MIN);
    EXPECT_EQ(Dyn::parseJson("[1e300]").items()[0].asInt(), INT64_MAX);
}

} // namespace
