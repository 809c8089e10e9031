/*
 * Checks how a fade, nested group alpha and a disabled picture shape the list of quads the
 * interface draws. One test builds a panel with children, steps the world part way through a fade
 * and again past its end, and reads the quads each time. Expected alphas are worked out from the
 * group's alpha at that moment, so the test does not depend on the fade's exact curve.
 */
#include <gtest/gtest.h>

#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace compline {
namespace {
using namespace testing_ui;

class UiDrawingTest : public UiFixture {};

TEST_F(UiDrawingTest, PicturesAreDrawnInOrderWithTheirGroupsAlpha) {
    GameObject& canvas = AddCanvas();
    GameObject& panel = AddBox(canvas, "panel", {100, 100, 800, 600});
    CanvasGroup& outer = panel.AddComponent<CanvasGroup>();
    UiImage& back = panel.AddComponent<UiImage>();
    back.color = {0.2f, 0.2f, 0.2f, 0.8f};
    GameObject& inner = AddBox(panel, "inner", {50, 50, 100, 100});
    inner.AddComponent<CanvasGroup>().groupAlpha = 0.5f;
    UiImage& dot = inner.AddComponent<UiImage>();
    dot.shape = ImageShape::Circle;
    UiImage& hidden = AddBox(panel, "hidden", {0, 0, 10, 10}).AddComponent<UiImage>();
    hidden.SetEnabled(false);

    TweenManager::Of(world_);
    Tweens::Fade(outer, 0.0f, 1.0f);
    // Thirty frames are half of the one-second fade; the forty further down bring the total to
    // about 1.17 s, past its end.
    Step(30);
    ASSERT_EQ(ui_.drawnQuads().size(), 2u) << "a disabled picture is not drawn";
    const OverlayQuad& first = ui_.drawnQuads()[0];
    const OverlayQuad& second = ui_.drawnQuads()[1];
    ASSERT_GT(outer.alpha(), 0.05f) << "fading";
    ASSERT_LT(outer.alpha(), 0.95f);
    EXPECT_NEAR(first.color.a, 0.8f * outer.alpha(), 1e-4f);
    EXPECT_NEAR(second.color.a, 0.5f * outer.alpha(), 1e-4f) << "nested groups multiply";
    EXPECT_EQ(first.texture, nullptr) << "a plain rectangle";
    ASSERT_NE(second.texture, nullptr) << "the circle";
    EXPECT_EQ(second.x, 150.0f) << "children inside their parent, over it";
    EXPECT_EQ(second.width, 100.0f);

    Step(40);
    EXPECT_TRUE(ui_.drawnQuads().empty()) << "nothing drawn at alpha 0";
    EXPECT_NE(ui_.Raycast({500, 400}), nullptr) << "but still a touch target";
}

}  // namespace
}  // namespace compline
