#include "ai/planning/support_squad_transfers.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "ai/planning/planning_services.h"
#include "turn/sub_unit_merging.h"
#include "turn/troop_loading.h"
#include "world/air_group.h"
#include "world/base_queries.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/location.h"
#include "world/location_places.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/world_queries.h"

namespace {

// Support squads of the units at these bases, or under these headquarters, serve
// whichever theatre is moving them.
constexpr int16_t SHARED_SUPPORT_BASES[] = {342, 473, 852};
constexpr int16_t SHARED_SUPPORT_HQS[] = {100, 2};
constexpr int16_t DONOR_RANGE = 20;
constexpr int NO_SLOT = -1;

bool IsSquadCarrierKind(uint8_t kind) {
  return kind == KIND_LEVEL_BOMBER || kind == KIND_TRANSPORT || kind == KIND_PATROL;
}

// The aircraft type of a group that calls for support squads; null for others.
const AircraftType* SquadCarrierType(const AirGroup& group) {
  const AircraftType* type = FindAircraftType(group.aircraftType);
  return type != nullptr && IsSquadCarrierKind(type->kind) ? type : nullptr;
}

int32_t BasedPlanes(const Location& base) {
  return int32_t{base.planesByKind[KIND_LEVEL_BOMBER]} + base.planesByKind[KIND_TRANSPORT] +
         base.planesByKind[KIND_PATROL];
}

bool IsSharedSupport(int16_t giver) {
  const int16_t base = BaseAtLocationHex(giver);
  if (!IsLocationId(base)) return false;
  const int16_t hq = gLocations[base].hq;
  return std::ranges::find(SHARED_SUPPORT_BASES, base) != std::end(SHARED_SUPPORT_BASES) ||
         std::ranges::find(SHARED_SUPPORT_HQS, hq) != std::end(SHARED_SUPPORT_HQS);
}

// The giver may give: it holds enough squads and serves the theatre that moves them.
bool MayGive(int16_t giver, int32_t amount) {
  Location& g = gLocations[giver];
  if (g.aviationSupport < amount) return false;
  if (IsSharedSupport(giver)) {
    g.controlTag = gActiveAiModule;
    return true;
  }
  return IsInActiveModule(g.controlTag);
}

void AddToBase(int16_t base, int32_t amount) {
  if (IsLocationId(base)) gLocations[base].aviationSupportTotal += amount;
}

// Moves squads out of every support slot of the giver, each slot giving n or half its
// count (which then becomes n); receivingSlot NO_SLOT fills the slot of the same index.
void MoveSquads(int16_t giver, int16_t receiver, int32_t n, int16_t donorBase, int16_t receivingBase,
                int receivingSlot) {
  Location& g = gLocations[giver];
  Location& r = gLocations[receiver];
  for (int i = 0; i < TOE_SLOTS; ++i) {
    if (g.devices[i] != DEVICE_AVIATION_SUPPORT) continue;
    const int32_t count = static_cast<uint16_t>(g.deviceCounts[i]);
    int32_t amount = n;
    if (count <= 2 * int64_t{n}) {
      amount = count / 2;
      n = amount;
    }
    const int slot = receivingSlot == NO_SLOT ? i : receivingSlot;
    r.deviceCounts[slot] = static_cast<int16_t>(static_cast<uint16_t>(r.deviceCounts[slot]) + amount);
    r.aviationSupport = static_cast<int16_t>(r.aviationSupport + amount);
    AddToBase(receivingBase, amount);
    g.deviceCounts[i] = static_cast<int16_t>(count - amount);
    g.aviationSupport = static_cast<int16_t>(g.aviationSupport - amount);
    AddToBase(donorBase, -amount);
  }
}

// No receiver (no slot was free for a detachment) takes nothing: the squads would be
// lost into row 0. A unit giving to itself would end with fewer squads in its slot than
// its total counts.
bool AreUnits(int16_t giver, int16_t receiver) {
  return IsLocationId(giver) && IsLocationId(receiver) && giver != receiver;
}

}  // namespace

void TransferSupportSquads(int16_t giver, int16_t receiver, int32_t amount, int16_t donorBase,
                           int16_t receivingBase) {
  if (!AreUnits(giver, receiver) || !MayGive(giver, amount)) return;
  const Location& r = gLocations[receiver];
  const auto* first = std::ranges::find(r.devices, DEVICE_AVIATION_SUPPORT);
  if (first == std::end(r.devices)) return;
  MoveSquads(giver, receiver, amount, donorBase, receivingBase, static_cast<int>(first - std::begin(r.devices)));
}

void TransferSupportSquadsBySlot(int16_t giver, int16_t receiver, int32_t amount, int16_t donorBase,
                                 int16_t receivingBase) {
  if (!AreUnits(giver, receiver) || !MayGive(giver, amount)) return;
  MoveSquads(giver, receiver, amount, donorBase, receivingBase, NO_SLOT);
}

int16_t FindSupportDonorUnit(int16_t base) {
  if (!IsLocationId(base)) return 0;
  const int16_t side = gLocations[base].side;
  int16_t best = 0;
  int16_t most = 0;
  for (int16_t id = FIRST_UNIT_ID; id < FIRST_TF_ID; ++id) {
    const Location& row = gLocations[id];
    if (row.side != side || row.hq >= FIRST_BASE_ID || !IsSameHex(id, base)) continue;
    if (row.aviationSupport > most) {
      most = row.aviationSupport;
      best = id;
    }
  }
  return best;
}

int16_t FindOrCreateUnitAtLocation(int16_t templateUnit, int16_t location) {
  if (!IsLocationId(templateUnit) || !IsLocationId(location)) return 0;
  const Location& place = gLocations[location];
  const int16_t found = FindUnitAtHex(templateUnit, place.x, place.y);
  if (found > 0) return found;
  const int16_t slot = FindFreeUnitSlot();
  if (slot <= 0) return 0;
  CreateGroundUnit(slot, templateUnit);
  Location& unit = gLocations[slot];
  unit.x = place.x;
  unit.y = place.y;
  NoteLocationMoved(slot);
  unit.detectionLevel = 0;
  unit.peakDetectionLevel = 0;
  return slot;
}

void SupplySupportSquadsToBase(int16_t base) {
  if (!IsBaseId(base)) return;
  // The longest-ranged squad-carrying group at the base, kept by a draw against the
  // planes of the best so far.
  int32_t bestPlanes = 0;
  int32_t bestRange = 0;
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    const AirGroup& group = gAirGroups[id];
    const AircraftType* type = group.locationId == base ? SquadCarrierType(group) : nullptr;
    if (type == nullptr || type->range <= bestRange) continue;
    if (group.readyCount > RollRandomOneTo(bestPlanes > 0 ? bestPlanes : 1)) {
      bestPlanes = group.readyCount;
      bestRange = type->range;
    }
  }

  const int16_t side = gLocations[base].side;
  int16_t donor = 0;
  int32_t donated = 0;
  for (int16_t i = FIRST_BASE_ID; i < FIRST_UNIT_ID; ++i) {
    const Location& row = gLocations[i];
    if (row.side != side || row.aviationSupportTotal <= row.aviationSupportRequired || BasedPlanes(row) <= 0) {
      continue;
    }
    const int16_t distance = LocationDistance(i, base);
    if (distance >= DONOR_RANGE) continue;
    // The spare support is drawn on as the 16-bit difference it is kept as.
    int32_t c = RollRandom(static_cast<int16_t>(row.aviationSupportTotal - row.aviationSupportRequired));
    int32_t lift = 0;
    for (int16_t id = 1; id < MAX_AIR_GROUPS && lift <= c; ++id) {
      const AirGroup& group = gAirGroups[id];
      const AircraftType* type = group.locationId == i ? SquadCarrierType(group) : nullptr;
      if (type != nullptr && type->range >= distance) lift += group.readyCount;
    }
    if (bestPlanes > lift && bestRange <= distance) lift = bestPlanes;
    c = std::min(c, lift);
    if (c > donated) {
      donor = i;
      donated = c;
    }
  }
  if (donor == 0) return;
  const int16_t unit = FindSupportDonorUnit(donor);
  if (unit == 0) return;
  const int16_t supportUnit = gLocations[base].baseForceUnit;
  if (supportUnit > 0) {
    TransferSupportSquads(unit, supportUnit, donated, donor, base);
  } else {
    TransferSupportSquadsBySlot(unit, FindOrCreateUnitAtLocation(unit, base), donated, donor, base);
  }
}
