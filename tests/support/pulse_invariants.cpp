/*
 * Checks the world tables for broken rules once per pulse, on the step named
 * RunTaskForceReturnToPort; other steps return at once and aren't counted. One pass over the ships
 * tests each ship and tallies them by task force, and the passes over the locations then compare
 * that tally and look at stocks, row 0 and sides. Faults gather as text across pulses.
 */
#include "tests/support/pulse_invariants.h"

#include <cstdint>
#include <cstring>

#include "world/location.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/world_constants.h"

void PulseInvariants::CheckAfter(const char* step) {
  if (std::strcmp(step, "RunTaskForceReturnToPort") != 0) return;
  ++pulses;
  auto fault = [this](const std::string& text) {
    // The cap holds for the object's whole life, not for each pulse: after 20 faults, later pulses
    // still count but add no text.
    if (faults.size() < 20) faults.push_back(text);
  };
  // Indexed by the task force id itself, hence one entry for each location row.
  std::vector<int32_t> inTaskForce(MAX_LOCATIONS, 0);
  for (int32_t id = 1; id < MAX_SHIPS; ++id) {
    const Ship& ship = gShips[id];
    if (ship.classId == 0) continue;
    for (int32_t value : {int32_t{ship.fires}, int32_t{ship.damage}, int32_t{ship.flooding}, int32_t{ship.otherDamage}}) {
      if (value < 0 || value > 99) fault("ship " + std::to_string(id) + " damage value " + std::to_string(value));
    }
    if (ship.arrivalTurn == LEFT_PLAY && (ship.baseId != 0 || ship.taskForceId != 0)) {
      fault("sunk ship " + std::to_string(id) + " still placed");
    }
    if (ship.baseId != 0 && ship.taskForceId != 0) {
      fault("ship " + std::to_string(id) + " at a base and in a task force");
    }
    // The range test keeps a bad id from writing outside the tally; such a ship is just left
    // uncounted.
    if (ship.taskForceId >= FIRST_TF_ID && ship.taskForceId < MAX_LOCATIONS) ++inTaskForce[ship.taskForceId];
  }
  for (int32_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    const Location& row = gLocations[tf];
    // Rows with x below 1 are passed over, so their ship counts aren't compared.
    if (row.type != LOC_TYPE_TASK_FORCE || row.x < 1) continue;
    if (row.shipCount != inTaskForce[tf]) {
      fault("task force " + std::to_string(tf) + " counts " + std::to_string(row.shipCount) + " ships of " +
            std::to_string(inTaskForce[tf]));
    }
  }
  for (int32_t id = 1; id < MAX_LOCATIONS; ++id) {
    if (gLocations[id].supply < 0 || gLocations[id].fuel < 0) fault("location " + std::to_string(id) + " stock below 0");
  }
  // Id 0 means none. Whole-table passes leave working values in row 0 (the crew training
  // walks ships from 0), but location row 0 never takes a name, a place or ships.
  const Location& none = gLocations[0];
  if (none.name[0] != 0 || none.type != 0 || none.x != 0 || none.y != 0 || none.firstShip != 0) {
    fault("location row 0 became a location");
  }
  // A task force's id range names its side.
  for (int32_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    const Location& row = gLocations[tf];
    const int16_t side = tf < FIRST_ALLIED_TF_ID ? SIDE_JAPANESE : SIDE_ALLIED;
    if (row.type == LOC_TYPE_TASK_FORCE && row.side != side) {
      fault("task force " + std::to_string(tf) + " of side " + std::to_string(row.side));
    }
  }
}
