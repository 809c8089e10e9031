#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "game/GameRuntime.h"
#include "platform/core/World.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/render/Viewpoint.h"
#include "platform/ui/Canvas.h"

namespace compline {
namespace {

// How the light of a picture is spread: the share of its pixels at each luminance, 0 to 255.
struct LuminanceHistogram {
    std::array<double, 256> share{};

    explicit LuminanceHistogram(const Image& image) {
        const int count = image.width * image.height;
        for (int i = 0; i < count; ++i) {
            const std::uint8_t* p = &image.rgba[static_cast<std::size_t>(i) * 4];
            const auto y = static_cast<std::size_t>(0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]);
            share[std::min<std::size_t>(y, share.size() - 1)] += 1.0 / count;
        }
    }
    double ShareBelow(const int luminance) const {
        double sum = 0.0;
        for (int i = 0; i < luminance; ++i)
            sum += share[static_cast<std::size_t>(i)];
        return sum;
    }
    // The luminance below which `fraction` of the pixels lie.
    int Percentile(const double fraction) const {
        double sum = 0.0;
        for (std::size_t i = 0; i < share.size(); ++i) {
            sum += share[i];
            if (sum >= fraction) return static_cast<int>(i);
        }
        return static_cast<int>(share.size()) - 1;
    }
};

// The school as the program starts it, drawn into a small offscreen picture, with the viewpoint
// camera of `--viewpoint` pictures and no head-up display.
class SchoolPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("compline_school_pictures_" + std::to_string(::getpid()));
        GameRuntimeSettings settings;
        settings.seed = 7;
        settings.dataDirectory = dataDir_;
        settings.renderMode = RenderMode::Offscreen;
        settings.width = 320;
        settings.height = 180;
        runtime_ = std::make_unique<GameRuntime>(std::move(settings));
        std::string error;
        ready_ = runtime_->Initialize(error) == GameRuntime::Startup::Ready &&
                 runtime_->LoadFirstScene("school", error);
        error_ = error;
    }
    static void TearDownTestSuite() {
        runtime_.reset();
        std::filesystem::remove_all(dataDir_);
    }
    void SetUp() override {
        ASSERT_TRUE(ready_) << error_;
        if (Renderer::Of(world())->mode() != RenderMode::Offscreen)
            GTEST_SKIP() << "no offscreen rendering here";
    }

    static World& world() { return runtime_->world(); }

    static Image PictureFrom(const std::string& name, const int quality) {
        std::string error;
        EXPECT_NE(Viewpoint::ShowFrom(world(), name, error), nullptr) << error;
        for (Canvas* canvas : world().FindObjectsOfType<Canvas>(true))
            canvas->SetEnabled(false);
        world().application().SetQualityLevel(quality);
        world().Step(1.0 / 60.0);
        Image picture;
        Renderer::Of(world())->CaptureNextFrame([&picture](const Image& image) { picture = image; });
        world().Step(1.0 / 60.0);
        return picture;
    }

    static inline std::filesystem::path dataDir_;
    static inline std::unique_ptr<GameRuntime> runtime_;
    static inline bool ready_ = false;
    static inline std::string error_;
};

// A dark school, but never a black or a washed-out picture: at every quality level some of each
// place is lit, little of it glares, and its lights and shadows lie well apart.
TEST_F(SchoolPictures, EveryQualityLevelShowsAPlaceNeitherBlackNorWashedOut) {
    const char* const places[] = {"start_room", "floor1_pass2", "gym", "ritual_room", "baths"};
    for (int quality = 0; quality < Application::kQualityLevelCount; ++quality) {
        for (const char* place : places) {
            SCOPED_TRACE(std::string(place) + " at quality " + std::to_string(quality));
            const Image picture = PictureFrom(place, quality);
            ASSERT_EQ(picture.width, 320);
            const LuminanceHistogram histogram(picture);
            EXPECT_LT(histogram.ShareBelow(8), 0.5) << "most of it black";
            EXPECT_GE(histogram.Percentile(0.9), 20) << "nothing lit";
            EXPECT_LT(1.0 - histogram.ShareBelow(200), 0.05) << "glaring";
            EXPECT_LE(histogram.Percentile(0.5), 120) << "washed out";
            EXPECT_GE(histogram.Percentile(0.9) - histogram.Percentile(0.1), 12)
                << "flat, without light and shade";
        }
    }
}

}  // namespace
}  // namespace compline
