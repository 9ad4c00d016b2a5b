// Firmware images, HEX files and the update against the simulated loader, in virtual time.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "SimRig.h"
#include "device/BuiltInFirmware.h"
#include "device/FirmwareUpdate.h"
#include "lang/TextIds.h"

namespace {

using testing_support::SimRig;
namespace fw = device::firmware;
namespace fr = protocol::frame;

// Runs firmware updates against a simulated keyboard and judges them by what it received, by the
// host's recorded messages and statuses, and by its flash. The built-in image is loaded afresh for
// each use and also turned into HEX text, the raw material for the user-file tests. The fixture
// attaches a keyboard with old firmware and empties its transfer log, so frame counts start at
// zero. Tests set faults, answers or file names first, then call the update, which returns when it
// has ended. Time is the simulated loop's, so waits and restarts are measured in its ticks.
fw::Image BuiltIn() {
    fw::Image image;
    const std::vector<std::string> noLines;
    EXPECT_FALSE(fw::LoadFirmwareImage(image, fw::kBuiltInName, &noLines, fw::kBuiltInImage,
                                       fw::kBuiltInSize));
    return image;
}

// The end address is the last byte of the image, not one past it, so the HEX text covers 0x8000 to
// 0xE97F inclusive.
std::string BuiltInHex() {
    return fw::WriteHexText(BuiltIn(), 0x8000, BuiltIn().endAddress());
}

// Adds up comparison results, so each matching transfer counts one. Only feature reports sent with
// id 5 match; answers read back from the loader do not inflate the count.
size_t Frames(const sim::SimKeyboard& keyboard, uint8_t command) {
    size_t n = 0;
    for (const auto& t : keyboard.transfers())
        n +=
            t.kind == sim::SimTransfer::Kind::SetFeature && t.reportId == 5 && t.command == command;
    return n;
}

// Counts reports 5 and 6 of whatever kind, reads included, so a result of 0 proves that the loader
// protocol was not touched at all.
size_t LoaderTraffic(const sim::SimKeyboard& keyboard) {
    size_t n = 0;
    for (const auto& t : keyboard.transfers()) n += t.reportId == 5 || t.reportId == 6;
    return n;
}

// A keyboard with old firmware, attached, with the built-in image selected.
struct Update : ::testing::Test {
    Update() : rig(OldFirmware()) {
        // A nonzero delay lets the keyboard come back after flashing; the test that sets it to 0
        // gets a keyboard that stays away.
        rig.bus.setRestartDelayMs(1500);
        // Attaching has already caused traffic, which would otherwise mix with that of the update.
        rig.keyboard->clearTransfers();
    }
    // Static because it is called in the constructor's initialiser, before the rig exists.
    static sim::SimConfig OldFirmware() {
        sim::SimConfig config;
        config.firmwareVersion = 0x0004;
        return config;
    }
    std::string WriteFile(const std::string& name, const std::string& content) {
        const std::string path = rig.host.config + name;
        // The temporary stream is closed at the end of this statement, so the content is on disk
        // before the path is handed out.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    SimRig rig;
};

TEST(FirmwareImage, TheBuiltInImage) {
    const fw::Image image = BuiltIn();
    EXPECT_EQ(image.sum, 0x9A4B);
    EXPECT_EQ(image.endAddress(), 0xE97F);
    // The end address is inclusive, hence 0x7FFF and not 0x8000: 0xE97F - 0x7FFF = 27008 bytes,
    // which is exactly 211 pages of 128.
    EXPECT_EQ(image.endAddress() - 0x7FFF, 27008);
    EXPECT_EQ((image.endAddress() - 0x7FFF) / 128, 211);
    EXPECT_EQ((image.endAddress() - 0x7FFF) % 128, 0);
    EXPECT_EQ(image.bytes[0x7FFF], 0xFF);
    EXPECT_TRUE(fw::CheckFirmwareImage(image, "QX-7341-RB2741D", 0x0005));
    EXPECT_FALSE(fw::CheckFirmwareImage(image, "QX-7341-RB2741D", 0x0006));
    EXPECT_FALSE(fw::CheckFirmwareImage(image, "QX-7341-RB2741E", 0x0005));
    // Written as HEX and read back it is the same image.
    fw::Image again;
    ASSERT_TRUE(fw::ReadHexText(again, BuiltInHex()));
    EXPECT_EQ(again.bytes, image.bytes);
    EXPECT_EQ(again.sum, 0x9A4B);

    SimRig rig;  // attaching selects the carried image
    EXPECT_EQ(rig.device->firmwareFileVersion(), 5);
    // This size counts from address 0: 0xE97F + 1 = 59776, not the 27008 bytes that are flashed.
    EXPECT_EQ(rig.device->builtInFirmwareSize(), 59776);
    EXPECT_EQ(rig.device->firmwareFileName(), fw::kBuiltInName);
}

TEST(FirmwareImage, BadHexIsAFormatError) {
    // A record's bytes must add up to 0 modulo 256. The first case needs FF after 01 00 00 00 00
    // but has FE. The count mismatch does add up (02 + FE = 0x100), so only its declared length of
    // two data bytes, with one present, can reject it.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"wrong checksum", ":0100000000FE\n"},    {"odd digits", ":0100000000F\n"},
        {"no colon", "0100000000FF\n"},           {"bad digit", ":01000000G0FF\n"},
        {"beyond 0xFFFF", ":02FFFF0000000000\n"}, {"long line", ":" + std::string(256, '0') + "\n"},
        {"count mismatch", ":0200000000FE\n"},
    };
    for (const auto& c : cases) {
        fw::Image image;
        EXPECT_FALSE(fw::ReadHexText(image, c.text)) << c.what;
    }
    fw::Image image;
    // Accepts CRLF line ends and a last line without a newline. The checksum holds: 01 + 42 + BD =
    // 0x100.
    EXPECT_TRUE(fw::ReadHexText(image, ":0100000042BD\r\n:00000001FF"));
    EXPECT_EQ(image.bytes[0], 0x42);
    EXPECT_TRUE(fw::ReadHexText(image, ":02FFFE00AABB9C\n"));  // up to 0xFFFF is fine
}

TEST_F(Update, TheBuiltInImageIsFlashedVerifiedAndTheKeyboardComesBack) {
    ASSERT_FALSE(rig.device->firmwareSupported());  // 0.04 is too old for this program
    // 0 means that the update ran, not that it succeeded: the tests with a dead loader or a lost
    // keyboard get 0 as well. The last status tells the outcome.
    EXPECT_EQ(device::RunFirmwareUpdate(*rig.device, device::FlashFrom::OfferedImage), 0);
    EXPECT_EQ(rig.host.questions.size(), 1u);
    ASSERT_FALSE(rig.host.statuses.empty());
    EXPECT_EQ(rig.host.statuses.back(), text::FirmwareDone);
    EXPECT_EQ(Frames(*rig.keyboard, fr::Erase), 1u);
    EXPECT_EQ(Frames(*rig.keyboard, fr::Write), 211u);
    EXPECT_EQ(Frames(*rig.keyboard, fr::Verify), 211u);
    EXPECT_EQ(rig.host.progress, 27008);
    const fw::Image image = BuiltIn();
    // 0xE980 is one past the last image byte, as the end of an iterator range must be.
    EXPECT_TRUE(std::equal(image.bytes.begin() + 0x8000, image.bytes.begin() + 0xE980,
                           rig.keyboard->flash().begin() + 0x8000));
    ASSERT_TRUE(rig.device->IsConnected());
    EXPECT_EQ(rig.device->firmwareVersion(), 0x0005);
    EXPECT_TRUE(rig.device->firmwareSupported());
    EXPECT_FALSE(rig.update.targetInLoader());
    EXPECT_FALSE(rig.update.running());
    EXPECT_EQ(rig.update.target(), nullptr);
}

TEST_F(Update, AHexFileOfTheUserWithTheRightName) {
    rig.host.firmwareFile = WriteFile("QX-7341-RB2741D-200420-1.00-0005-9A4B.HEX", BuiltInHex());
    EXPECT_EQ(device::RunFirmwareUpdate(*rig.device, device::FlashFrom::ChosenFile), 0);
    EXPECT_EQ(rig.host.statuses.back(), text::FirmwareDone);
}

TEST_F(Update, AnImageEndingInsideAPageIsErasedWholeAndVerifies) {
    // The built-in image, 40 bytes shorter: its last page is written only in part.
    fw::Image image = BuiltIn();
    // 0xE97F - 40 = 0xE957, which leaves 26968 bytes: 210 full pages and 88 bytes of the last, so
    // 211 verify frames are still expected.
    const uint16_t end = image.endAddress() - 40;
    std::fill(image.bytes.begin() + end + 1, image.bytes.end(), 0xFF);
    // The header holds the end address low byte first, here 57 E9. It must be changed before the
    // sum below, which includes these two bytes.
    image.bytes[fw::kEndAddressAt] = static_cast<uint8_t>(end);
    image.bytes[fw::kEndAddressAt + 1] = static_cast<uint8_t>(end >> 8);
    uint32_t sum = 0;
    for (size_t i = fw::kEndAddressAt; i <= end; ++i) sum += image.bytes[i];
    // The header's own sum is stored as four bytes, lowest first.
    for (int i = 0; i < 4; ++i) image.bytes[0x8000 + i] = static_cast<uint8_t>(sum >> (8 * i));
    // Comes after all changes to the bytes, because the file name below must carry the sum of the
    // finished image.
    image.computeSum();
    char name[64];
    std::snprintf(name, sizeof name, "QX-7341-RB2741D-200420-1.00-0005-%04X.hex", image.sum);
    rig.host.firmwareFile = WriteFile(name, fw::WriteHexText(image, 0x8000, end));
    // The old firmware fills the flash: nothing reads as erased unless it was.
    std::fill(rig.keyboard->flash().begin() + 0x8000, rig.keyboard->flash().begin() + 0xF400, 0);

    EXPECT_EQ(device::RunFirmwareUpdate(*rig.device, device::FlashFrom::ChosenFile), 0);
    EXPECT_EQ(rig.host.statuses.back(), text::FirmwareDone);
    EXPECT_EQ(Frames(*rig.keyboard, fr::Erase), 1u);
    EXPECT_EQ(Frames(*rig.keyboard, fr::Verify), 211u);
    EXPECT_TRUE(std::equal(image.bytes.begin() + 0x8000, image.bytes.begin() + end + 1,
                           rig.keyboard->flash().begin() + 0x8000));
}

TEST_F(Update, BadFilesNeverReachTheKeyboard) {
    const std::string hex = BuiltInHex();
    std::string damaged = hex;
    // Picks a digit different from the one present, so the text is damaged whatever stood there.
    damaged[20] = damaged[20] == '0' ? '1' : '0';
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"QX-7341-RB2741D-200420-1.00-0005-9A4B.Hex", hex},      // the loader wants hex or HEX
        {"QX-7341-RB2741D-200420-1.00-0005-9A4C.hex", hex},      // the name's sum differs
        {"QX-7341-RB2741D-200420-1.00-0006-9A4B.hex", hex},      // the header's version differs
        {"QX-7341-RB2741D-200420-1.00-0005-9A4B.hex", damaged},  // a record's checksum is wrong
        {"something-else.hex", hex},
    };
    for (const auto& c : cases) {
        // Keeps the check for exactly one message valid for each case on its own.
        rig.host.messages.clear();
        rig.host.firmwareFile = WriteFile(c.name, c.content);
        EXPECT_EQ(device::RunFirmwareUpdate(*rig.device, device::FlashFrom::ChosenFile), 1)
            << c.name;
        ASSERT_EQ(rig.host.messages.size(), 1u) << c.name;
        EXPECT_EQ(rig.host.messages[0], rig.host.getText(text::FirmwareFileError));
    }
    rig.host.firmwareFile.clear();  // the dialog was cancelled
    // A cancelled dialog gives -1, apart from the 1 of a refused file.
    EXPECT_EQ(device::RunFirmwareUpdate(*rig.device, device::FlashFrom::ChosenFile), -1);
    // The log is not cleared between cases, so this covers all of them. No question was asked
    // either: a file is checked before the user has to confirm.
    EXPECT_EQ(LoaderTraffic(*rig.keyboard), 0u);
    EXPECT_TRUE(rig.host.questions.empty());
}

// Declining returns 1 like a bad file does, but without an error message.
TEST_F(Update, DecliningChangesNothing) {
    rig.host.confirmAnswer = false;
    EXPECT_EQ(device::RunFirmwareUpdate(*rig.device, device::FlashFrom::OfferedImage), 1);
    EXPECT_TRUE(rig.host.messages.empty());
    EXPECT_EQ(LoaderTraffic(*rig.keyboard), 0u);
    EXPECT_EQ(rig.device->firmwareVersion(), 0x0004);
}

TEST_F(Update, AVerifyMismatchStartsAgainAtTheErase) {
    rig.keyboard->faults().corruptWriteAt = 100;
    EXPECT_EQ(device::RunFirmwareUpdate(*rig.device, device::FlashFrom::OfferedImage), 0);
    const auto& s = rig.host.statuses;
    EXPECT_NE(std::find(s.begin(), s.end(), text::FirmwareVerifyFailed), s.end());
    // One erase for each pass: the bad write spoils the first, and the second starts over from
    // blank flash instead of repairing a page.
    EXPECT_EQ(Frames(*rig.keyboard, fr::Erase), 2u);
    EXPECT_EQ(std::count(s.begin(), s.end(), text::FirmwareInitialising),
              1);  // still in the loader
    EXPECT_EQ(s.back(), text::FirmwareDone);
}

TEST_F(Update, AtMostFiveAttempts) {
    rig.keyboard->faults().firmwareStatus = 0x21;  // the loader answers every frame with an error
    EXPECT_EQ(device::RunFirmwareUpdate(*rig.device, device::FlashFrom::OfferedImage), 0);
    const auto& s = rig.host.statuses;
    EXPECT_EQ(std::count(s.begin(), s.end(), text::FirmwareInitialising), 5);
    EXPECT_EQ(std::count(s.begin(), s.end(), text::FirmwareInitialiseFailed), 5);
    EXPECT_EQ(s.back(), text::FirmwareInitialiseFailed);
    // Each attempt fails at its start frame, so five go out and the flash is never erased. Unlike
    // after a verify mismatch, each attempt initialises anew.
    EXPECT_EQ(Frames(*rig.keyboard, fr::Start), 5u);
    EXPECT_EQ(Frames(*rig.keyboard, fr::Erase), 0u);
    EXPECT_FALSE(rig.update.running());
}

TEST_F(Update, AKeyboardThatDoesNotComeBack) {
    rig.bus.setRestartDelayMs(0);
    EXPECT_EQ(device::RunFirmwareUpdate(*rig.device, device::FlashFrom::OfferedImage), 0);
    EXPECT_EQ(rig.host.statuses.back(), text::FirmwareRestartFailed);
    EXPECT_FALSE(rig.device->IsConnected());
}

TEST_F(Update, UnpluggedWhileWritingEndsAtOnce) {
    // Fewer exchanges than the 211 writes the image needs, so the keyboard vanishes before the
    // flashing is complete.
    rig.keyboard->faults().unplugAtExchange = 60;
    const uint32_t start = rig.loop.tick();
    EXPECT_EQ(device::RunFirmwareUpdate(*rig.device, device::FlashFrom::OfferedImage), 0);
    // Bounds the simulated time, so an update that kept waiting or retrying on a missing keyboard
    // would fail here. The unsigned difference stays right even if the tick counter wraps.
    EXPECT_LT(rig.loop.tick() - start, 2000u);
    EXPECT_NE(rig.host.statuses.back(), text::FirmwareDone);
    EXPECT_FALSE(rig.update.running());
}

}  // namespace

namespace {

TEST_F(Update, EndingTheProgramEndsTheUpdateAtOnce) {
    // Set before the update starts, so it must give up before its first loader frame; the result
    // is 0 all the same.
    rig.loop.setTerminating(true);
    const uint32_t start = rig.loop.tick();
    EXPECT_EQ(device::RunFirmwareUpdate(*rig.device, device::FlashFrom::OfferedImage), 0);
    EXPECT_LT(rig.loop.tick() - start, 5u);
    EXPECT_EQ(LoaderTraffic(*rig.keyboard), 0u);
}

}  // namespace
