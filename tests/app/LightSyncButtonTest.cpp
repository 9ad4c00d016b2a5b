// The main window's "Light Sync": the dialog works on the edit copy; OK stores and saves it,
// Cancel leaves the stored setting and its file as they were.
#include <fstream>

#include "FormRig.h"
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
    EXPECT_EQ(form->LightSyncData()->stored, device::DefaultLightSyncRecord());

    prompter.editLightSync = [](device::LightSyncRecord& record) {
        record.setColour(0x00123456);
        return 1;
    };
    ASSERT_TRUE(Click("Light Sync"));
    EXPECT_EQ(form->LightSyncData()->stored.colour(), 0x00123456u);
    device::LightSyncRecord reread;
    ASSERT_TRUE(device::ReadLightSyncFile(config + "lightSyncData.bin", reread));
    EXPECT_EQ(reread.colour(), 0x00123456u);
}

}  // namespace
