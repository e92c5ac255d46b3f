#include "world/carrier_aircraft_release.h"

#include <array>

#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/campaign_state.h"
#include "world/display_names.h"
#include "world/location.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/record_ids.h"

namespace {
constexpr int32_t PLANES_LISTED = 256;
}

void ReleaseCarrierAircraft(int16_t ship) {
  if (!IsShipId(ship)) return;
  const int16_t type = GetShipType(ship);
  if (type < 1 || type > 3) return;
  // Every group aboard is released, whichever planning module runs it: the ship screen
  // is the only caller and runs outside the computer's planning, where every module
  // counts as active, and a group left aboard would keep planes on a ship that can no
  // longer carry them.
  for (int16_t g = 1; g < MAX_AIR_GROUPS; ++g) {
    AirGroup& group = gAirGroups[g];
    if (group.aircraftType == 0 || group.locationId != SHIP_ID_BASE + ship) continue;
    group.readyCount = 0;
    group.reserveCount = 0;
    group.damagedCount = 0;
    std::array<int32_t, PLANES_LISTED> planes{};
    const int32_t count = ListAirGroupPlanes(g, planes.data(), PLANES_LISTED);
    for (int32_t k = 0; k < count; ++k) {
      const int32_t id = planes[k];
      if (!IsPlaneId(id)) continue;
      Plane& plane = gPlane[id];
      if (plane.airGroup != g || plane.state == 0) continue;
      const int32_t side = group.side == 1 ? 1 : 0;
      if (IsAircraftTypeId(group.aircraftType)) ++gCampaignState.aircraftPool[group.aircraftType][side];
      if (IsPilotId(plane.pilot)) gPilot[plane.pilot].plane = 0;
      plane.pilot = 0;
      DeletePlane(id);
    }
  }
}
