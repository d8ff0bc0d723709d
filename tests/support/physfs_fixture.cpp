// Test fixture: PhysicsFS over three temporary folders.
#include "support/physfs_fixture.h"

#include <physfs.h>

// Each test gets its own PhysicsFS, with folders appended in search order, so a file in save hides
// the same path in archive and base.
void PhysFsTest::SetUp() {
    ASSERT_NE(PHYSFS_init(nullptr), 0);
    ASSERT_NE(PHYSFS_mount(save_.path().c_str(), nullptr, 1), 0);
    ASSERT_NE(PHYSFS_mount(archive_.path().c_str(), nullptr, 1), 0);
    ASSERT_NE(PHYSFS_mount(base_.path().c_str(), nullptr, 1), 0);
    ASSERT_NE(PHYSFS_setWriteDir(save_.path().c_str()), 0);
}

void PhysFsTest::TearDown() {
    if (PHYSFS_isInit()) PHYSFS_deinit();
}
