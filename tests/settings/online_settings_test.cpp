// Network/RecentHosts, HostPort and PortMapping: the last hosts joined come back newest first,
// once each, at most five, and whatever in the file is not a host is left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/game_settings.h"
#include "settings/settings_store.h"

namespace {

using Hosts = std::vector<std::string>;

TEST(OnlineSettings, RecentHostsAreNewestFirstOnceEachAndAtMostFive) {
    gSettings.clearSettings();
    EXPECT_EQ(recentHostsSetting(), Hosts{});
    for (const char* host : {"a", "b:7000", "c", "d", "e", "f"}) rememberRecentHost(host);
    EXPECT_EQ(recentHostsSetting(), (Hosts{"f", "e", "d", "c", "b:7000"}));
    rememberRecentHost("d");  // joined again: first, not twice
    EXPECT_EQ(recentHostsSetting(), (Hosts{"d", "f", "e", "c", "b:7000"}));
    rememberRecentHost("");  // nothing typed: nothing kept
    rememberRecentHost("with space");
    EXPECT_EQ(recentHostsSetting().front(), "d");
    gSettings.clearSettings();
}

TEST(OnlineSettings, WhatIsNotAHostInTheFileIsLeftOut) {
    gSettings.clearSettings();
    gSettings.setString("Network", "RecentHosts",
                        ",,10.0.0.2,10.0.0.2," + std::string(200, 'x') + ",\x01,h:1,a,b,c,d");
    EXPECT_EQ(recentHostsSetting(), (Hosts{"10.0.0.2", "h:1", "a", "b", "c"}));
    gSettings.clearSettings();
}

TEST(OnlineSettings, HostPortAndPortMappingHaveSoundDefaults) {
    gSettings.clearSettings();
    EXPECT_EQ(hostPortSetting(), 7340);
    EXPECT_TRUE(portMappingSetting());
    for (const char* bad : {"0", "65536", "-3", "x"}) {
        gSettings.setString("Network", "HostPort", bad);
        EXPECT_EQ(hostPortSetting(), 7340) << bad;
    }
    setHostPortSetting(9000);
    EXPECT_EQ(hostPortSetting(), 9000);
    gSettings.setString("Network", "PortMapping", "0");
    EXPECT_FALSE(portMappingSetting());
    gSettings.clearSettings();
}

}  // namespace
