#include "combat/task_force_submarine.h"

#include "world/record_ids.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_type_codes.h"

int16_t FindTaskForceSubmarine(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return 0;
  int16_t submarine = 0;
  ForEachShipOf(taskForce, [&](int16_t ship) {
    // Ships lying at the location are visited too; only those sailing in it count.
    if (submarine == 0 && gShips[ship].taskForceId == taskForce && ShipTypeOf(ship) == SHIP_SS) submarine = ship;
  });
  return submarine;
}
