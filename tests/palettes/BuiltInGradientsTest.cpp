/*
 * Checks the built-in gradients and the lookup that finds them by name. The first test walks the
 * whole list, looking for faults within a gradient and for clashes between gradients. The second
 * runs a table of names through the lookup, which answers with a null pointer when nothing
 * matches.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "BuiltInGradients.h"
#include "settings/RegistryNames.h"
#include "settings/UserGradients.h"

namespace vantrel {
namespace {

TEST(BuiltInGradients, AreValidAndDistinct) {
    const auto gradients = BuiltInGradients();
    EXPECT_GE(gradients.size(), 10u);
    // Both sets live across the loop: insert and emplace report false for a value already there,
    // so a clash shows up at the later of the two gradients.
    std::set<std::string> foldedNames;
    std::set<std::vector<ColorValue>> lists;
    for (const BuiltInGradient& gradient : gradients) {
        SCOPED_TRACE(gradient.name);
        // Every rule for a name holds but the last: the name is taken, by this gradient.
        EXPECT_EQ(GradientNameProblem(gradient.name),
                  "\"" + std::string(gradient.name) + "\" is the name of a built-in gradient.");
        EXPECT_TRUE(foldedNames.insert(FoldName(gradient.name)).second) << "name twice";
        EXPECT_GE(gradient.colors.size(), 2u);
        EXPECT_LE(gradient.colors.size(), 7u);
        for (std::size_t i = 0; i < gradient.colors.size(); ++i) {
            EXPECT_EQ(gradient.colors[i] >> 24, 0u) << "stray top byte";
            if (i > 0) {
                EXPECT_NE(gradient.colors[i], gradient.colors[i - 1])
                    << "a stop that fades nowhere";
            }
        }
        EXPECT_TRUE(lists.emplace(gradient.colors.begin(), gradient.colors.end()).second)
            << "the same colours as another gradient";
    }
}

TEST(BuiltInGradients, FoundByNameInAnyCase) {
    struct Case {
        const char* name;
        const char* found;
    };
    // Only case is forgiven: a trailing blank or an extra letter is no match.
    const Case cases[] = {
        {"Rainbow", "Rainbow"}, {"rainbow", "Rainbow"}, {"SUNSET", "Sunset"},
        {"Sunset ", nullptr},   {"", nullptr},          {"Rainbows", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BuiltInGradient* gradient = FindBuiltInGradient(c.name);
        if (c.found == nullptr) {
            EXPECT_EQ(gradient, nullptr);
        } else {
            // ASSERT leaves the test on null, so the dereference after the loop is reached only
            // once "rainbow" has been found.
            ASSERT_NE(gradient, nullptr);
            EXPECT_EQ(gradient->name, c.found);
        }
    }
    EXPECT_EQ(ColorToHex(FindBuiltInGradient("rainbow")->colors.front()), "FF0000");
}

}  // namespace
}  // namespace vantrel
