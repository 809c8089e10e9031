#pragma once

#include <optional>
#include <vector>

#include "game/nun/PositionData.h"
#include "game/nun/RitualPosition.h"
#include "game/nun/SkullData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace compline {

class GameObject;
class PositionBehaviour;

// The registry of the school's places, filled by the place markers on their first frame, and the
// ritual's skulls and positions. The Nun asks it for a room or zone and picks a point in it herself.
// A place counts only while available: it needs no opened school, or the school has been opened.
// Distances are straight-line ones.
class PositionsController : public Behaviour {
public:
    static PositionsController* instance;  // the live one; the last created wins

    // scene fields
    std::vector<SkullData> availableSkulls;
    std::vector<RitualPosition> ritualPositions;

    // registration
    void AddPosition(const PositionBehaviour& marker);
    const std::vector<PositionData>& positions() const { return positions_; }  // in first-registration order
    bool IsAvailable(const PositionData& place) const;

    // queries: none is a null record or point
    std::optional<Vector3> GetPositionOfPlace(PositionPlace place);  // a random point of that place
    Vector3 GetNearestPositionToNoise(
        const Vector3& position) const;  // the zero vector when no room qualifies
    const PositionData* GetNearRoomTo(const Vector3& position) const;
    const PositionData* GetComunZoneTo(const Vector3& position) const;
    const PositionData* GetRandomComunZoneTo(const Vector3& position);
    Transform* GetRandomAvailableComunPosition();

    // the ritual
    void SetSkullInRitual(GameObject& skull);

    // lifecycle
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<const PositionData*> Available(PositionType type) const;
    const PositionData* NearestByCentre(PositionType type, const Vector3& position) const;
    const PositionData* RandomOf(const std::vector<const PositionData*>& places);

    std::vector<PositionData> positions_;
};

}  // namespace compline
