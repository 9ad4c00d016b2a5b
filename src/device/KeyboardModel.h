#pragma once

#include <array>
#include <cstdint>

#include "device/ClassDevice.h"
#include "device/KeyboardTables.h"
#include "device/ProfileRecord.h"

namespace device {

// The live lighting as the keyboard reports it.
struct LiveLighting {
    std::array<uint8_t, 7> layout{};
    std::array<uint8_t, 256> keyPositions{};
    std::array<uint8_t, 3 * 8 * 32 + 5> colours{};
    std::array<uint8_t, 8 * 32> aux{};
    bool valid = false;

    [[nodiscard]] int rows() const { return layout[2]; }
    [[nodiscard]] int columns() const { return layout[3]; }
    void clear();
};

// What a preview sends: what changed, or whatever is still waiting.
enum class PreviewPart { Pending, Settings, ColourMap };

// The row of the effect table with this code, -1 for none.
[[nodiscard]] int FindEffect(int code);

// A keyboard as its pages see it: the shown profile, what the keyboard lights now, and the
// edits the pages make to the shown profile. An edit changes the program's copy only; the
// keyboard sees it with a preview and keeps it with a store. User-interface thread only.
class KeyboardModel : public TClassDevice {
public:
    using TClassDevice::TClassDevice;

    [[nodiscard]] virtual const ProfileRecord& shown() const = 0;
    [[nodiscard]] virtual const LiveLighting& lighting() const = 0;

    // ---- The shown profile's lighting
    [[nodiscard]] virtual int CurrentEffectCode() const = 0;
    // The effect's speed and colour index, -1 when the effect has none.
    [[nodiscard]] virtual int EffectSpeed(int code) const = 0;
    [[nodiscard]] virtual int EffectColour(int code) const = 0;
    // RGB of a basic colour (index -1: the effect's colour); false when there is none.
    [[nodiscard]] virtual bool EffectColourRgb(int code, int index, tables::Rgb& rgb) const = 0;
    // Where a key's live colour lies in each plane of lighting().colours (column + columns ×
    // row), -1 when the keyboard reports no place for it.
    [[nodiscard]] virtual int LiveCell(int keyNameIndex) const = 0;

    // ---- Edits of the shown profile
    // Settings: n-key rollover or six keys; game mode and its options (bit of the option byte).
    void SetRollover(bool nKey);
    void SetGameMode(bool on);
    void SetGameOption(int bit, bool on);
    // 0 the effects, 1 and up the user's colour maps.
    void SetLightingMode(int mode);
    // Effect row of the effect table; a choice of effect leaves the user's colour maps.
    void SelectEffect(int row);
    // Basic colour j (0-7) of the effects that take one.
    void SetEffectColour(int j);
    void SetBrightness(int value);
    void SetSpeed(int value);
    // The colour the user paints keys with (0-7, 8 the multicolour button).
    void SetPaintColour(int j);
    // The desktop's key repeat in the profile's steps; the desktop follows with
    // ApplyShownRepeat, the keyboard with the next store.
    void SetRepeatDelay(int steps);
    void SetRepeatSpeed(int steps);
    virtual void ApplyShownRepeat() = 0;
    // Colour map: key (picture index) takes value 0 (dark) to 8; painting toggles a key between
    // dark and the paint colour.
    virtual void SetUserCell(int layer, int keyNameIndex, int value) = 0;
    virtual void PaintKey(int keyNameIndex) = 0;
    // The lock lamps painted since the last preview end are forgotten.
    virtual void clearIndicatorFlags() = 0;

    // ---- The keyboard
    virtual void Preview(PreviewPart part) = 0;
    virtual void RefreshLiveLighting() = 0;

protected:
    [[nodiscard]] virtual ProfileRecord& editShown() = 0;
};

}  // namespace device
