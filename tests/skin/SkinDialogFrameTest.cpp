// The frame every skinned modal window shares: its face and the skins laid over it, placing,
// the modal run with the dialog depth and the answer.
#include <QTimer>

#include "SkinTestFixture.h"
#include "skin/SkinContext.h"
#include "skin/SkinDialogFrame.h"
#include "skin/SkinDriver.h"
#include "skin/SkinView.h"

namespace skintest {
namespace {

class SkinDialogFrameTest : public SkinTest {
protected:
    // Stands in for the desktop: each window counts as foreground and the screen measures 1000 x
    // 800, which the centring numbers below rely on. The skin written here has two buttons, Ok and
    // Cancel, and the tests load it both as the face and as a panel.
    SkinDialogFrameTest() {
        probe_.foreground = [](const QWidget*) { return true; };
        probe_.screen = [] { return QSize(1000, 800); };
        WriteStates();
        WriteText("s.ini",
                  "[SCREEN]\nNormal=n.bmp\nOver=o.bmp\nDown=d.bmp\nDisable=x.bmp\nHide=h.bmp\n"
                  "[BUTTONPOS]\n1=Ok,10,10,40,20\n2=Cancel,60,10,40,20\n");
    }
    // The handler logs the element's name before it ends the dialog, with 1 for Ok and 2 for any
    // other element. It captures the fixture, so it must not outlive the test.
    skin::SkinDialogClick Answering() {
        return [this](skin::TSkin&, const skin::TSkinButton& element) {
            clicks_.push_back(element.Name);
            frame.done(element.Name == "Ok" ? 1 : 2);
        };
    }

    // Null until a test sets it, and a null rectangle makes centre() fall back to the screen.
    // Declared before the frame, whose callback reads it, so it is destroyed after the frame.
    QRect owner;
    skin::SkinDialogFrame frame{{.skins = context_,
                                 .skinFolder = Folder(),
                                 .ownerRect = [this] { return owner; },
                                 .objectName = "FormTest"}};
};

TEST_F(SkinDialogFrameTest, CentresTheFaceOverTheOwnerElseTheScreen) {
    EXPECT_EQ(frame.objectName(), "FormTest");
    EXPECT_FALSE(frame.centre());  // no face yet
    ASSERT_NE(frame.loadFace("s.ini", Answering()), nullptr);
    owner = QRect(100, 100, 400, 300);
    ASSERT_TRUE(frame.centre());
    // The face is 200 x 100: 100 + (400 - 200) / 2 = 200 across and 100 + (300 - 100) / 2 = 200
    // down.
    EXPECT_EQ(frame.geometry(), QRect(200, 200, 200, 100));
    owner = QRect();
    ASSERT_TRUE(frame.centre());
    // On the screen: (1000 - 200) / 2 = 400 and (800 - 100) / 2 = 350.
    EXPECT_EQ(frame.geometry(), QRect(400, 350, 200, 100));
}

TEST_F(SkinDialogFrameTest, ModalRunHoldsTheDepthAndGivesTheAnswer) {
    for (const auto& [button, expected] : {std::pair{"Ok", 1}, std::pair{"Cancel", 2}}) {
        SCOPED_TRACE(button);
        std::vector<int> finished;
        // Queued before runModal, which blocks until an answer comes; the click fires once events
        // are processed, when the face is already loaded.
        QTimer::singleShot(0, &frame, [&, name = button] {
            EXPECT_TRUE(context_.IsSkinDialogOpen());
            EXPECT_TRUE(SkinDriver(*frame.face()).Click(name));
        });
        const int answer = frame.runModal(
            [&] {
                if (frame.loadFace("s.ini", Answering()) == nullptr) return false;
                frame.openWithoutLoop();
                return true;
            },
            [&](int result) {
                // The depth is still held while the result is handed over, and is given back by
                // the time runModal returns.
                EXPECT_TRUE(context_.IsSkinDialogOpen());
                finished.push_back(result);
                (void)frame.closeWithAnswer();
            });
        EXPECT_EQ(answer, expected);
        EXPECT_EQ(finished, std::vector<int>{expected});
        EXPECT_FALSE(context_.IsSkinDialogOpen());
        EXPECT_EQ(frame.face(), nullptr);
    }
    EXPECT_EQ(clicks_, (std::vector<std::string>{"Ok", "Cancel"}));
}

TEST_F(SkinDialogFrameTest, AMissingSkinAnswersTwoAtOnce) {
    std::vector<int> finished;
    const int answer =
        frame.runModal([&] { return frame.loadFace("missing.ini", Answering()) != nullptr; },
                       [&](int result) { finished.push_back(result); });
    // No click is queued here, so the run has to end without waiting for one; the finish callback
    // still gets the 2, once.
    EXPECT_EQ(answer, 2);
    EXPECT_EQ(finished, std::vector<int>{2});
    EXPECT_FALSE(frame.isVisible());
    EXPECT_FALSE(context_.IsSkinDialogOpen());
}

TEST_F(SkinDialogFrameTest, AddedSkinsLieOverTheFaceAndGoWithIt) {
    ASSERT_NE(frame.loadFace("s.ini", Answering()), nullptr);
    skin::TSkin* panel = frame.addSkin("s.ini", Answering(), QPoint(30, 40));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(frame.addSkin("missing.ini", Answering(), QPoint()), nullptr);
    frame.openWithoutLoop();
    // The panel's click goes through its own handler but answers for the whole frame, hence the 1
    // from closeWithAnswer below.
    EXPECT_TRUE(SkinDriver(*panel).Click("Ok"));
    EXPECT_EQ(clicks_, std::vector<std::string>{"Ok"});
    EXPECT_EQ(frame.findChildren<skin::SkinView*>().size(), 2);
    EXPECT_EQ(frame.closeWithAnswer(), 1);
    EXPECT_EQ(frame.face(), nullptr);
    EXPECT_EQ(frame.findChildren<skin::SkinView*>().size(), 1);  // the frame's own
    EXPECT_FALSE(frame.isVisible());
    // A new face releases whatever was laid before.
    ASSERT_NE(frame.loadFace("s.ini", Answering()), nullptr);
    frame.openWithoutLoop();
    // The 1 from the earlier click does not carry over: a reopened frame that nobody answered
    // gives 2, the same as Cancel.
    EXPECT_EQ(frame.answer(), 2);
    EXPECT_EQ(frame.closeWithAnswer(), 2);
}

}  // namespace
}  // namespace skintest
