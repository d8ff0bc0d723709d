// Test fixture: PhysicsFS over three temporary folders standing in for the game's three layers.
//
// The search path is save, then archive, then base, as the game mounts them (the "archive" layer
// is a plain folder here); the write directory is save. Files are put in place with
// save().write(...), archive().write(...) and base().write(...). Derive a fixture from it
// (class MyTest : public PhysFsTest {}) or use it directly with TEST_F(PhysFsTest, ...).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

class PhysFsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The save directory: first in the search path and the write directory.
    TempDir& save() { return save_; }
    // Second in the search path, where the data archive would be.
    TempDir& archive() { return archive_; }
    // Last in the search path, where the working directory would be.
    TempDir& base() { return base_; }

private:
    TempDir save_;
    TempDir archive_;
    TempDir base_;
};
