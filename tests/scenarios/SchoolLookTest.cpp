#include <cmath>
#include <string>

#include "game/interface/MessagesManager.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/player/MyController.h"
#include "game/player/PlayerController.h"
#include "game/player/SimpleSmoothMouseLook.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/render/Light.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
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

// On the first day a child who stares at the carved owl on the start room's window sill for ten
// seconds is shown the hidden logo, with the sound that goes with it.
TEST_F(SchoolLook, StaringAtTheOwlOnTheWindowSillShowsTheHiddenLogo) {
    world().Destroy(ZombieBehaviour::instance->gameObject());  // no one comes to end the day
    GameObject* const owl = Object("Carved owl");
    ASSERT_NE(owl, nullptr);
    EXPECT_EQ(owl->tag(), "Epic");
    auto* const controller = dynamic_cast<PlayerController*>(child());
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->epicLogo);
    EXPECT_FALSE(controller->epicLogo->activeSelf());

    // at the window, looking down at the sill
    const Vector3 standing = child()->transform().position();
    child()->transform().SetPosition(Vector3(0.62f, standing.y, 21.35f));
    Run(0.1);
    const Vector3 to = owl->transform().position() - child()->eyesTrans->position();
    SimpleSmoothMouseLook::instance->desiredX = std::atan2(to.x, to.z) * Math::kRadToDeg;
    SimpleSmoothMouseLook::instance->desiredY = -std::atan2(to.y, std::hypot(to.x, to.z)) * Math::kRadToDeg;
    Run(8.0);
    EXPECT_FALSE(controller->epicLogo->activeSelf()) << "not before ten seconds";
    Run(3.0);
    EXPECT_TRUE(controller->epicLogo->activeInHierarchy());
    int chimes = 0;
    for (const nlohmann::json& line : traced_)
        chimes += line["ev"] == "sound" && line["name"] == "elevator_button" ? 1 : 0;
    EXPECT_EQ(chimes, 1);
}

// The object labels and the message line stand 4 % of the screen's height at least, on a backing
// that keeps them readable over any wall, and the backing is as wide as their line.
TEST_F(SchoolLook, TheLabelsAndTheMessageLineAreLegibleAtPhoneSize) {
    constexpr float kReferenceHeight = 1080;  // the display is laid out for 1920 x 1080, scaled by height
    const auto text = [](const GameObject& label) { return label.GetComponent<Text>(); };
    const auto backing = [](const GameObject* label) -> const UiImage* {
        for (const Transform* t = label->transform().parent(); t != nullptr; t = t->parent())
            if (const UiImage* image = t->gameObject().GetComponent<UiImage>();
                image != nullptr && image->sprite.empty())
                return image;
        return nullptr;
    };
    ASSERT_TRUE(child()->touchingItemNameTxt);
    ASSERT_NE(MessagesManager::instance, nullptr);
    ASSERT_TRUE(MessagesManager::instance->messageLocalize);
    const GameObject* const labels[] = {&child()->touchingItemNameTxt->gameObject(),
                                        &MessagesManager::instance->messageLocalize->gameObject()};
    for (const GameObject* label : labels) {
        SCOPED_TRACE(label->name());
        ASSERT_NE(text(*label), nullptr);
        EXPECT_GE(text(*label)->fontSize, 0.04f * kReferenceHeight);
        const UiImage* const plate = backing(label);
        ASSERT_NE(plate, nullptr) << "no backing";
        EXPECT_GE(plate->color.a, 0.5f);
        EXPECT_GE(plate->GetComponent<UiRect>()->sizeDelta.x, label->GetComponent<UiRect>()->sizeDelta.x);
    }
}

}  // namespace
}  // namespace compline
