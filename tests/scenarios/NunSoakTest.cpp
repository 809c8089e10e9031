#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/GameRuntime.h"
#include "game/flow/ProgressManager.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "game/world/PersianaEntranceBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace compline {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kSample = 0.2;       // one look at her per decision step
constexpr double kStuckAfter = 10.0;  // seconds in one state without progress
constexpr float kProgress = 1.0f;     // metres: moved, or nearer to the end of her path

// How long and with which seeds: the suite plays a short patrol; COMPLINE_NUN_SOAK_SECONDS and
// COMPLINE_NUN_SOAK_SEEDS (a count, from COMPLINE_NUN_SOAK_FIRST_SEED or 1) make the long run.
double SoakSeconds() {
    const char* value = std::getenv("COMPLINE_NUN_SOAK_SECONDS");
    return value != nullptr ? std::atof(value) : 90.0;
}
int FirstSeed() {
    const char* value = std::getenv("COMPLINE_NUN_SOAK_FIRST_SEED");
    return value != nullptr ? std::atoi(value) : 1;
}
int SoakSeeds() {
    const char* value = std::getenv("COMPLINE_NUN_SOAK_SEEDS");
    return value != nullptr ? std::atoi(value) : 2;
}

// What one patrol came to.
struct Patrol {
    std::map<std::string, int> entered;  // state entries by name
    int doorsOpened = 0;                 // doors she began to open
    int crawls = 0;
    int captures = 0;
    std::vector<std::string> stuck;  // a line per state that made no progress for too long
};

// The school as the program runs it, headless with the null renderer, with the child hidden in the
// start room so that she only patrols.
class NunSoak : public ::testing::Test {
protected:
    Patrol Run(const std::uint32_t seed, const double seconds) {
        const std::filesystem::path data =
            std::filesystem::temp_directory_path() / ("compline_nun_soak_" + std::to_string(::getpid()));
        std::filesystem::remove_all(data);
        GameRuntimeSettings settings;
        settings.seed = seed;
        settings.dataDirectory = data;
        GameRuntime runtime(std::move(settings));
        std::string error;
        Patrol patrol;
        EXPECT_EQ(runtime.Initialize(error), GameRuntime::Startup::Ready) << error;
        World& world = runtime.world();
        world.trace().SetSink([&patrol](const nlohmann::json& line) {
            const std::string event = line["ev"];
            if (event == "nun_state") ++patrol.entered[line["to"].get<std::string>()];
            if (event == "nun_anim" && line["to"] == "CRAWL") ++patrol.crawls;
            if (event == "attack") ++patrol.captures;
            if (event == "door" && line["to"] == "OPENING" && line["by_player"] == false)
                ++patrol.doorsOpened;
        });
        EXPECT_TRUE(runtime.LoadFirstScene("school", error)) << error;
        if (!error.empty()) return patrol;
        // Every other seed plays a school whose entrance has been opened (the power on, the
        // shutter raised), so that she also walks the gym and the entrance hall and meets the gym's
        // crawl passage.
        const bool openSchool = seed % 2 == 0;

        struct Look {
            double t;
            Vector3 position;
            float remaining;
        };
        std::deque<Look> episode;  // the looks at her since she entered her current state
        NunState last = NunState::NONE;
        double next = 0.0;
        const int frames = static_cast<int>(seconds / kFrame);
        for (int frame = 0; frame < frames; ++frame) {
            world.Step(kFrame);
            if (openSchool && frame == 60 && ProgressManager::instance != nullptr) {
                ProgressManager::instance->lightState = true;
                if (auto* shutter = world.FindObjectOfType<PersianaEntranceBehaviour>())
                    shutter->Touched(true, false);
            }
            if (PlayersManager::instance != nullptr) {
                if (MyController* child = PlayersManager::instance->GetCurrentController())
                    child->isHidden = true;
            }
            const double now = world.time().timeAsDouble();
            if (now < next) continue;
            next = now + kSample;
            const ZombieBehaviour* nun = ZombieBehaviour::instance;
            if (nun == nullptr) continue;
            const NunState state = nun->state();
            if (state != last) episode.clear();
            last = state;
            const float remaining = nun->hasDestination() ? nun->remainingDistance() : 0.0f;
            episode.push_back(
                {now, nun->transform().position(), std::isfinite(remaining) ? remaining : 0.0f});
            if (state == NunState::IDLE || state == NunState::PRAYING) continue;
            while (episode.size() > 1 && now - episode[1].t >= kStuckAfter)
                episode.pop_front();
            const Look& then = episode.front();
            if (now - then.t < kStuckAfter) continue;
            const bool moved = Math::Distance(then.position, nun->transform().position()) >= kProgress;
            const bool nearer = then.remaining - episode.back().remaining >= kProgress;
            if (!moved && !nearer) {
                std::ostringstream line;
                line << "seed " << seed << " t=" << now << " " << EnumName(state) << " at ("
                     << nun->transform().position().x << ", " << nun->transform().position().y << ", "
                     << nun->transform().position().z << ") anim " << EnumName(nun->animState()) << " speed "
                     << nun->maxSpeed << " remaining " << episode.back().remaining << " dest ("
                     << nun->destination().x << ", " << nun->destination().y << ", " << nun->destination().z
                     << ")";
                patrol.stuck.push_back(line.str());
                episode.clear();
            }
        }
        std::filesystem::remove_all(data);
        return patrol;
    }
};

TEST_F(NunSoak, SheKeepsPatrollingTheSchoolWithoutGettingStuck) {
    const double seconds = SoakSeconds();
    Patrol all;
    for (int seed = FirstSeed(); seed < FirstSeed() + SoakSeeds(); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Patrol patrol = Run(static_cast<std::uint32_t>(seed), seconds);
        EXPECT_GT(patrol.entered.count("RANDOM_WAY") ? patrol.entered.at("RANDOM_WAY") : 0, 3);
        EXPECT_GT(patrol.entered.count("IDLE") ? patrol.entered.at("IDLE") : 0, 3);
        EXPECT_EQ(patrol.captures, 0);
        for (const std::string& line : patrol.stuck)
            ADD_FAILURE() << line;
        all.doorsOpened += patrol.doorsOpened;
        all.crawls += patrol.crawls;
        std::cout << "[ soak     ] seed " << seed << ": " << seconds << " s, " << patrol.doorsOpened
                  << " doors opened, " << patrol.crawls << " crawls, random ways "
                  << (patrol.entered.count("RANDOM_WAY") ? patrol.entered.at("RANDOM_WAY") : 0) << "\n";
    }
    // Closed doors lie on only some of her ways: a long patrol meets them.
    if (seconds * SoakSeeds() >= 600.0) {
        EXPECT_GT(all.doorsOpened, 0);
    }
}

}  // namespace
}  // namespace compline
