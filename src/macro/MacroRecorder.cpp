/*
 * Turns each keyboard message into an event word and passes it to the key catcher or, while
 * recording, to the event list. KeyEvent first drops repeats, then measures the gap since the last
 * accepted key, and inserts a delay ahead of the key. The last code, flags and time carry over
 * between messages until ResetLastKey clears the history.
 */
#include "macro/MacroRecorder.h"

#include "keys/KeyNames.h"
#include "macro/EventListRules.h"
#include "macro/KeyRecord.h"
#include "macro/MacroEvent.h"

namespace macro {

namespace {

constexpr uint32_t kReleased = 0x80;
constexpr uint32_t kRepeatFlags = 0x91;  // extended, injected, released
constexpr uint16_t kLang1 = 0x90;
constexpr uint16_t kLang2 = 0x91;

}  // namespace

void MacroRecorder::ResetLastKey() {
    // Code 0 is dropped before the repeat test, so after this the next key cannot pass for a
    // repeat.
    lastCode_ = 0;
    lastFlags_ = 0;
    firstSeen_ = false;
}

bool MacroRecorder::insertDelay(uint16_t ms, RecordTarget& target) {
    if (target.itemCount() >= static_cast<int>(kMaxEvents)) return false;
    if (!target.insertItem(insertPosition_, DelayItem(ms))) return false;
    // Moves past the delay so that the key inserted next lands behind it; -1 keeps appending.
    if (insertPosition_ != -1) ++insertPosition_;
    return true;
}

bool MacroRecorder::insertKey(uint16_t word, const std::u16string& name, RecordTarget& target) {
    if (target.itemCount() >= static_cast<int>(kMaxEvents)) return false;
    const int kind = event::ActionOf(word) == event::Action::Release ? 1 : 0;
    if (!target.insertItem(insertPosition_, {word, kind, name})) return false;
    if (insertPosition_ == -1) {
        target.showInserted(target.itemCount() - 1, RecordTarget::Inserted::AtEnd);
    } else {
        // Reported before the position moves on, while it still points at the new item.
        target.showInserted(insertPosition_, RecordTarget::Inserted::Inside);
        ++insertPosition_;
    }
    return true;
}

bool MacroRecorder::KeyEvent(const RecordedKey& key, const RecordContext& context,
                             RecordTarget& target) {
    const keys::ScanLookup found = names_.KeyNameFromScan(key.virtualKey, key.scanCode, key.flags);
    const uint16_t code = found.code;
    bool release = (key.flags & kReleased) != 0;
    bool needsRelease = false;
    // The input-method keys send only a press; the macro gets the release it needs.
    if (code == kLang1 || code == kLang2) {
        // No release comes between two presses of these keys, so forgetting the last code keeps
        // the second from being dropped as a repeat.
        lastCode_ = 0;
        release = false;
        needsRelease = true;
    }
    const uint32_t flags = key.flags & kRepeatFlags;
    // Leaves before lastTime_ changes, so a held key is timed from its first press: down at 1000,
    // repeats, up at 1600 gives 600.
    if (code == 0 || (code == lastCode_ && flags == lastFlags_)) return false;
    lastCode_ = code;
    lastFlags_ = flags;

    if (!firstSeen_) {
        firstSeen_ = true;
        // Makes the first gap 0, so no delay precedes the first key.
        lastTime_ = key.time;
    }
    uint32_t gap = key.time - lastTime_;  // wraps like the clock; a step back is huge
    if (gap > kMaxGap) gap = kMaxGap;
    lastTime_ = key.time;

    // Consumer code 0x80E9 on release becomes 0x00E9 | 0x4000 | 0x1000 = 0x50E9.
    uint16_t word = code & 0x0FFF;
    if (release) word |= 0x4000;
    if (code & 0x8000) word |= 0x1000;

    if (context.catcherFocused) {
        if (!release) target.catchKey(found.name, word);
    } else if (recording_) {
        const bool delays = (context.delayOptions & kRecordDelays) != 0;
        // A fixed delay replaces a measured gap but does not create one; values below 1 become 1.
        // The cap below matters here: 20000 is stored as 16383.
        if (delays && (context.delayOptions & kFixedDelay) && gap != 0)
            gap = context.fixedDelay > 0 ? static_cast<uint32_t>(context.fixedDelay) : 1;
        if (delays && gap != 0)
            (void)insertDelay(
                static_cast<uint16_t>(gap > event::kMaxDelay ? event::kMaxDelay : gap), target);
        if (insertKey(word, found.name, target) && !release && needsRelease) {
            if (delays) (void)insertDelay(kLangReleaseDelay, target);
            (void)insertKey(event::ReleaseOf(word), found.name, target);
        }
        if (target.itemCount() >= static_cast<int>(kMaxEvents)) target.recordingFull();
    }
    // An inactive window still records, but lets the message pass.
    return context.windowActive && (context.catcherFocused || recording_);
}

}  // namespace macro
