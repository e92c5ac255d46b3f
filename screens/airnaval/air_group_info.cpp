/*
 * Shows one air group on a modal page: its name and headquarters, weapons, pilots and commander,
 * and the figures and picture of its aircraft type. AirGroupInfoScreen repairs the ready pilots'
 * records once, then loops: it redraws while gRedrawScreen is set, polls for input and leaves on a
 * back or exit code. DrawAirGroupInfo calls the section painters in turn, and these look up the
 * world records by group or type id on each redraw.
 */
#include "screens/airnaval/air_group_info.h"

#include "engine/button.h"
#include "engine/display.h"
#include "engine/formatter.h"
#include "engine/image_store.h"
#include "engine/input_poll.h"
#include "engine/sprite.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/hover_hints.h"
#include "screens/screen_layout.h"
#include "screens/units/air_group_detail.h"
#include "world/air_group.h"
#include "world/air_group_limits.h"
#include "world/air_group_lists.h"
#include "world/aircraft_kind_names.h"
#include "world/device.h"
#include "world/display_names.h"
#include "world/leader.h"
#include "world/leader_choice.h"
#include "world/location.h"
#include "world/pilot_experience.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/slot_names.h"

namespace {

constexpr int32_t REFERENCE_Y = 130;
constexpr int32_t WEAPON_X = 260;
// Row n of the weapon list sits at 235 + 14n in design units, so row 3 is at 277; the heading is
// at 220.
constexpr int32_t WEAPON_TOP = REFERENCE_Y + 105;
constexpr int32_t WEAPON_HEADING_Y = REFERENCE_Y + 90;
constexpr int32_t WEAPON_ROW = 14;
constexpr int32_t WEAPON_SLOTS = 10;
constexpr int32_t DEVICE_GUN = 0;
constexpr int32_t RANGE_YARDS_PER_POINT = 500;
constexpr int32_t MILES_PER_HEX = 60;
constexpr int32_t PICTURE_ZOOM = 4000;
constexpr int32_t EARLY_TYPE_PICTURES = 240000, LATE_TYPE_PICTURES = 244924;
constexpr int32_t FIRST_LATE_PICTURE_TYPE = 76;
constexpr int32_t READY_PILOT_LIMIT = 256;

// Device types a group carries as its load: guided and general purpose bombs,
// incendiaries, drop tanks and torpedoes.
bool IsLoadType(int32_t type) { return (type >= 2 && type <= 5) || type == 16; }

const char* NationText(int32_t nationality) {
  return nationality >= 0 && nationality < NATIONALITY_COUNT ? gNationalityNames[nationality] : "?";
}

// Positions are in design units and are scaled here. The values go on to a printf-like format, so
// their types must match it.
void Text(int32_t x, int32_t y, const char* format, auto... values) {
  DrawFormattedText(DesignX(x), DesignY(y), format, values...);
}

void DrawIdentity(int16_t id) {
  const AirGroup& group = gAirGroups[id];
  char name[FORMAT_LIMIT];
  FormatAirGroupName(id, name);
  Text(54, 111, "%s", name);
  Text(54, 122, "%s - %s (%d)", group.type < AIR_UNIT_TYPE_NAME_COUNT ? gAirUnitTypeNames[group.type] : "?",
       NationText(group.nationality), GetAirGroupMaxPlanes(id));
  Text(54, 133, "Attached to:");
  // A headquarters id that is zero, negative or not a location shows as Independent and is not
  // looked up.
  if (group.hq > 0 && IsLocationId(group.hq)) {
    Text(118, 133, "%.20s", gLocations[group.hq].name);
  } else {
    Text(118, 133, "Independent");
  }
  const AircraftType* type = FindAircraftType(group.aircraftType);
  if (type != nullptr) Text(54, 155, "%.20s - %s", type->name, AircraftKindName(type->kind));
  Text(54, 187, "Aircraft Ready:");
  Text(174, 187, "%d", group.readyCount);
  Text(54, 198, "Aircraft being Repaired:");
  Text(174, 198, "%d", group.damagedCount);
  Text(54, 209, "Aircraft in Reserve:");
  Text(174, 209, "%d", group.reserveCount);
}

// Guns first under "GUNS:", then after an empty row the load under "DEFAULT LOAD:"; a
// group with neither is "Unarmed".
void DrawWeaponLoad(const AirGroup& group) {
  // The next free row. With two guns and then a bomb, the guns take rows 0 and 1, the title goes
  // to row 3 and n becomes 4, the bomb's row, so row 2 stays empty. Rows follow slot order, so the
  // layout counts on guns filling the lower slots.
  int32_t n = 0;
  bool gun = false, load = false;
  for (int32_t slot = 0; slot < WEAPON_SLOTS; ++slot) {
    const int32_t id = group.weaponDevices[slot], count = group.weaponCounts[slot];
    if (count == 0 || id == 0) continue;
    // -1 matches neither guns nor loads, so an invalid id is passed over before gDevices is read
    // for the details.
    const int32_t type = IsDeviceId(id) ? gDevices[id].type : -1;
    if (IsLoadType(type) && !load) {
      Text(WEAPON_X, WEAPON_TOP + WEAPON_ROW * (n + 1), "DEFAULT LOAD:%4154@");
      n += 2;
      load = true;
    }
    const int32_t y = WEAPON_TOP + WEAPON_ROW * n++;
    if (type != DEVICE_GUN && !IsLoadType(type)) continue;
    const Device& device = gDevices[id];
    Text(WEAPON_X, y, "%.20s", device.name);
    Text(400, y, "x %d", count);
    Text(440, y, "%s", AircraftFacingName(group.weaponMounts[slot]));
    if (type == DEVICE_GUN) {
      gun = true;
      Text(480, y, "Effect %d", device.effect);
      Text(540, y, "Pen %d", device.penetration);
      Text(585, y, "Range %d", device.range * RANGE_YARDS_PER_POINT);
      Text(660, y, "Acc %d", device.accuracy);
    } else {
      Text(480, y, "%s", DeviceTypeName(type));
    }
  }
  // Drawn after the loop, when it is known whether a gun was found; its place lies above row 0, so
  // it shifts nothing.
  if (gun) Text(WEAPON_X, WEAPON_HEADING_Y, "GUNS:%4154@");
  if (!gun && !load) {
    Text(WEAPON_X, WEAPON_HEADING_Y, "DEFAULT LOAD:%4154@");
    Text(WEAPON_X, WEAPON_TOP + WEAPON_ROW * n, "Unarmed");
  }
}

// Calls visit(pilot) for the group's pilots on duty and at hand.
template <typename Visit>
void ForEachReadyPilot(int16_t id, Visit visit) {
  // The whole list is fetched before the first visit, so a visit may change pilot records, as the
  // repair on opening does. At most 256 pilots are seen.
  int32_t pilots[READY_PILOT_LIMIT];
  const int32_t listed = ListAirGroupPilots(id, pilots, READY_PILOT_LIMIT);
  for (int32_t i = 0; i < listed; ++i) {
    const Pilot& pilot = gPilot[pilots[i]];
    if (pilot.airGroup != id || pilot.fate != FATE_ON_DUTY || pilot.availableTurn != 0) continue;
    visit(pilots[i]);
  }
}

// The group's pilots on duty and at hand (their records put right on opening).
int32_t CountReadyPilots(int16_t id) {
  int32_t ready = 0;
  ForEachReadyPilot(id, [&](int32_t) { ++ready; });
  return ready;
}

void DrawPilotsAndCommander(int16_t id) {
  const AirGroup& group = gAirGroups[id];
  const int32_t ready = CountReadyPilots(id);
  // Without a ready pilot, experience and kills are left out too, although they come from the
  // group's record. The commander is shown either way.
  if (ready > 0) {
    Text(54, 241, "Ready Pilots:");
    Text(174, 241, "%d", ready);
    Text(54, 252, "Average Experience");
    Text(174, 252, "%u", static_cast<unsigned>(group.experience));
    Text(54, 263, "Kills:");
    Text(174, 263, "%d", group.kills);
  }
  if (group.leader <= 0 || !IsLeaderId(group.leader)) return;
  const Leader& leader = gLeaders[group.leader];
  Text(54, 306, "Commander:  %s %.20s", LeaderRankName(leader.rank), leader.name);
  Text(54, 317, "Leadership:");
  Text(118, 317, "%d", leader.skill);
  Text(54, 328, "Inspiration:");
  Text(118, 328, "%d", leader.inspiration);
}

void DrawAircraftType(int16_t typeId) {
  const AircraftType* type = FindAircraftType(typeId);
  if (type == nullptr) return;
  const int32_t r = type->range;
  Text(514, 111, "Maximum Range(hexes/miles)");
  Text(664, 111, "%d / %d", r, r * MILES_PER_HEX);
  Text(514, 122, "Extended Radius(hexes/miles)");
  // Multiplies before dividing, so the miles keep what whole hexes lose: a range of 10 gives 3
  // hexes but 200 miles here, and 2 hexes but 150 miles for the normal radius.
  Text(664, 122, "%d / %d", r / 3, r * MILES_PER_HEX / 3);
  Text(514, 133, "Normal Radius(hexes/miles)");
  Text(664, 133, "%d / %d", r / 4, r * MILES_PER_HEX / 4);
  Text(514, 145, "Maximum Altitude");
  // The step through uint16_t makes a value held as -25536 print as 40000.
  Text(664, 145, "%u", static_cast<unsigned>(static_cast<uint16_t>(type->maxAltitude)));
  Text(514, 156, "Durability:");
  Text(664, 156, "%d", type->durability);
  Text(514, 167, "Manuever:");
  Text(664, 167, "%u", static_cast<unsigned>(type->maneuver));
  // Types below 76 and the rest have separate picture bases: artIndex 3 gives image 240003 for
  // type 75 and 244927 for type 76. When FindImage gives a negative index, no picture is drawn.
  const int32_t base = typeId < FIRST_LATE_PICTURE_TYPE ? EARLY_TYPE_PICTURES : LATE_TYPE_PICTURES;
  const int32_t picture = FindImage(base + type->artIndex);
  if (picture >= 0) DrawImage(&gImage[picture], DesignX(324), DesignY(111), nullptr, 0, PICTURE_ZOOM);
}

void DrawAirGroupInfo(int16_t id) {
  DrawModalScreenBackdrop();
  DrawIdentity(id);
  DrawWeaponLoad(gAirGroups[id]);
  DrawPilotsAndCommander(id);
  DrawAircraftType(gAirGroups[id].aircraftType);
  FinishModalScreen(640, 704, 428);
  SelectTextColor(4);
}

}  // namespace

int32_t AirGroupInfoScreen(int16_t group) {
  if (!IsAirGroupId(group)) return 0;
  // The pilots the screen counts are put right once, as it opens.
  ForEachReadyPilot(group, [](int32_t pilot) { RepairPilotRecord(pilot); });
  gScreenMode = 1;
  gRedrawScreen = 1;
  int32_t result = 0;
  // The exit flag is tested at the bottom, so the page is drawn and polled once even if the flag
  // was already set.
  while (gMainWindow) {
    if (gRedrawScreen) DrawAirGroupInfo(group);
    const int32_t code = PollInput(true, true, 1);
    UpdateHover(0, 0);
    if (code == START_CODE || code == EXIT_ALL_BUTTON) {
      // Only the exit-all button gives 1. START_CODE also sets gExitAllWindows but returns 0,
      // while the back button returns 0 and leaves the flag alone.
      result = code == EXIT_ALL_BUTTON ? 1 : 0;
      gExitAllWindows = 1;
    }
    if (code == BACK_BUTTON || gExitAllWindows == 1) break;
  }
  gRedrawScreen = 0;
  SelectTextColor(4);
  return result;
}
