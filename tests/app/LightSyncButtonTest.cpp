// The main window's "Light Sync": the dialog works on the edit copy; OK stores and saves it,
// Cancel leaves the stored setting and its file as they were.
#include <fstream>

#include "FormRig.h"
#include "app/ControlPools.h"
#include "app/LightSync.h"
#include "device/LightSyncRecord.h"

namespace {

struct SyncButton : FormRig {
    std::vector<uint8_t> File() const {
        std::ifstream in(config + "lightSyncData.bin", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(SyncButton, OkStoresAndSavesCancelKeepsTheFile) {
    Start();
    ASSERT_TRUE(Plug());
    const std::vector<uint8_t> before = File();
    ASSERT_EQ(before.size(), device::kLightSyncFileSize);  // written at start

    prompter.editLightSync = [](device::LightSyncRecord& record) {
        record.setColour(0x00123456);
        return 2;
    };
    ASSERT_TRUE(Click("Light Sync"));
    EXPECT_EQ(File(), before);
    EXPECT_EQ(form->LightSyncData()->stored(), device::DefaultLightSyncRecord());

    prompter.editLightSync = [](device::LightSyncRecord& record) {
        record.setColour(0x00123456);
        return 1;
    };
    ASSERT_TRUE(Click("Light Sync"));
    EXPECT_EQ(form->LightSyncData()->stored().colour(), 0x00123456u);
    device::LightSyncRecord reread;
    ASSERT_TRUE(device::ReadLightSyncFile(config + "lightSyncData.bin", reread));
    EXPECT_EQ(reread.colour(), 0x00123456u);
}

TEST_F(SyncButton, TheClockWaitsASecondWhileTheKeyboardIsBeingWritten) {
    Start();
    ASSERT_TRUE(Plug());
    ASSERT_TRUE(form->LightSyncTimerRunning());
    EXPECT_EQ(form->LightSyncTimerInterval(), 10000u);
    {
        const auto busy = form->Pools().busyScope();
        RunUntil([] { return false; }, 10500);
        EXPECT_EQ(form->LightSyncTimerInterval(), 1000u);  // tried again every second
    }
    RunUntil([] { return false; }, 1100);
    EXPECT_EQ(form->LightSyncTimerInterval(), 10000u);
}

}  // namespace
