/*
 * Parses scene-file JSON into a RenderEnvironment and checks both outcomes. A valid section must
 * fill the fields and give matching fog factors, while each bad section must be refused with an
 * error that names the cause.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/render/RenderEnvironment.h"

namespace compline {
namespace {

TEST(RenderSettings, ReadsTheSceneSectionAsSceneFilesWriteValues) {
    RenderEnvironment environment;
    std::string error;
    const auto section = nlohmann::json::parse(R"({"ambientLight": [0.1, 0.1, 0.2], "fog": true,
        "fogMode": "Linear", "fogColor": "#102030", "fogStart": 3, "fogEnd": 13})");
    ASSERT_TRUE(environment.ReadJson(section, error)) << error;
    EXPECT_EQ(environment.ambientLight, (Color{0.1f, 0.1f, 0.2f, 1.0f}));
    // Blue is the last byte of "#102030": 0x30 is 48, and 48 / 255 is about 0.188.
    EXPECT_NEAR(environment.fogColor.b, 0x30 / 255.0f, 1e-6f);
    EXPECT_EQ(environment.fogMode, FogMode::Linear);
    EXPECT_FLOAT_EQ(environment.FogFactor(3.0f), 1.0f);
    // Linear fog from 3 to 13 leaves (13 - 8) / 10 = 0.5 at distance 8. The factor is clamped, so
    // 20 gives 0 and not -0.7.
    EXPECT_FLOAT_EQ(environment.FogFactor(8.0f), 0.5f);
    EXPECT_FLOAT_EQ(environment.FogFactor(20.0f), 0.0f);
}

TEST(RenderSettings, RefusesUnknownFieldsAndBadValuesByName) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"fogDensty": 0.1})", "unknown field 'fogDensty'"},
        {R"({"fogColor": [2, 0, 0]})", "field 'fogColor'"},
        {R"({"fogMode": "Thick"})", "field 'fogMode'"},
        {R"({"fogDensity": -1})", "field 'fogDensity'"},
        {R"({"fog": "yes"})", "field 'fog'"},
        {R"([1, 2])", "expected an object"},
    };
    for (const auto& [text, fragment] : cases) {
        SCOPED_TRACE(text);
        RenderEnvironment environment;
        std::string error;
        EXPECT_FALSE(environment.ReadJson(nlohmann::json::parse(text), error));
        // Only a fragment is matched, so the rest of the wording may change.
        EXPECT_NE(error.find(fragment), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace compline
