/*
 * Runs stored texts through ParseStoredInteger, expecting a number or nullopt for each, then
 * checks that FormatStoredInteger writes decimal.
 */
#include <gtest/gtest.h>

#include <optional>

#include "settings/StoredInteger.h"

namespace vantrel {
namespace {

TEST(StoredInteger, ReadsTheFormStorageTextForms) {
    struct Case {
        const char* text;
        // Hex may fill all 32 bits, so $FFFFFFFF reads as -1 and $100000000 is refused, while
        // decimal ends at 2147483647: one more gives nullopt.
        std::optional<std::int32_t> expected;
    } const cases[] = {
        {"18", 18},
        {"0x14", 20},
        {"0X14", 20},
        {"$14", 20},
        {"$ff", 255},
        {"-5", -5},
        {"+7", 7},
        {"  12", 12},
        {"12 ", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"0x", std::nullopt},
        {"$", std::nullopt},
        {"1.5", std::nullopt},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"$FFFFFFFF", -1},
        {"$100000000", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseStoredInteger(c.text), c.expected);
    }
    EXPECT_EQ(FormatStoredInteger(-1), "-1");
}

}  // namespace
}  // namespace vantrel
