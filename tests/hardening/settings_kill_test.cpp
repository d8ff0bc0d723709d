// Crash safety of the settings file: a writer killed with SIGKILL at random moments, hundreds of
// times, always leaves the old or the new file whole, and the highscore table in it.
#include <gtest/gtest.h>
#include <physfs.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "settings/settings_file.h"
#include "settings/settings_store.h"
#include "support/temp_dir.h"

namespace {

constexpr int TRIALS = 400;

// One of the two stores the writer alternates between: a full highscore table under its own
// names, and enough other entries that a write takes a while.
void fillStore(int generation) {
    gSettings.clearSettings();
    for (int row = 0; row < 8; ++row) {
        gSettings.setInt("Highscore", "HS_Score" + std::to_string(row), 1000 * (generation + 1) - row);
        gSettings.setString("Highscore", "HS_Name" + std::to_string(row), "GEN" + std::to_string(generation));
        gSettings.setInt("Highscore", "HS_Diff" + std::to_string(row), row);
    }
    for (int i = 0; i < 400; ++i) {
        gSettings.setString("Padding", "Key" + std::to_string(i),
                            std::string(40, static_cast<char>('a' + generation)));
    }
    gSettings.setInt("Window", "Width", 1024 + generation);
}

// The bytes saveSettingsFile writes for a generation, made in a folder of their own.
std::string referenceText(int generation) {
    TempDir dir;
    EXPECT_NE(PHYSFS_init(nullptr), 0);
    EXPECT_NE(PHYSFS_setWriteDir(dir.path().c_str()), 0);
    fillStore(generation);
    EXPECT_TRUE(saveSettingsFile("app_config.cfg"));
    PHYSFS_deinit();
    return dir.read("app_config.cfg");
}

// The child: writes generation 0 once, says so on the pipe, then alternates forever.
[[noreturn]] void writeForever(const TempDir& dir, int ready) {
    if (!PHYSFS_init(nullptr) || !PHYSFS_setWriteDir(dir.path().c_str()) ||
        !PHYSFS_mount(dir.path().c_str(), nullptr, 1)) {
        _exit(2);
    }
    for (int generation = 0;; generation ^= 1) {
        fillStore(generation);
        if (!saveSettingsFile("app_config.cfg")) _exit(3);
        if (ready >= 0) {
            const char byte = 1;
            if (write(ready, &byte, 1) != 1) _exit(4);
            close(ready);
            ready = -1;
        }
    }
}

}  // namespace

TEST(SettingsKill, KilledWriterLeavesOldOrNewFileWhole) {
    const std::string generations[2] = {referenceText(0), referenceText(1)};
    ASSERT_FALSE(generations[0].empty());
    ASSERT_NE(generations[0], generations[1]);
    ASSERT_NE(generations[0].find("HS_Name7=GEN0\n"), std::string::npos);

    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
    int whole[2] = {0, 0};
    int lost = 0;
    std::fflush(stdout);
    for (int trial = 0; trial < TRIALS; ++trial) {
        TempDir dir;
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            // The writer's own messages would only repeat the parent's.
            if (!std::freopen("/dev/null", "w", stdout)) _exit(5);
            writeForever(dir, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        char byte = 0;
        const bool started = read(pipeEnds[0], &byte, 1) == 1;
        close(pipeEnds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(started) << "the writer failed before its first save, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself";

        const std::string text = dir.read("app_config.cfg");
        if (text == generations[0]) {
            ++whole[0];
        } else if (text == generations[1]) {
            ++whole[1];
        } else {
            ++lost;
            ADD_FAILURE() << "trial " << trial << ": the settings file is neither the old nor the new one ("
                          << text.size() << " bytes)";
        }
    }
    std::printf("settings kill: %d trials, %d old file whole, %d new file whole, %d files lost\n", TRIALS,
                whole[0], whole[1], lost);
    EXPECT_EQ(lost, 0);
    // The kills landed on both sides of the replacement, so the trials did test the moment of writing.
    EXPECT_GT(whole[0], 0);
    EXPECT_GT(whole[1], 0);
}
