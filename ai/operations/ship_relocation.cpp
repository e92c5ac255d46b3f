#include "ai/operations/ship_relocation.h"

#include "ai/operations/task_force_disbanding.h"
#include "ai/operations/task_force_formation.h"
#include "world/base_queries.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/task_force_services.h"
#include "world/world_constants.h"

int16_t gCoverTarget = 0;

void RelocateShipsFromBase(int16_t base) {
  if (!IsBaseId(base)) return;
  Location& place = gLocations[base];
  const int16_t hq = place.hq;
  const int16_t port = NearestFriendlyPort(base);
  if (gComputerSide == place.side || gComputerSide == AI_PLAYS_BOTH) {
    ClearTaskForceShipFlags(base);
    // The base stands for its side when it names no headquarters.
    DisbandIdleTaskForcesAtBase(IsLocationId(hq) ? hq : base, base);
  }
  gCoverTarget = port;
  place.hasOrderedDestination = 0;
  gAllowReservedShips = 1;
  gIdleShipFormationMode = 1;
  gConvoyFormationMode = 0;

  RelocateCarriers(hq, base, port);
  TickUserInterface();
  MoveShipsBetweenBases(hq, base, port);
  TickUserInterface();
  RelocateFastTransports(hq, base, port);
  TickUserInterface();
  RelocateReplenishmentShips(hq, base, port);
  TickUserInterface();
  RelocateTransportShips(hq, base, port, port);
  TickUserInterface();
  RelocateAswShips(hq, base, port);
  TickUserInterface();
  FormSubPatrolsForBase(hq, base, port);
  TickUserInterface();

  gAllowReservedShips = 0;
  gIdleShipFormationMode = 0;
}
