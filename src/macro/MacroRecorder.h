#pragma once

#include <cstdint>
#include <string>

#include "macro/MacroEditor.h"

namespace keys {
class KeyNames;
}

namespace macro {

// One keyboard message as the recorder hears it: virtual-key code, PC scan code, flags (bit 0
// extended, bit 4 injected, bit 7 released) and the time stamp in milliseconds.
struct RecordedKey {
    uint32_t virtualKey = 0;
    uint32_t scanCode = 0;
    uint32_t flags = 0;
    uint32_t time = 0;
};

// Where recorded events go: the event list of the macro window.
class RecordTarget {
public:
    virtual ~RecordTarget() = default;
    [[nodiscard]] virtual int itemCount() const = 0;
    // Puts the item at `index`, or at the end for -1; false when it was refused.
    virtual bool insertItem(int index, const EventItem& item) = 0;
    // Where an inserted key event went: appended at the end of the list, or inside it.
    enum class Inserted { AtEnd, Inside };
    // An inserted key event at `index` becomes the current item: at the end the list scrolls
    // to it, inside the list the item is brought to the middle of the view.
    virtual void showInserted(int index, Inserted where) = 0;
    // The key catcher has the focus: it shows the key and keeps its press word.
    virtual void catchKey(const std::u16string& name, uint16_t word) = 0;
    // The list is full: recording ends.
    virtual void recordingFull() = 0;
};

// What the window tells the recorder about itself for one message.
struct RecordContext {
    bool windowActive = false;
    bool catcherFocused = false;  // the key catcher is visible and has the focus
    uint8_t delayOptions = 0;     // of the working record
    int32_t fixedDelay = 0;
};

// Turns keyboard messages into macro events: drops key auto-repeat and keys without a code,
// measures the gaps between keys (at most 5000 ms), and inserts presses, releases and delays
// at the insert position. User-interface thread only.
class MacroRecorder {
public:
    static constexpr uint32_t kMaxGap = 5000;
    static constexpr uint16_t kLangReleaseDelay = 10;

    explicit MacroRecorder(const keys::KeyNames& names) : names_(names) {}

    // Keys are recorded into the target (otherwise only the key catcher hears them).
    [[nodiscard]] bool recording() const { return recording_; }
    void startRecording() { recording_ = true; }
    void stopRecording() { recording_ = false; }

    // Where the next recorded event goes; -1: appended at the end. It moves on past every
    // event inserted inside the list.
    [[nodiscard]] int insertPosition() const { return insertPosition_; }
    void recordAt(int position) { insertPosition_ = position; }

    // The insert panel's run, from its first Start to OK or Cancel.
    [[nodiscard]] bool insertRun() const { return insertRun_; }
    void beginInsertRun() { insertRun_ = true; }
    void endInsertRun() { insertRun_ = false; }

    // Forgets the last key and time, so no delay spans a pause of the key filter.
    void ResetLastKey();
    // One message; true when it is consumed (the window keeps it from going further).
    bool KeyEvent(const RecordedKey& key, const RecordContext& context, RecordTarget& target);

private:
    bool insertDelay(uint16_t ms, RecordTarget& target);
    bool insertKey(uint16_t word, const std::u16string& name, RecordTarget& target);

    const keys::KeyNames& names_;
    bool recording_ = false;
    int insertPosition_ = -1;
    bool insertRun_ = false;
    uint16_t lastCode_ = 0;
    uint32_t lastFlags_ = 0;
    uint32_t lastTime_ = 0;
    bool firstSeen_ = false;
};

}  // namespace macro
