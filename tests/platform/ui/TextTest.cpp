/*
 * Checks how Text components turn strings into pictures and place them on screen. Each test adds
 * labels to a shared canvas, steps the world so that they are drawn, and then inspects the picture
 * or the quad sent to the overlay. Changes to font, size or wrapping show only after another step,
 * so the tests step again before they look.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace compline {
namespace {
using namespace testing_ui;

// Counts pixels by their fourth byte, the alpha, from index 3 in steps of 4. The threshold of 128
// leaves out faint glyph edges.
int InkedPixels(const Texture& picture) {
    int inked = 0;
    for (std::size_t i = 3; i < picture.pixels().size(); i += 4)
        inked += picture.pixels()[i] > 128 ? 1 : 0;
    return inked;
}

class TextTest : public UiFixture {
protected:
    Text& AddLabel(const std::string& text, const ScreenRect& rect) {
        GameObject& object = AddBox(canvas_, "label", rect);
        Text& label = object.AddComponent<Text>();
        label.SetText(text);
        return label;
    }

    GameObject& canvas_ = AddCanvas();
};

TEST_F(TextTest, LatinAndCyrillicTextsRenderTheirGlyphs) {
    Text& latin = AddLabel("Compline", {0, 0, 800, 100});
    Text& cyrillic = AddLabel("Повечерие", {0, 200, 800, 100});
    Step();
    for (const Text* label : {&latin, &cyrillic}) {
        ASSERT_NE(label->picture(), nullptr) << label->text();
        EXPECT_GT(InkedPixels(*label->picture()), 150) << label->text();
        EXPECT_LT(label->picture()->height(), 60) << "one line at 32 pixels";
    }
    // The width is copied as a number because the next step draws a new picture. Going from 32 to
    // 64 should about double it, and the check asks for more than one and a half times.
    const int latinWidth = latin.picture()->width();
    latin.fontSize = 64.0f;
    Step();
    EXPECT_GT(latin.picture()->width(), latinWidth * 3 / 2) << "drawn again at the new size";
}

TEST_F(TextTest, ALongTextWrapsToItsRectangle) {
    Text& label = AddLabel("The bell rings at nine and every door of the school is locked", {0, 0, 300, 400});
    Step();
    ASSERT_NE(label.picture(), nullptr);
    EXPECT_LE(label.picture()->width(), 300);
    EXPECT_GT(label.picture()->height(), 120) << "several lines";
    // Without wrapping the sentence stays on one line and runs past the 300 pixels of its
    // rectangle.
    label.wrap = false;
    Step();
    EXPECT_GT(label.picture()->width(), 300);
}

TEST_F(TextTest, ALabelIsDrawnAlignedInItsRectangleAndTinted) {
    Text& label = AddLabel("Ok", {100, 100, 400, 200});
    label.alignment = TextAlignment::LowerRight;
    label.color = {1.0f, 0.5f, 0.0f, 0.5f};
    Step();
    ASSERT_EQ(ui_.drawnQuads().size(), 1u);
    const OverlayQuad& quad = ui_.drawnQuads()[0];
    // The rectangle ends at 100 + 400 = 500 across and 100 + 200 = 300 down, and lower right
    // alignment puts the quad's far corner exactly there.
    EXPECT_EQ(quad.x + quad.width, 500.0f);
    EXPECT_EQ(quad.y + quad.height, 300.0f);
    EXPECT_EQ(quad.color, (Color{1.0f, 0.5f, 0.0f, 0.5f}));
}

TEST_F(TextTest, AMissingFontFallsBackWithOneMessageNamingIt) {
    std::vector<std::string> lines;
    Log::SetSink([&](const Log::Level, const std::string_view line) { lines.emplace_back(line); });
    Text& first = AddLabel("Compline", {0, 0, 800, 100});
    Text& second = AddLabel("Повечерие", {0, 200, 800, 100});
    first.SetFont("fonts/Missing.ttf");
    second.SetFont("fonts/Missing.ttf");
    // A different size makes the second label a separate request for the same missing font.
    // Neither that nor the three frames may produce a second message.
    second.fontSize = 48.0f;
    Step(3);
    // The sink writes into a local vector, so it is removed before any assertion can leave the
    // test early.
    Log::SetSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Missing.ttf"), std::string::npos) << lines[0];
    ASSERT_NE(first.picture(), nullptr) << "drawn with the default font";
    ASSERT_NE(second.picture(), nullptr);
    EXPECT_GT(InkedPixels(*second.picture()), 150);

    const auto regular = first.picture();
    first.SetFont("DejaVuSans-Bold.ttf");
    Step();
    ASSERT_NE(first.picture(), regular) << "a font swapped at run time draws again";
    EXPECT_GT(InkedPixels(*first.picture()), InkedPixels(*regular)) << "bold is heavier";
}

}  // namespace
}  // namespace compline
