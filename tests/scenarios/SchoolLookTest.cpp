#include <string>

#include "game/nun/ZombieBehaviour.h"
#include "game/player/MyController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "tests/scenarios/SchoolScenario.h"

namespace compline {
namespace {

// The school as the program runs it, once the first day has handed control to the child.
class SchoolLook : public SchoolScenario {
protected:
    void SetUp() override {
        LoadSchool();
        Run(1.2);
        ASSERT_NE(ZombieBehaviour::instance, nullptr);
        ASSERT_NE(child(), nullptr);
    }
};

// However dark the room, her face is lit while she strikes, and only then.
TEST_F(SchoolLook, HerFaceIsLitWhileSheStrikesTheChild) {
    ZombieBehaviour& nun = *ZombieBehaviour::instance;
    GameObject* const light = Object("FaceLight");
    ASSERT_NE(light, nullptr);
    ASSERT_NE(light->GetComponent<Light>(), nullptr);
    const auto fromHerFace = [&] {
        return Math::Distance(light->transform().position(), nun.eyesTrans->position());
    };
    EXPECT_GT(fromHerFace(), 20.0f) << "out of the way on her rounds";

    nun.transform().SetPosition(child()->transform().position() + Vector3(0.1f, 0.2f, -1.1f));
    nun.AttackPlayer(false);
    Run(0.5 + 0.3);  // her wait before the blow, and into the blow
    EXPECT_LT(fromHerFace(), 0.8f);
    Run(1.3);
    EXPECT_GT(fromHerFace(), 20.0f) << "gone again once the blow is over";
}

}  // namespace
}  // namespace compline
