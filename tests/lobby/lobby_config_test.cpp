// The lobby's settings: the command line over its config file over the defaults.
#include <gtest/gtest.h>

#include <fstream>

#include "lobby_config.h"
#include "support/temp_dir.h"

// Feeds readLobbyConfig a config file and a list of arguments and checks which source each setting
// came from. The port stands in both and the argument wins, 7001 over 7000; the room limit comes
// from the file, and a setting found in neither keeps its default. Refused input must return false
// and leave a reason that names the setting, or the file and line.
TEST(LobbyConfig, TheCommandLineWinsOverTheFileAndBadValuesAreNamed) {
    TempDir dir;
    const std::string file = (dir.path() / "senvaro-lobby.conf").string();
    std::ofstream(file) << "# the lobby\nport = 7000\nmax-rooms = 12   # a few\nlog-rooms = 0\n";
    LobbyConfig config;
    std::string why;
    ASSERT_TRUE(readLobbyConfig({"--config", file, "--port", "7001", "--room-seconds", "60"}, config, why))
        << why;
    EXPECT_EQ(config.server.port, 7001);
    EXPECT_EQ(config.server.limits.maxRooms, 12);
    EXPECT_EQ(config.server.limits.roomSeconds, 60);
    EXPECT_FALSE(config.server.logRooms);
    EXPECT_EQ(config.server.limits.clientsPerAddress, 16);  // the default stays

    // The refused numbers sit one past their limits: 65536 for the port and 4096 for the clients.
    const struct {
        std::vector<std::string> args;
        const char* why;
    } refused[] = {
        {{"--port", "65536"}, "--port wants a number from 0 to 65535"},
        {{"--max-clients", "4096"}, "--max-clients wants a number from 1 to 4095"},
        {{"--log-rooms", "yes"}, "--log-rooms wants 0 or 1"},
        {{"--colour", "red"}, "--unknown setting \"colour\""},
        {{"--port"}, "--port wants a value"},
        {{"stray"}, "unexpected argument \"stray\""},
        {{"--config", (dir.path() / "none.conf").string()}, "cannot read the config file"},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(readLobbyConfig(c.args, config, why)) << c.why;
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
    std::ofstream(file) << "port 7000\n";
    EXPECT_FALSE(readLobbyConfig({"--config", file}, config, why));
    EXPECT_EQ(why, file + " line 1: wants KEY = VALUE");
}
