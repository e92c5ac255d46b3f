// Devices of the scenario database into gDevices and the national device pools.
#include "world/campaign_state.h"
#include "world/converter_support.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/new_game_build.h"
#include "world/scenario_database.h"

namespace {

using C = DeviceColumn;

// Narrows the database value to the record's 16-bit field; a value outside -32768 to 32767 would
// lose its high bits.
int16_t Signed16(const DeviceData& data, C column, int record) {
  return static_cast<int16_t>(data.GetSigned(column, record));
}

// Which side's pool receives a device's database pool, by device id: -1 none, 0 or 1
// one side, 2 both.
int PoolSides(int id) {
  if (id >= 257 && id <= 312) return 0;
  if (id >= 314 && id <= 516) return 1;
  // These five ids feed both pools while industryOn[0] is 0, and side 1 alone otherwise.
  if (id >= 250 && id <= 254) return gCampaignState.industryOn[0] == 0 ? 2 : 1;
  // None of these ids lies in the ranges above, so with industryOn[0] at any value but 1 they fall
  // through to -1.
  if (gCampaignState.industryOn[0] == 1 &&
      ((id >= 237 && id <= 246) || (id >= 520 && id <= 523) || id == 525 || id == 526)) {
    return 0;
  }
  return -1;
}

}  // namespace

// Copies database record i into gDevices[i], then adjusts the effect fields by type, then fills
// the pools. The index must be valid in both tables, which BuildDevices ensures.
void BuildDevice(int i) {
  const DeviceData& data = gDeviceData;
  Device& device = gDevices[i];
  CopyRecordName(data.Cell(C::tDeviceName, i), device.name);
  device.type = Signed16(data, C::d_Type, i);
  device.loadCost = Signed16(data, C::d_LoadCost, i);
  device.range = Signed16(data, C::d_Range, i);
  device.effect = Signed16(data, C::d_Effect, i);
  device.penetration = Signed16(data, C::d_Pen, i);
  device.accuracy = Signed16(data, C::d_Accuracy, i);
  const int16_t available = Signed16(data, C::d_Available, i);
  // The date is packed as year times 100 plus month: 4207 gives year 42 and month 7.
  device.availableYear = static_cast<int16_t>(available / 100);
  device.availableMonth = static_cast<int16_t>(available % 100);
  device.upgrade = Signed16(data, C::d_Upgrade, i);
  device.extraA = Signed16(data, C::d_Reserved1, i);
  device.extraB = Signed16(data, C::d_Reserved2, i);
  device.dudRate = Signed16(data, C::d_Dud, i);
  device.ceiling = Signed16(data, C::d_Ceiling, i);
  device.armor = Signed16(data, C::d_Armor, i);
  device.antiArmor = Signed16(data, C::d_AntiArmor, i);
  device.antiSoft = Signed16(data, C::d_AntiSoft, i);
  device.productionRate = Signed16(data, C::d_BuildRate, i);
  device.pool = data.GetSigned(C::d_Pool, i);

  // Has to follow the plain copy, since the derived values read effect and penetration from the
  // record.
  switch (device.type) {
    case DEVICE_TYPE_AIRCRAFT_CANNON:
      // A cannon's database values for both fields are overwritten: penetration 3 gives antiArmor
      // 30.
      device.antiSoft = device.effect;
      device.antiArmor = static_cast<int16_t>(device.penetration * 10);
      break;
    case DEVICE_TYPE_GP_BOMB:
    case DEVICE_TYPE_AA_GUN:
    case DEVICE_TYPE_DP_GUN:
    case DEVICE_TYPE_NAVAL_GUN:
      // Derived only where the database has no positive value: effect 500 gives antiSoft 50, but a
      // stored 20 stays.
      if (device.antiSoft <= 0) device.antiSoft = static_cast<int16_t>(device.effect / 10);
      if (device.antiArmor <= 0) device.antiArmor = device.penetration;
      break;
    case DEVICE_TYPE_MINE:
      device.penetration = device.effect;
      break;
    default:
      break;
  }

  const int sides = PoolSides(i);
  // For a device with no receiving side, both pool cells keep what they held before.
  if (sides == 0 || sides == 2) gCampaignState.devicePool[i][0] = device.pool;
  if (sides == 1 || sides == 2) gCampaignState.devicePool[i][1] = device.pool;
  gCampaignState.deviceBuildTally[i] = 0;
}

void BuildDevices() {
  // Stops at the shorter of the two tables, so neither is indexed past its end.
  for (int i = 0; i < static_cast<int>(DeviceData::RECORDS) && i < MAX_DEVICES; ++i) BuildDevice(i);
}
