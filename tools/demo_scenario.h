#pragma once
#include <cstddef>
#include <string_view>

#include "dbfiles/scenario_images.h"
#include "world/hex_map.h"

// The demo scenario: a small campaign of both sides starting on 7 December 1941, made
// up from code. Slots 0-25 belong to the released scenarios, so it lives in slot 26.
constexpr int DEMO_SCENARIO_SLOT = 26;
// The slot comment is the scenario's title in the front end's lists; the editors take
// comments of at most SLOT_COMMENT_LIMIT characters.
constexpr size_t SLOT_COMMENT_LIMIT = 35;
inline constexpr std::string_view DEMO_SCENARIO_COMMENT = "Demo: Sarel Straits, December 1941";
static_assert(DEMO_SCENARIO_COMMENT.size() <= SLOT_COMMENT_LIMIT);

// Database record numbers the demo uses; tests build worlds from them.
namespace demo {
constexpr int ARMY_HQ_JAPANESE = 4;        // default headquarters of nationality 1
constexpr int FLEET_HQ_JAPANESE = 27;      // of nationality 2
constexpr int FLEET_HQ_ALLIED = 102;       // of nationality 4
constexpr int ARMY_HQ_ALLIED = 104;        // of nationality 5
constexpr int PORT_KESSEN = 220;           // Japanese main base: port and airfield
constexpr int TOBARI_FIELD = 221;          // Japanese airfield
constexpr int PORT_HALYARD = 300;          // Allied main base
constexpr int CAPE_MERIDIAN = 301;         // Allied base
constexpr int SABLE_BEACH = 302;           // a base without port or airfield: a beach
constexpr int CORRAN_ATOLL = 303;          // contested island base
constexpr int STRIKING_FORCE = 3500;       // task-force records: 3500-3899 side 0,
constexpr int TRANSPORT_GROUP = 3501;      //   3900-3999 side 1
constexpr int CARRIER_FORCE = 3900;
constexpr int SUBMARINE_PATROL = 3901;
constexpr int RAIDING_FORCE = 3502;        // meet at Corran Atoll on the first day
constexpr int CORRAN_ESCORT = 3902;
constexpr int LANDING_FORCE = 907;         // a Japanese unit landed on Corran Atoll
constexpr int JAPANESE_CARRIER = 1;        // ship records
constexpr int ALLIED_CARRIER = 3001;       // Allied ships are records 3000 and up
}  // namespace demo

// Fills the nine images of the demo scenario (they start as zeros).
void FillDemoScenario(ScenarioImages& images);

// Fills the 151 x 151 hex map of the demo: sea with the land masses, coasts and roads
// around the scenario's places.
void BuildDemoHexMap(HexCell* cells);
