/*
 * Gathers what the navigation picture needs and hands it to DrawNavMap: a coloured label for each
 * place marker, the recorded tracks and the colour key. Where the registry has a record of a
 * marker's place, that record decides the colour and the school-open note; otherwise the marker's
 * own fields do.
 */
#include "game/nun/NunNavMap.h"

#include "game/nun/PositionBehaviour.h"
#include "game/nun/PositionsController.h"
#include "platform/core/World.h"
#include "platform/nav/NavMapPicture.h"
#include "platform/nav/NavigationSystem.h"

namespace compline {
namespace {

constexpr Color kComun{0.45f, 0.9f, 0.45f};
constexpr Color kLookRoom{1.0f, 0.85f, 0.3f};
constexpr Color kAction{0.75f, 0.6f, 1.0f};

Color ColorOf(const PositionType type) {
    switch (type) {
        case PositionType::COMUN:
            return kComun;
        case PositionType::LOOK_ROOM:
            return kLookRoom;
        case PositionType::ACTION:
            return kAction;
    }
    // Reached only by a value that is none of the enumerators.
    return kComun;
}

// A marker's place as the registry sees it, or as the marker itself says before it registered.
const PositionData* RecordOf(const PositionBehaviour& marker) {
    if (PositionsController::instance == nullptr) return nullptr;
    for (const PositionData& record : PositionsController::instance->positions()) {
        if (record.place == marker.place) return &record;
    }
    // Null stands for both a missing registry and a place not yet in it; the caller treats them
    // alike.
    return nullptr;
}

}  // namespace

bool WriteNavMap(World& world, const std::filesystem::path& png, std::string& error) {
    const NavigationSystem* navigation = NavigationSystem::Of(world);
    if (navigation == nullptr || !navigation->hasGraph()) {
        error = "navigation map " + png.string() + ": the scene has no navigation graph";
        return false;
    }
    NavMapOverlay overlay;
    for (const PositionBehaviour* marker : world.FindObjectsOfType<PositionBehaviour>()) {
        const PositionData* record = RecordOf(*marker);
        // A side marker left at the default COMUN is thus drawn yellow when its place is recorded
        // as LOOK_ROOM.
        const PositionType type = record != nullptr ? record->type : marker->type;
        const bool gated = record != nullptr ? record->needSchoolOpened : marker->needSchoolOpened;
        NavMapLabel label;
        label.position = marker->transform().position();
        label.color = ColorOf(type);
        label.large = marker->isCenter;
        // Only centre markers carry text, which keeps a place with many markers from repeating its
        // name.
        if (marker->isCenter)
            label.text = std::string(EnumName(marker->place)) + (gated ? " (SCHOOL OPEN)" : "");
        overlay.labels.push_back(std::move(label));
    }
    // Without a recorder the tracks stay empty and the map is still drawn.
    if (const NavTrackRecorder* recorder = world.GetSystem<NavTrackRecorder>())
        overlay.tracks = recorder->tracks();
    // Uses the same constants as ColorOf; a new type needs an entry in both.
    overlay.keys = {{kComun, "COMUN"}, {kLookRoom, "LOOK_ROOM"}, {kAction, "ACTION"}};
    return DrawNavMap(*navigation, overlay, png, error);
}

}  // namespace compline
