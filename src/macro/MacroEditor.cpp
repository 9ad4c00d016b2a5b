/*
 * Translates between a key's byte record and the plain values of the macro window, in both
 * directions. Loading reads the function words of the store's working record into the controls;
 * Commit writes them back into that record and, for a macro, hands it on to a store slot. Both
 * pick their branch by the type already in the record, so the type has to be set before either
 * runs. Commit does not copy a macro's name, delay options or repeat mode from the controls, so
 * the record must already hold them. DescribeKeyFunction reuses the loading half to make a short
 * text.
 */
#include "macro/MacroEditor.h"

#include <algorithm>
#include <string>

#include "keys/KeyNames.h"
#include "macro/MacroEvent.h"
#include "macro/MacroStore.h"

namespace macro {

namespace ev = event;

namespace {

// Widens each char to one UTF-16 unit, which is right for ASCII such as the digits from Number.
std::u16string Ascii(const std::string& text) {
    return {text.begin(), text.end()};
}

std::u16string Number(int value) {
    return Ascii(std::to_string(value));
}

// Clamps instead of wrapping: 300 becomes 255, where a bare cast would give 44.
uint8_t Byte(int value) {
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

// Indexed by the bit number from SingleButton, so the order has to follow the button bits: mask
// 0x004 gives 2, Middle.
const char16_t* const kButtonNames[] = {u"Left", u"Right", u"Middle", u"Backward", u"Forward"};
const char16_t* const kModifierNames[] = {u"Ctrl", u"Shift", u"Alt", u"Win"};
// Shares its order with kModifierNames and the modifier flags of the record and the controls,
// because one index runs through them all.
constexpr uint16_t kModifierWords[] = {0x0100, 0x0200, 0x0400, 0x0800};

// Index of a single known mouse button in a mask, -1 for anything else.
int SingleButton(uint16_t mask) {
    // The whole mask has to equal one bit, so 0 and combined buttons such as 0x003 give -1.
    for (int i = 0; i < 5; ++i)
        if (mask == (1u << i)) return i;
    return -1;
}

}  // namespace

int NumberOr(const std::u16string& text, int fallback) {
    // At most nine digits, so the largest value, 999999999, still fits an int and the loop cannot
    // overflow.
    if (text.empty() || text.size() > 9) return fallback;
    int value = 0;
    for (char16_t c : text) {
        // Signs and spaces count as no number either, so a parsed result is never negative and
        // callers need just an upper limit.
        if (c < u'0' || c > u'9') return fallback;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The store and the names are kept by reference and have to outlive the editor.
MacroEditor::MacroEditor(MacroStore& store, const keys::KeyNames& names, TextLookup texts)
    : store_(store), names_(names), texts_(std::move(texts)) {}

KeyRecord& MacroEditor::working() {
    return store_.working();
}

std::u16string KeyNameOfWord(uint16_t word, const keys::KeyNames& names) {
    // The action bits are not looked at: a 50 ms delay, 0xC032, would pass for keyboard code 0x32.
    // Callers rule out delays first.
    const uint16_t code = ev::KeyCodeOf(word);
    return code == 0 ? std::u16string{} : names.KeyNameFromCode(code).name;
}

namespace {

void LoadKeyCatcher(uint16_t word, const keys::KeyNames& names, EditorControls& c) {
    const bool key =
        (ev::ActionOf(word) == ev::Action::Press || ev::ActionOf(word) == ev::Action::Release) &&
        (ev::SourceOf(word) == ev::Source::Keyboard || ev::SourceOf(word) == ev::Source::Consumer);
    const std::u16string name = key ? KeyNameOfWord(word, names) : std::u16string{};
    // Name and word are set together, so a key without a name counts as no key and Commit sees 0.
    c.keyName = name;
    c.keyWord = name.empty() ? 0 : word;
}

}  // namespace

bool LoadFunctionControls(const KeyRecord& record, const keys::KeyNames& names, EditorControls& c) {
    const ConstFunctionView function = record.function();
    // The low four bits hold the type; the mask drops the repeat-until-pressed flag, so 0x88 still
    // selects kMacro.
    switch (function.bytes()[0] & 0x0F) {
        case kMouseRepeat: {
            int button = 0;
            int speed = 0;
            int count = 0;
            if (function.eventCount() != 0) {
                const uint16_t first = function.event(0);
                // Tests the button bits of the press word: 0x2002 gives 1 (right), 0x2004 gives 2
                // (middle), anything else left.
                button = first & 0x02 ? 1 : first & 0x04 ? 2 : 0;
                speed = function.event(1) & 0xFF;
                count = function.parameter();
            }
            c.button = button;
            c.buttonCaption = text::LeftClick + button;
            c.speed = Number(speed);
            c.repeat = Number(count);
            return true;
        }
        case kKeyCombination:
            // Words 0-3 are the modifier slots and word 4 is the key. Without events the word 0
            // empties the key catcher.
            LoadKeyCatcher(function.eventCount() != 0 ? function.event(4) : 0, names, c);
            c.none = record.noModifier();
            c.modifiersEnabled = !c.none;
            // The ticks come from the record's editor settings, not from the modifier words of the
            // function.
            for (int i = 0; i < 4; ++i) c.modifiers[i] = !c.none && record.modifier(i);
            return true;
        case kKeyRepeat:
            LoadKeyCatcher(function.event(0), names, c);
            c.speed = Number(function.event(1) & 0xFF);
            c.repeat = Number(function.parameter());
            return true;
        default:
            return false;
    }
}

void MacroEditor::LoadControls() {
    KeyRecord& record = working();
    const ConstFunctionView function = record.function();
    EditorControls& c = controls_;
    // The three simple kinds are finished here; a macro goes on below, and any other type leaves
    // the controls as they were.
    if (LoadFunctionControls(record, names_, c)) return;
    switch (function.bytes()[0] & 0x0F) {
        case kMacro: {
            c.events.clear();
            for (size_t i = 0; i < function.eventCount(); ++i) {
                const uint16_t word = function.event(i);
                const auto action = ev::ActionOf(word);
                if (action == ev::Action::Delay) {
                    c.events.push_back({word, 2, Number(ev::DelayOf(word)) + u" ms"});
                    // A macro that contains delays switches the option on in the record itself.
                    // This has to happen before the options are read below, or the buttons would
                    // show the old state.
                    record.setDelayOptions(record.delayOptions() | kRecordDelays);
                    continue;
                }
                if (action == ev::Action::Unused) continue;
                const bool release = action == ev::Action::Release;
                switch (ev::SourceOf(word)) {
                    case ev::Source::Keyboard:
                    case ev::Source::Consumer:
                        // Keys without a name get no line in the list, and Commit rebuilds the
                        // macro from the list alone.
                        if (const std::u16string name = KeyNameOfWord(word, names_); !name.empty())
                            c.events.push_back({word, release ? 1 : 0, name});
                        break;
                    case ev::Source::Mouse:
                        if (const int b = SingleButton(word & 0x0FFF); b >= 0)
                            c.events.push_back({word, release ? 4 : 3, kButtonNames[b]});
                        break;
                    case ev::Source::Device:
                        break;  // never part of a macro
                }
            }
            c.delayEditIndex = -1;
            c.repeat = Number(record.repeatCount() != 0 ? record.repeatCount() : 1);
            c.fixedDelay = Number(record.fixedDelay());
            c.macroName = record.name();
            const uint8_t options = record.delayOptions();
            // Options 0x03 (record, fixed) set delayOnOff and delayFixed but neither delayOn nor
            // delayOff; 0x01 sets delayOnOff and delayOn.
            c.delayOnOff = options & kRecordDelays;
            c.delayOn = (options & kRecordDelays) && !(options & kFixedDelay);
            c.delayOff = !(options & (kRecordDelays | kFixedDelay));
            c.delayFixed = options & kFixedDelay;
            c.recordAfter = options & kRecordAfter;
            c.recordBefore = !c.recordAfter;
            c.repeatMode = {record.repeatTimes(), record.repeatUntilPressed(),
                            record.repeatUntilReleased()};
            break;
        }
        default:
            break;
    }
}

bool MacroEditor::Commit() {
    KeyRecord& record = working();
    FunctionView function = record.function();
    const EditorControls& c = controls_;
    const auto speedAndCount = [&](int& speed, int& count) {
        // Speed is capped at 255 because loading reads back just the low byte of the delay word.
        speed = std::min(NumberOr(c.speed, 0), 255);
        count = std::min(NumberOr(c.repeat, 0), 255);
    };
    switch (function.bytes()[0] & 0x0F) {
        case kMouseRepeat: {
            const uint16_t mask = c.button == 1 ? 2 : c.button == 2 ? 4 : 1;
            int speed = 0;
            int count = 0;
            speedAndCount(speed, count);
            // Press, delay, release, delay: the right button at speed 50 becomes 0x2002, 0xC032,
            // 0x6002, 0xC032.
            const uint16_t delay = ev::Delay(static_cast<uint16_t>(speed));
            function.setEvent(0, ev::MousePress(static_cast<uint8_t>(mask)));
            function.setEvent(1, delay);
            function.setEvent(2, ev::ReleaseOf(ev::MousePress(static_cast<uint8_t>(mask))));
            function.setEvent(3, delay);
            function.setEventCount(4);
            function.setParameter(Byte(count));
            return true;
        }
        case kKeyCombination: {
            std::array<uint16_t, 4> words{};
            bool anyModifier = false;
            for (int i = 0; i < 4; ++i) {
                const bool down = !c.none && c.modifiers[i];
                // With None chosen the stored modifier flags keep their values; the function words
                // still become 0.
                if (!c.none) record.setModifier(i, down);
                words[i] = down ? kModifierWords[i] : 0;
                anyModifier |= down;
            }
            record.setNoModifier(c.none);
            // The function bytes are untouched on this exit, but the modifier settings above have
            // already changed.
            if (c.keyWord == 0 && !anyModifier) return false;
            // An unused modifier leaves a 0 in its slot, so the key stays at word 4 where loading
            // expects it: Ctrl+Alt with key 0x4C is 0x0100, 0, 0x0400, 0, 0x004C.
            for (size_t i = 0; i < 4; ++i) function.setEvent(i, words[i]);
            function.setEvent(4, c.keyWord);
            function.setEventCount(5);
            function.setParameter(0);
            return true;
        }
        case kKeyRepeat: {
            if (c.keyWord == 0) return false;
            int speed = 0;
            int count = 0;
            speedAndCount(speed, count);
            const uint16_t delay = ev::Delay(static_cast<uint16_t>(speed));
            function.setEvent(0, c.keyWord);
            function.setEvent(1, delay);
            function.setEvent(2, ev::ReleaseOf(c.keyWord));
            function.setEvent(3, delay);
            function.setEventCount(4);
            function.setParameter(Byte(count));
            return true;
        }
        case kMacro: {
            // Checked before the first write, so a refused macro leaves the record unchanged.
            if (c.events.size() > kMaxEvents || store_.selected() < 0) return false;
            for (size_t i = 0; i < c.events.size(); ++i) function.setEvent(i, c.events[i].word);
            function.setEventCount(c.events.size());
            // Cleared first, so a flag from an earlier commit does not survive a change of repeat
            // mode.
            function.setRepeatUntilPressed(false);
            // 0 is a count of its own (repeat while held); only a text that is no number
            // falls back to 1.
            record.setRepeatCount(Byte(std::clamp(NumberOr(c.repeat, 1), 0, 255)));
            if (record.repeatTimes())
                function.setParameter(record.repeatCount());
            else if (record.repeatUntilPressed())
                function.setRepeatUntilPressed(true);
            else if (record.repeatUntilReleased())
                function.setParameter(0);
            return store_.StoreWorkingRecord(store_.selected());
        }
        default:
            return true;  // nothing the window edits: the record stays as it is
    }
}

bool MacroEditor::CommitForOk() {
    // Runs before the naming and saving, so a macro just stored in its slot is part of what is
    // saved.
    const bool committed = Commit();
    if (use_ == EditorUse::Manager) {
        (void)store_.NameEmptyMacros(MacroScope::All);
        (void)store_.SaveMacroStore();
    }
    return committed;
}

void MacroEditor::SelectMacro(int index) {
    store_.select(index);
    KeyRecord& record = working();
    // Asks the store again instead of testing `index`, since the store's own selection decides.
    if (store_.selected() < 0) {
        record = DefaultKeyRecord();
    } else {
        const KeyRecord& slot = store_.record(store_.selected());
        // Copies bytes 0-31 (name) and 46-299 (function); the gap between, bytes 32-45, holds the
        // editor settings that stay.
        std::copy_n(slot.bytes.begin(), 32, record.bytes.begin());
        std::copy(slot.bytes.begin() + kFunctionOffset, slot.bytes.end(),
                  record.bytes.begin() + kFunctionOffset);
    }
    LoadControls();
}

std::u16string DescribeKeyFunction(EditorUse use, KeyRecord& record, const keys::KeyNames& names,
                                   const TextLookup& texts) {
    if (use == EditorUse::Manager || use == EditorUse::Select) {
        // Zeroes the last of the 16 name units, so at most 15 characters are read; this write is
        // why the record is not const.
        record.terminateName();
        return record.name();
    }
    EditorControls c;
    // Works on temporary controls, so describing a key does not disturb an open window. For other
    // function types they keep their defaults.
    LoadFunctionControls(record, names, c);
    std::u16string text;
    const auto join = [&text](const std::u16string& part) {
        // Skipping empty parts avoids a stray "+" when a combination has modifiers but no named
        // key.
        if (part.empty()) return;
        if (!text.empty()) text += u"+";
        text += part;
    };
    switch (use) {
        case EditorUse::MouseRepeat:
            if (texts) text = texts(c.buttonCaption);
            break;
        case EditorUse::KeyRepeat:
            text = c.keyName;
            break;
        case EditorUse::Combination:
            if (!record.noModifier())
                for (int i = 0; i < 4; ++i)
                    if (record.modifier(i)) join(kModifierNames[i]);
            join(c.keyName);
            break;
        case EditorUse::Manager:
        case EditorUse::Select:
            break;
    }
    return text;
}

}  // namespace macro
