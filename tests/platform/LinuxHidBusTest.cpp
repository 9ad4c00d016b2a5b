/*
 * Exercises the Linux HID layer without needing a particular device. The bus test works with
 * whatever the machine offers and takes one device through check-out, check-in and a write that
 * must be refused. The other tests need no hardware: they check the advice given when access is
 * denied, the mapping from a device node to its descriptor in sysfs, and the reading of descriptor
 * files of several sizes, using temporary files named after the process id.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "platform/linux/LinuxHidBus.h"
#include "platform/linux/SysfsDescriptor.h"

namespace {

// Real hardware is not expected here: the bus must enumerate whatever the machine has, refuse
// nothing by crashing, and shut down cleanly with a device checked out or not.
TEST(LinuxHidBus, EnumeratesChecksOutAndShutsDownWithoutTheKeyboard) {
    // These are declared before the application object because it keeps references to them. The
    // bus comes after it, and is therefore destroyed while the application still exists.
    int argc = 1;
    char name[] = "test_platform";
    char* argv[] = {name, nullptr};
    std::optional<QCoreApplication> app;
    if (QCoreApplication::instance() == nullptr) app.emplace(argc, argv);

    platform::LinuxHidBus bus;
    for (platform::HidDevice* device : bus.devices()) {
        ASSERT_NE(device, nullptr);
        // Holds only on a machine where no device with this vendor id is listed.
        EXPECT_NE(device->attributes().vendorId, 0x062A);
        EXPECT_TRUE(device->pluggedIn());
        EXPECT_FALSE(device->checkedOut());
    }

    // Accepts whichever device it is offered; the result is null when there is none to take, and
    // the rest is then skipped.
    platform::HidDevice* taken = bus.checkOutByCallback([](platform::HidDevice&) { return true; });
    if (taken != nullptr) {
        EXPECT_TRUE(taken->checkedOut());
        // Lets events that are already queued be delivered while the device is still checked out.
        QCoreApplication::processEvents();
        bus.checkIn(taken);
        EXPECT_FALSE(taken->checkedOut());
        // Starts at 1 so that the 0 expected below proves the refused write sets the count itself.
        size_t written = 1;
        const uint8_t report[2] = {0, 0};
        // The pointer is used after check-in, so the device object has to live on in the bus and
        // refuse the write.
        EXPECT_FALSE(taken->writeOutput(report, sizeof report, written));
        EXPECT_EQ(written, 0u);
    }
    QCoreApplication::processEvents();
}

// A user the keyboard's node refuses is told which rule to install, or, when it is installed,
// how to apply it.
TEST(LinuxHidBus, AccessDeniedSaysHowToGetAccess) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("m412-rules-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Ends in a slash because the rule's file name is joined to it directly, here and in the
    // expected text.
    const std::string rules = folder.string() + "/";

    // The folder is still empty, so this has to be the text that explains how to install the rule.
    const std::string install = platform::LinuxHidBus::AccessDeniedText("/dev/hidraw3", {rules});
    for (const char* part : {"/dev/hidraw3", "60-vextrion-m412.rules", "/etc/udev/rules.d/",
                             "udevadm control --reload-rules"})
        EXPECT_NE(install.find(part), std::string::npos) << part << " in " << install;

    // The temporary stream is closed at the end of this statement, so the file is there for the
    // next call. That call has the same arguments, so only the file on disk can change the answer.
    std::ofstream(rules + platform::LinuxHidBus::kRuleName) << "# rule\n";
    const std::string apply = platform::LinuxHidBus::AccessDeniedText("/dev/hidraw3", {rules});
    EXPECT_NE(apply.find("is installed (" + rules + "60-vextrion-m412.rules)"), std::string::npos)
        << apply;
    EXPECT_NE(apply.find("udevadm trigger"), std::string::npos);
    // The message window's brief form still names the rule to install, or says it is there.
    EXPECT_NE(platform::LinuxHidBus::AccessDeniedText("/dev/hidraw3", {}, true)
                  .find("60-vextrion-m412.rules in /etc/udev/rules.d/"),
              std::string::npos);
    EXPECT_NE(platform::LinuxHidBus::AccessDeniedText("/dev/hidraw3", {rules}, true)
                  .find("rule is installed"),
              std::string::npos);
    std::filesystem::remove_all(folder);
}

TEST(SysfsDescriptor, MapsOnlyHidrawNodesAndRejectsMissingFiles) {
    using platform::linux_hid::SysfsDescriptorPath;
    EXPECT_EQ(SysfsDescriptorPath("/dev/hidraw12"),
              "/sys/class/hidraw/hidraw12/device/report_descriptor");
    // In turn: no number, a path that climbs out after a valid start, another kind of device, a
    // name without its folder, and nothing at all.
    for (const char* bad : {"/dev/hidraw", "/dev/hidraw1/../../etc", "/dev/sda1", "hidraw0", ""}) {
        EXPECT_FALSE(SysfsDescriptorPath(bad).has_value()) << bad;
    }
    EXPECT_FALSE(platform::linux_hid::ReadDescriptorFile("/nonexistent/report_descriptor"));
}

TEST(SysfsDescriptor, ReadsWholeFilesUpToTheKernelLimit) {
    const auto file =
        std::filesystem::temp_directory_path() / ("m412_descriptor_" + std::to_string(::getpid()));
    // The sizes cover an empty file, the smallest one accepted, a middle one, and the two on
    // either side of the 4096-byte limit.
    for (size_t size : {size_t{0}, size_t{1}, size_t{5000 / 2}, size_t{4096}, size_t{4097}}) {
        SCOPED_TRACE(size);
        std::vector<uint8_t> bytes(size);
        // Wraps at 256, so byte 37 is 259 - 256 = 3. Neighbouring bytes always differ, which makes
        // a shifted or dropped byte visible.
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(size));
        const auto read = platform::linux_hid::ReadDescriptorFile(file.string());
        // A file over the limit is refused as a whole, not cut to the limit.
        if (size == 0 || size > platform::linux_hid::kMaxReportDescriptorSize) {
            EXPECT_FALSE(read.has_value());
        } else {
            ASSERT_TRUE(read.has_value());
            EXPECT_EQ(*read, bytes);
        }
    }
    std::filesystem::remove(file);
}

}  // namespace
