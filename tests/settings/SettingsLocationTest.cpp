/*
 * Checks where the settings file is placed by changing XDG_CONFIG_HOME: an absolute value is used
 * as the base folder, and an unset, empty or relative one gives way to .config below HOME, which
 * TemporaryHome points at its own root.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "TemporaryHome.h"
#include "settings/SettingsLocation.h"

using vantrel::test::TemporaryHome;

namespace vantrel {
namespace {

TEST(SettingsLocation, FollowsXdgConfigHomeThenHome) {
    TemporaryHome home;
    EXPECT_EQ(DefaultSettingsFile(), home.Root() / "config" / "Kestrova" / "Vantrel.reg");

    // Unset, empty or relative: the base-directory rules fall back to $HOME/.config.
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/config"}) {
        SCOPED_TRACE(xdg ? xdg : "(unset)");
        if (xdg) {
            setenv("XDG_CONFIG_HOME", xdg, 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
        EXPECT_EQ(DefaultSettingsFile(), home.Root() / ".config" / "Kestrova" / "Vantrel.reg");
    }
}

}  // namespace
}  // namespace vantrel
