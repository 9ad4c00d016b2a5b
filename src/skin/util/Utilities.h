#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace platform {
class HidDevice;
class Loop;
class System;
class Timer;
}  // namespace platform

namespace util {

class IniFile;

// Folder of the running executable, with a trailing '/'.
[[nodiscard]] std::string GetProgramFolder();
// The user's temporary folder ($TMPDIR, else /tmp), with a trailing '/'; empty when neither
// names a folder.
[[nodiscard]] std::string GetTempFolder();
// The program's own version, from the build.
[[nodiscard]] std::string GetProgramVersionText();

// This platform's meaning of the account questions: the effective user is root.
[[nodiscard]] bool IsAdministrator(bool strict);

// 0x0105 -> "1.05", 0x1234 -> "12.34": four hex digits with a point after the second; the
// leading digit only when it is not zero.
[[nodiscard]] std::string FormatVersionNumber(uint16_t value);
// Size of an open file in bytes with its position kept; -1 for no file.
[[nodiscard]] long FileSizeOf(std::FILE* file);

void WriteIniNumber(IniFile& ini, const std::string& section, const std::string& key, int value,
                    bool hex);
// The default when the file does not exist, the value is empty or it is not a number.
[[nodiscard]] int ReadIniNumber(const IniFile& ini, const std::string& section,
                                const std::string& key, int fallback, bool hex);

// "-" becomes "-&" (no separator) and every '&' is doubled.
[[nodiscard]] std::string EscapeMenuCaption(const std::string& text);
[[nodiscard]] std::u16string EscapeMenuCaption(const std::u16string& text);

constexpr uint32_t kNoColour = 0x80000000u;
// With kNoColour reads three bytes (red, green, blue) as a colour 0x00BBGGRR; otherwise stores
// the low three bytes of `value` there and returns it.
uint32_t Color3(uint8_t* rgb, uint32_t value);

// Starts the timer's interval anew when it runs (or always, with force).
void RestartTimer(platform::Timer* timer, bool force);
// Handles events, yielding after each round, until `ms` passed or the program ends.
void WaitWithMessages(platform::Loop& loop, uint32_t ms);
[[nodiscard]] bool IsKeyDown(const platform::System& system, int virtualKey);

[[nodiscard]] bool IsDeviceUsable(const platform::HidDevice* device);
[[nodiscard]] bool IsThisDeviceUsable(const platform::HidDevice* device,
                                      const platform::HidDevice* expected);
[[nodiscard]] bool HasInputReport(const platform::HidDevice* device, uint8_t reportId);
[[nodiscard]] bool HasOutputReport(const platform::HidDevice* device, uint8_t reportId);

// Reads a file of exactly `size` bytes whose last two bytes are the Sum16 (from
// `checksumStart`) of the others. False when it cannot be read, has another size or a wrong
// checksum; `bytes` may then hold part of it.
[[nodiscard]] bool ReadCheckedFile(const std::string& path, uint8_t* bytes, size_t size,
                                   uint16_t checksumStart);

// Writes `bytes` to `path` through a temporary file in the same folder and a rename, so the
// old file stays whole when anything fails. False on any failure (nothing is left behind).
[[nodiscard]] bool WriteFileAtomic(const std::string& path, const void* bytes, size_t size);

}  // namespace util
