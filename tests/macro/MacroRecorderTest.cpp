// Recording keys into a macro: auto-repeat, gaps, fixed delays, the input-method keys, the
// insert position, the 125-event limit and the key catcher.
#include <gtest/gtest.h>

#include "keys/KeyNames.h"
#include "macro/EventListRules.h"
#include "macro/KeyRecord.h"
#include "macro/MacroEvent.h"
#include "macro/MacroRecorder.h"

namespace {

using macro::EventItem;
using macro::RecordContext;
using macro::RecordedKey;

// Set in an event's flags when the key goes up. The next three constants are scan codes, as the
// keyboard sends them; kPressA and kPressB are the event words recorded for them, and a release is
// the same word plus 0x4000.
constexpr uint32_t kUp = 0x80;
constexpr uint32_t kA = 0x1E;
constexpr uint32_t kB = 0x30;
constexpr uint32_t kHangul = 0xF2;  // extended: the LANG1 key
constexpr uint16_t kPressA = 0x04;
constexpr uint16_t kPressB = 0x05;

// The event list: a plain vector that tells what the recorder did with it.
struct List final : macro::RecordTarget {
    std::vector<EventItem> items;
    // One entry for each call, in order, so a test can check which items the recorder asked to
    // show and how often.
    std::vector<std::pair<int, Inserted>> shown;
    std::u16string caught;
    uint16_t caughtWord = 0;
    int full = 0;
    [[nodiscard]] int itemCount() const override { return static_cast<int>(items.size()); }
    // An index outside the list, such as -1, means append. It never refuses an item, so when
    // recording stops at the limit, the recorder itself has stopped it.
    bool insertItem(int index, const EventItem& item) override {
        if (index < 0 || index > itemCount())
            items.push_back(item);
        else
            items.insert(items.begin() + index, item);
        return true;
    }
    void showInserted(int index, Inserted where) override { shown.emplace_back(index, where); }
    void catchKey(const std::u16string& name, uint16_t word) override {
        caught = name;
        caughtWord = word;
    }
    void recordingFull() override { ++full; }
    [[nodiscard]] std::vector<uint16_t> words() const {
        std::vector<uint16_t> out;
        for (const EventItem& item : items) out.push_back(item.word);
        return out;
    }
};

// Recording is on from the start of each test. The names are declared before the recorder because
// it is built from them.
struct Recorder : ::testing::Test {
    Recorder() { recorder.startRecording(); }
    // The context and the list are passed with every key, so a test can change the context between
    // two keys and the next one follows it. The first field is always 0: keys are told apart by
    // scan code and flags.
    bool Key(uint32_t scan, uint32_t flags, uint32_t time) {
        return recorder.KeyEvent({0, scan, flags, time}, context, list);
    }
    keys::KeyNames names;
    macro::MacroRecorder recorder{names};
    RecordContext context{.windowActive = true, .delayOptions = macro::kRecordDelays};
    List list;
};

uint16_t Delay(uint16_t ms) {
    return macro::event::Delay(ms);
}

// The measured gaps are 1120 - 1000 = 120, then 90000 - 1120 = 88880, which is cut to 5000, then
// 30. A delay goes in front of each key event except the first, and a fixed delay takes the place
// of the measured one whatever the real gap was.
TEST_F(Recorder, MeasuredGapsFixedDelaysAndNoDelays) {
    const struct {
        const char* what;
        uint8_t options;
        int32_t fixed;
        std::vector<uint16_t> words;
    } cases[] = {
        {"measured",
         macro::kRecordDelays,
         0,
         {kPressA, Delay(120), 0x4004, Delay(5000), kPressB, Delay(30), 0x4005}},
        {"fixed 50",
         macro::kRecordDelays | macro::kFixedDelay,
         50,
         {kPressA, Delay(50), 0x4004, Delay(50), kPressB, Delay(50), 0x4005}},
        {"fixed 0 counts as 1",
         macro::kRecordDelays | macro::kFixedDelay,
         0,
         {kPressA, Delay(1), 0x4004, Delay(1), kPressB, Delay(1), 0x4005}},
        {"no delays", 0, 0, {kPressA, 0x4004, kPressB, 0x4005}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        list = {};
        // Makes the recorder forget the B of the previous case at 90030, so that A at 1000 opens
        // the new list without a delay in front of it.
        recorder.ResetLastKey();
        context.delayOptions = c.options;
        context.fixedDelay = c.fixed;
        // A, a long wait (capped at 5 s), B.
        EXPECT_TRUE(Key(kA, 0, 1000));
        EXPECT_TRUE(Key(kA, kUp, 1120));
        EXPECT_TRUE(Key(kB, 0, 90000));
        EXPECT_TRUE(Key(kB, kUp, 90030));
        EXPECT_EQ(list.words(), c.words);
    }
    EXPECT_EQ(list.items.front().text, u"A");
}

// The presses come at 0, 33 and so on up to 990, and only the first is kept. The delay before the
// release is counted from that first press, so it is 1000 and not the 10 ms since the last repeat.
// The unnamed key leaves nothing behind, not even a delay.
TEST_F(Recorder, HeldKeyGivesOnePressAndUnnamedKeysAreDropped) {
    for (uint32_t t = 0; t < 1000; t += 33) Key(kA, 0, t);
    Key(kA, kUp, 1000);
    Key(0x7F, 0, 1100);  // a scan code without a key
    EXPECT_EQ(list.words(), (std::vector<uint16_t>{kPressA, Delay(1000), 0x4004}));
}

// The release is stamped 1000 ms before its press. The gap must come out as the 5000 ms cap, not
// as 0 or as a wrapped number.
TEST_F(Recorder, ClockThatStepsBackCountsAsTheLongestGap) {
    Key(kA, 0, 5000);
    Key(kA, kUp, 4000);
    EXPECT_EQ(list.words(), (std::vector<uint16_t>{kPressA, Delay(5000), 0x4004}));
}

// This key sends a press but no release, so the recorder adds one, with a 10 ms delay between the
// two. The middle Delay(10) is the measured gap between the strokes, 10 - 0; the other two are the
// added ones. With delays off only press and release remain.
TEST_F(Recorder, InputMethodKeyGetsItsRelease) {
    Key(kHangul, 1, 0);
    Key(kHangul, 1, 10);  // sent again: not a repeat, each one is a whole key stroke
    EXPECT_EQ(list.words(),
              (std::vector<uint16_t>{0x90, Delay(10), 0x4090, Delay(10), 0x90, Delay(10), 0x4090}));
    list = {};
    context.delayOptions = 0;
    Key(kHangul, 1, 20);
    EXPECT_EQ(list.words(), (std::vector<uint16_t>{0x90, 0x4090}));
}

TEST_F(Recorder, InsertsAtThePositionAndMovesIt) {
    list.items = {macro::DelayItem(7), macro::DelayItem(8)};
    // Each inserted item moves the position on by one: A goes to 1, the delay to 2 and the release
    // to 3, which leaves the position at 4, just before the old second item. Only the key events
    // are shown, at 1 and 3, not the delay.
    recorder.recordAt(1);
    Key(kA, 0, 0);
    Key(kA, kUp, 40);
    EXPECT_EQ(list.words(),
              (std::vector<uint16_t>{Delay(7), kPressA, Delay(40), 0x4004, Delay(8)}));
    EXPECT_EQ(recorder.insertPosition(), 4);
    using Inserted = macro::RecordTarget::Inserted;
    EXPECT_EQ(list.shown, (std::vector<std::pair<int, Inserted>>{{1, Inserted::Inside},
                                                                 {3, Inserted::Inside}}));
    // Back to appending: the key is shown at the end of the list.
    list.shown.clear();
    // The list holds five items here. The 10 ms gap since A's release goes to index 5 and B to
    // index 6, which is the one index shown.
    recorder.recordAt(-1);
    Key(kB, 0, 50);
    EXPECT_EQ(list.words().back(), kPressB);
    EXPECT_EQ(list.shown, (std::vector<std::pair<int, Inserted>>{{6, Inserted::AtEnd}}));
}

TEST_F(Recorder, StopsAtTheLimit) {
    // 123 items leave room for two more. The press takes one and the delay before the release
    // takes the other, so the macro ends in a delay and the list is told once that it is full.
    list.items.assign(macro::kMaxEvents - 2, macro::DelayItem(5));
    Key(kA, 0, 0);
    EXPECT_EQ(list.full, 0);
    Key(kA, kUp, 10);  // the delay fills the list; the release is refused
    EXPECT_EQ(list.itemCount(), static_cast<int>(macro::kMaxEvents));
    EXPECT_EQ(list.items.back().word, Delay(10));
    EXPECT_EQ(list.full, 1);
}

// The catcher comes before recording: recording is on, yet the list stays empty. The release is
// consumed as well, so KeyEvent gives true for both.
TEST_F(Recorder, KeyCatcherTakesPressesOnlyAndRecordsNothing) {
    context.catcherFocused = true;
    EXPECT_TRUE(Key(kB, 0, 0));
    EXPECT_TRUE(Key(kB, kUp, 10));
    EXPECT_EQ(list.caught, u"B");
    EXPECT_EQ(list.caughtWord, kPressB);
    EXPECT_TRUE(list.items.empty());
}

// KeyEvent's result says whether the key is consumed, not whether it was recorded. In a window
// that is not active the key is recorded but passed on; once recording has stopped it is neither
// recorded nor consumed.
TEST_F(Recorder, ConsumesOnlyWhileActiveAndBusy) {
    context.windowActive = false;
    EXPECT_FALSE(Key(kA, 0, 0));  // recorded all the same
    EXPECT_EQ(list.itemCount(), 1);
    context.windowActive = true;
    recorder.stopRecording();
    EXPECT_FALSE(Key(kB, 0, 10));
    EXPECT_EQ(list.itemCount(), 1);
}

}  // namespace
