#include "screens/airnaval/ship_screens.h"

#include <initializer_list>

#include "engine/display.h"
#include "engine/geometry.h"
#include "engine/image_store.h"
#include "engine/sprite.h"
#include "screens/screen_layout.h"
#include "screens/units/screen_background.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/preferences.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"

namespace {
constexpr int32_t JAPANESE_SHIP_ART = 218800;
constexpr int32_t ALLIED_SHIP_ART = 218900;

bool IsSmallEscortType(int16_t type) {
  switch (type) {
    case SHIP_DD: case SHIP_TB: case SHIP_APD: case SHIP_MSW: case SHIP_DMS:
    case SHIP_PC: case SHIP_PG: case SHIP_SC: case SHIP_AVD:
      return true;
    default:
      return false;
  }
}

bool CarriesAswWeapon(const Ship& ship) {
  for (uint8_t device : ship.devices) {
    if (IsDeviceId(device) && gDevices[device].type == DEVICE_TYPE_ASW) return true;
  }
  return false;
}
}  // namespace

bool IsShipTypeIn(int16_t type, std::initializer_list<int16_t> types) {
  for (int16_t t : types)
    if (t == type) return true;
  return false;
}

bool ShipTypeAllowsMission(int32_t mission, int16_t type) {
  switch (mission) {
    case 1:
      return IsShipTypeIn(type, {SHIP_CV, SHIP_CVL, SHIP_CVE, SHIP_BB, SHIP_BC, SHIP_CA, SHIP_CL, SHIP_CLAA, SHIP_CS, SHIP_DD,
                         SHIP_TB});
    case 2:
      return IsShipTypeIn(type, {SHIP_BB, SHIP_BC, SHIP_CA, SHIP_CL, SHIP_CLAA, SHIP_CS, SHIP_DD, SHIP_TB, SHIP_APD, SHIP_MSW,
                         SHIP_DM, SHIP_DMS, SHIP_PC, SHIP_PG, SHIP_PT, SHIP_SC, SHIP_AVD});
    case 3:
      return IsShipTypeIn(type, {SHIP_BB, SHIP_BC, SHIP_CA, SHIP_CL, SHIP_CLAA, SHIP_CS, SHIP_DD, SHIP_TB, SHIP_APD, SHIP_DM,
                         SHIP_DMS, SHIP_PG, SHIP_AVD});
    case 4:
      return IsShipTypeIn(type, {SHIP_BB, SHIP_BC, SHIP_CA, SHIP_CL, SHIP_CLAA, SHIP_CS, SHIP_DD, SHIP_TB, SHIP_APD, SHIP_ML,
                         SHIP_MSW, SHIP_AV, SHIP_DM, SHIP_DMS, SHIP_PC, SHIP_AVD});
    case 5:
      return type >= SHIP_CVE && type != SHIP_BB && type != SHIP_BC && type != SHIP_SS;
    case 6:
      return IsShipTypeIn(type, {SHIP_CVE, SHIP_CL, SHIP_CLAA, SHIP_CS, SHIP_DD, SHIP_TB, SHIP_APD, SHIP_ML, SHIP_MSW, SHIP_AV,
                         SHIP_DM, SHIP_DMS, SHIP_AO, SHIP_PC, SHIP_PG, SHIP_SC, SHIP_AS, SHIP_AD, SHIP_AR, SHIP_AE,
                         SHIP_AGP});
    case 7:
      return IsShipTypeIn(type, {SHIP_CA, SHIP_CL, SHIP_CLAA, SHIP_DD, SHIP_TB, SHIP_APD, SHIP_ML, SHIP_MSW, SHIP_DM, SHIP_DMS,
                         SHIP_PC, SHIP_PG});
    case 8: case 9: case 10:
      return type == SHIP_SS;
    default:
      return false;
  }
}


const char* ShipScreenArtFile(int32_t side, bool layout1024, int32_t artSet) {
  static const char* const FILES[2][2][3] = {
      {{"js12.bmp", "js12_2.bmp", "js12_3.bmp"}, {"jl12.bmp", "jl12_2.bmp", "jl12_3.bmp"}},
      {{"as12.bmp", "as12_2.bmp", "as12_3.bmp"}, {"al12.bmp", "al12_2.bmp", "al12_3.bmp"}},
  };
  const int32_t set = artSet == 2 ? 1 : artSet == 3 ? 2 : 0;
  return FILES[side == SIDE_ALLIED ? 1 : 0][layout1024 ? 1 : 0][set];
}

void DrawShipScreenArt() {
  const int32_t side = gAiActingSide == SIDE_ALLIED ? 1 : 0;
  const int32_t artSet = side == 1 ? gPreferences.alliedArtStyle : gPreferences.japaneseArtStyle;
  const int32_t key = side == 1 ? ALLIED_SHIP_ART : JAPANESE_SHIP_ART;
  // Loaded once under its key with its hot spot at the top-left corner.
  const int32_t index = LoadScreenPicture(ShipScreenArtFile(side, gLayout1024 == 1, artSet), key);
  if (index >= 0) DrawImage(&gImage[index], 0, 0, nullptr, 0, ZOOM_100_PERCENT);
}

bool IsAswEscortShip(int16_t ship) {
  return IsShipId(ship) && IsSmallEscortType(GetShipType(ship)) && CarriesAswWeapon(gShips[ship]);
}

bool CanShipJoinTaskForce(int16_t taskForce, int16_t ship) {
  if (!IsTaskForceId(taskForce)) return true;
  const Location& force = gLocations[taskForce];
  if (force.mission != TF_MISSION_SURFACE_COMBAT || force.missionKind != TF_KIND_ASW_COMBAT) return true;
  return IsAswEscortShip(ship);
}
