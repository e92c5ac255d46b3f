/*
 * Gives the editors the words for coded numbers in the data files. Most tables are plain arrays in
 * which an entry's position is its meaning, so inserting or reordering entries changes the text of
 * the codes after it. The number printed in an item is part of the text and can differ from the
 * index: AIRCRAFT_KIND_ITEMS[0] reads "01 - fighter", while DEVICE_TYPE_ITEMS[0] starts with "00".
 * Unit kind codes have gaps, so they are kept as code and text together and found by a search.
 * Indexing an array with [] does not check the range, so a number read from a file needs a check
 * first.
 */
#pragma once

#include <array>
#include <string_view>

// Value-to-text tables of the database and campaign files. Index = stored value. Tables
// named ..._ITEMS hold the exact item texts of the editors' pick lists; tables named
// ..._NAMES hold names that a page puts after the value's number.

// Devices: `d_Type`.
inline constexpr std::array<std::string_view, 27> DEVICE_TYPE_ITEMS = {
    "00 - Aircraft Cannon", "01 - SS Rocket",  "02 - PGM",         "03 - GP Bomb",      "04 - ---",
    "05 - Drop Tank",       "06 - ---",        "07 - ---",         "08 - ---",          "09 - Aircraft Radar",
    "10 - Surface Radar",   "11 - ---",        "12 - AA Gun",      "13 - ---",          "14 - Factory Machine",
    "15 - ---",             "16 - Torpedo",    "17 - DP Gun",      "18 - Naval Gun",    "19 - Army Weapon",
    "20 - ASW",             "21 - Mine",       "22 - AFV",         "23 - Squad",        "24 - Engineer",
    "25 - Vehicle",         "26 - Resource",
};

// Ship classes: `c_Type` (items "%03d- %.20s" of the value and the name).
inline constexpr std::array<std::string_view, 49> SHIP_TYPE_NAMES = {
    "none", "CV",  "CVL", "CVE", "BB",  "BC",   "CA",     "CL",     "CLAA",   "CS",     "DD",  "DE", "APD",
    "SS",   "ML",  "MSW", "AV",  "DM",  "DMS",  "AO",     "AP",     "PC",     "PG",     "PT",  "AG", "AK",
    "LSD",  "LST", "SC",  "LCI", "TK",  "LCM",  "LCVP",   "LSV",    "LSM",    "LSM(R)", "LCI(G)", "LCI(M)",
    "LCI(R)", "LCS(L)", "AVD", "AS", "AD", "AR", "AGC", "AE", "AGP", "MLE", "LCT",
};

// Ship classes and ships: `w_Facing` (items "%02d- %.20s").
inline constexpr std::array<std::string_view, 10> SHIP_FACING_NAMES = {
    "F", "C", "R", "RS", "LS", "A", "none", "none", "none", "none",
};

// Aircraft types: `a_Type`. The item text counts from 01.
inline constexpr std::array<std::string_view, 13> AIRCRAFT_KIND_ITEMS = {
    "01 - fighter",      "02 - fighter bomber", "03 - night fighter",      "04 - dive bomber",
    "05 - level bomber", "06 - recon",          "07 - jet fighter",        "08 - electronic warfare",
    "09 - transport",    "10 - patrol",         "11 - float-plane",        "12 - float-fighter",
    "13- torpedo bomber",
};

// Aircraft types and air groups: `w_Facing` (items "%02d- %.20s").
inline constexpr std::array<std::string_view, 13> AIRCRAFT_FACING_NAMES = {
    "F", "S", "R", "TT", "BT", "TR", "BR", "UP", "none", "none", "none", "INT", "XT",
};

// Pilots `p_Rank` and leaders `o_rank`.
inline constexpr std::array<std::string_view, 53> RANK_ITEMS = {
    "00 - WO - IJA",          "01 - 2LT - IJA",         "02 - 1LT - IJA",         "03 - CPT - IJA",
    "04 - MAJ - IJA",         "05 - LTC - IJA",         "06 - COL - IJA",         "07 - MGEN - IJA",
    "08 - LGEN - IJA",        "09 - GEN - IJA",         "10 - PO2 - IJN",         "11 - PO1 - IJN",
    "12 - CPO - IJN",         "13 - WO - IJN",          "14 - ENS - IJN",         "15 - LTJG - IJN",
    "16 - LT - IJN",          "17 - LCDR - IJN",        "18 - CDR - IJN",         "19 - CPT - IJN",
    "20 - RADM - IJN",        "21 - VADM - IJN",        "22 - ADM - IJN",         "23 - ENS - USN",
    "24 - LTJG - USN",        "25 - LT - USN",          "26 - LCDR - USN",        "27 - CDR - USN",
    "28 - CPT - USN",         "29 - RADM - USN",        "30 - VADM - USN",        "31 - ADM - USN",
    "32 - FO - Allied Army",  "33 - 2LT - Allied Army", "34 - 1LT - Allied Army", "35 - CPT - Allied Army",
    "36 - MAJ - Allied Army", "37 - LTC - Allied Army", "38 - COL - Allied Army", "39 - BGEN - Allied Army",
    "40 - MGEN - Allied Army", "41 - LGEN - Allied Army", "42 - GEN - Allied Army", "43 - PO - ComWealth Air",
    "44 - FO - ComWealth Air", "45 - FLT - ComWealth Air", "46 - SLDR- ComWealth Air", "47 - WCDR- ComWealth Air",
    "48 - GCPT- ComWealth Air", "49 - ACOM- ComWealth Air", "50 - AVM- ComWealth Air", "51 - AM- ComWealth Air",
    "52 - ACM- ComWealth Air",
};

// Air groups `g_cNation` and leaders `o_Nation`.
inline constexpr std::array<std::string_view, 20> NATIONALITY_ITEMS = {
    "00 - None",        "01 - IJ Army",     "02 - IJ Navy",   "03 - ?",         "04 - US Navy",
    "05 - US Army",     "06 - US Marines",  "07 - Australian", "08 - New Zealand", "09 - British",
    "10 - French",      "11 - Dutch",       "12 - Chinese",   "13 - Soviet",    "14 - Indian",
    "15 - Commonwealth", "16 - Philippines", "17 - N17",      "18 - Canada",    "19 - N19",
};

// Locations `l_cNat` and ships `s_cNat` (items "%03d- %.20s"). Codes 0-3 are the Japanese
// side, 4 and above the Allied side.
inline constexpr std::array<std::string_view, 20> NATIONALITY_NAMES = {
    "none",    "IJ Army", "IJ Navy", "N3",      "US Navy",      "US Army",     "US Marines",
    "Australian", "New Zealand", "British", "French", "Dutch", "Chinese", "Soviet", "Indian",
    "Commonwealth", "Philippines", "N17", "Canada", "N19",
};
// Compare a code with >= to find its side: 4 (US Navy) is Allied, 3 (N3) is not. Code 0, "none",
// also falls below this limit, so code that must tell no nationality from a Japanese one has to
// test for 0 separately. NATIONALITY_ITEMS has US Navy at index 4 too, so the limit fits both
// lists.
inline constexpr int FIRST_ALLIED_NATIONALITY = 4;

// Air groups.
inline constexpr std::array<std::string_view, 10> AIR_GROUP_CLASS_ITEMS = {
    "01 - None",  "02 - sentai", "03 - hikotai",  "04 - daitai", "05 - chutai",
    "06 - wing",  "07 - group",  "08 - squadron", "09 - flight", "10 - section",
};
// These codes are not interchangeable with those of SECONDARY_MISSION_ITEMS. The two lists agree
// for 0-3, but Ground Attack takes 4 here and is absent there, so the shared missions after it are
// one higher here: Sweep is 5 against 4, and Training is 12 against 11.
inline constexpr std::array<std::string_view, 15> AIR_MISSION_ITEMS = {
    "00 - None",         "01 - Airfield Attack",        "02 - Port Attack",       "03 - Naval Interdiction",
    "04 - Ground Attack", "05 - Sweep",                 "06 - Escort",            "07 - Recon",
    "08 - Search/CAP",   "09 - Anti-Submarine Warfare", "10 - Supply Transport",  "11 - Troop Transport",
    "12 - Training",     "13 - City Attack",            "14 - Kamikaze",
};
// To turn one of these codes into the matching main mission code, keep 0-3 and add one to 4-11;
// for example 7, Search/CAP, becomes 8. Ground Attack, City Attack and Kamikaze have no entry
// here, so a main mission of 4, 13 or 14 has no secondary counterpart.
inline constexpr std::array<std::string_view, 12> SECONDARY_MISSION_ITEMS = {
    "00 - None",  "01 - Airfield Attack", "02 - Port Attack",            "03 - Naval Interdiction",
    "04 - Sweep", "05 - Escort",          "06 - Recon",                  "07 - Search/CAP",
    "08 - Anti-Submarine Warfare", "09 - Supply Transport", "10 - Troop Transport", "11 - Training",
};
// The texts count from 01 while the index counts from 0: index 0 shows "01 - Day Operations" and
// index 1 shows "02 - Night Operations". Use the item's index as the code, since the number read
// from its text would be one too high.
inline constexpr std::array<std::string_view, 2> NIGHT_DAY_ITEMS = {"01 - Day Operations", "02 - Night Operations"};

// Air groups `g_Kamikaze` and the campaign's yes/no switches.
inline constexpr std::array<std::string_view, 2> YES_NO_ITEMS = {"00 - No", "01 - Yes"};

// Leaders: `o_Type`.
inline constexpr std::array<std::string_view, 7> LEADER_TYPE_ITEMS = {
    "00 - None",         "01 - Headquarters", "02 - Large Ground Unit", "03 - Small Ground Unit",
    "04 - Task Force",   "05 - Ship",         "06 - Air Unit",
};

// Locations: `l_Type`; the item text shows the value plus one.
inline constexpr std::array<std::string_view, 15> LOCATION_TYPE_ITEMS = {
    "01 - ---",          "02 - base",           "03 - ---",           "04 - AA unit",
    "05 - headquarters", "06 - airfield",       "07 - ---",           "08 - infantry unit",
    "09 - armored unit", "10 - artillery unit", "11 - engineer unit", "12 - coastal defense unit",
    "13 - task force",   "14 - ---",            "15 - ---",
};
// Locations: `l_mission` of a task force.
inline constexpr std::array<std::string_view, 13> TASK_FORCE_MISSION_ITEMS = {
    "00 - None",               "01 - Air Operations",        "02 - Surface Combat",
    "03 - Bombardment",        "04 - Fast Transport",        "05 - Transport",
    "06 - Replenishment",      "07 - Surface Mine Operations", "08 - Submarine Patrol",
    "09 - Submarine Mine Operations", "10 - Submarine Transport", "11 - ASW Operations",
    "12- Escort Mission",
};
// Locations: `l_stance`; the fifth item is empty.
inline constexpr std::array<std::string_view, 5> STANCE_ITEMS = {
    "00 - Defend", "01 - Bombardment", "02 - Cautious Attack", "03 - Shock Attack", "",
};
// The sense is negative: 0 allows retirement and 1 forbids it, so this switch must not be shown
// with YES_NO_ITEMS.
inline constexpr std::array<std::string_view, 2> RETIREMENT_ITEMS = {"00 - Allowed", "01 - Not Allowed"};
// Here 1 turns the behaviour on, the reverse of the retirement switch above, so the two cannot
// share a test for nonzero.
inline constexpr std::array<std::string_view, 2> REACTION_ITEMS = {"00 - Don't react to enemy TF",
                                                                   "01 - React to enemy TF"};

// Locations: unit kind codes `l_Suffix` = type × 10 + k. Codes not listed have empty texts.
struct UnitKind {
  // Dividing by 10 gives the location type as an index into LOCATION_TYPE_ITEMS, and the remainder
  // is k. For example 109 gives type 10, "11 - engineer unit", and k = 9, Base Force. The listed
  // codes have k from 1 to 9; a k of 10 would run into the next type's codes.
  int code;
  // Not unique: "Brigade" stands for 42, 44, 72 and 98, so a name alone cannot be turned back into
  // its code.
  std::string_view name;       // item of the `l_Suffix` list
  // Stored rather than derived, because it is not always a shortening of the name: code 107 is
  // "Naval Construction Battalion" in full but "SeaBees" here. Short texts repeat as well, as
  // "Div" does for 45 and 71.
  std::string_view shortText;  // shown after a location's name in its list line
};
// Editor texts; the game's table (world/display_names.cpp) words codes 47 and 79 as its screens show them.
inline constexpr std::array<UnitKind, 55> UNIT_KINDS = {{
    {31, "AA Regiment", "AA Rgt"},
    {32, "AA Battalion", "AA Bn"},
    {33, "AA Division", "AA Div"},
    {34, "AAA Auto-weapons Battalion", "AAA Auto Bn"},
    {35, "AA Machinecannon Company", "AA MC Co"},
    {36, "Field AA Battalion", "Fld AA Bn"},
    {37, "Coast AA Regiment", "Cst AA Rgt"},
    {41, "Detachment", "Det"},
    {42, "Brigade", "Bde"},
    {43, "Mixed Brigade", "Mixed Bde"},
    {44, "Brigade", "Bde"},
    {45, "Division", "Div"},
    {46, "Army", "Army"},
    {47, "Group", "Group"},
    {48, "Corps", "Corps"},
    {71, "Division", "Div"},
    {72, "Brigade", "Bde"},
    {73, "Regimental Combat Team", "RCT"},
    {74, "Regiment", "Rgt"},
    {75, "Battalion", "Bn"},
    {76, "SNLF", "SNLF"},
    {77, "Cavalry Division", "Cav Div"},
    {78, "Corps", "Corps"},
    {79, "Naval Garrison Unit", "Nav Gsn"},
    {81, "Tank Division", "Tank Div"},
    {82, "Tank Brigade", "Tank Bde"},
    {83, "Tank Regiment", "Tank Rgt"},
    {84, "Tank Battalion", "Tank Bn"},
    {85, "Tank Corps", "Tank Corps"},
    {86, "Mechanized Corps", "Mech Corps"},
    {87, "Tank Destroyer Battalion", "TD Bn"},
    {88, "Tank Destroyer Company", "TD Co"},
    {91, "Field Artillery Regiment", "FA Rgt"},
    {92, "Field Artillery Battalion", "FA Bn"},
    {93, "Mountain Gun Regiment", "Mtn Gun Rgt"},
    {94, "AT Gun Regiment", "AT Rgt"},
    {95, "Battalion", "Bn"},
    {96, "Defense Battalion", "Def Bn"},
    {97, "Artillery Division", "Art Div"},
    {98, "Brigade", "Bde"},
    {99, "Regiment", "Rgt"},
    {101, "Engineer Regiment", "Engr Rgt"},
    {102, "Engineer Battalion", "Engr Bn"},
    {103, "Construction Regiment", "Const Rgt"},
    {104, "Construction Battalion", "Const Bn"},
    {105, "Pioneer Regiment", "Pion Rgt"},
    {106, "Pioneer Battalion", "Pion Bn"},
    {107, "Naval Construction Battalion", "SeaBees"},
    {108, "Engineer Aviation Battalion", "EAB"},
    {109, "Base Force", "Base Force"},
    {111, "Coastal Gun Regiment", "Cst Gun Rgt"},
    {112, "Coastal Gun Battalion", "Cst Gun Bn"},
    {113, "Coastal Artillery Regiment", "Cst Art Rgt"},
    {114, "Coastal Artillery Battalion", "Cst Art Bn"},
    {115, "Fortress", "Fort"},
}};

// Long name and short text of a unit kind code; empty for codes without text.
constexpr const UnitKind* FindUnitKind(int code) {
  // The codes are sparse, so they cannot serve as an index and the table is searched from the
  // front. The loop variable has to stay a reference: with a copy, the address returned below
  // would point to a local that is gone after the return.
  for (const UnitKind& kind : UNIT_KINDS) {
    // The first match wins, so a second entry with the same code would be hidden. The pointer
    // leads into the constant table, which lasts as long as the program, and the caller must not
    // free it.
    if (kind.code == code) return &kind;
  }
  // Reached for gaps between the listed codes, such as 38 or 40, and for 0 or negative numbers. A
  // direct caller must test for null before using the result, as the two functions below do.
  return nullptr;
}
// Code 73 gives "Regimental Combat Team". The view refers to a string literal, so it can be kept
// without copying the text.
constexpr std::string_view UnitKindName(int code) {
  const UnitKind* kind = FindUnitKind(code);
  // An unlisted code gives a view of length 0 whose data() is null, so test it with empty() and do
  // not pass data() on as a C string.
  return kind ? kind->name : std::string_view{};
}
// Same lookup as UnitKindName but for the compact wording: code 73 gives "RCT".
constexpr std::string_view UnitKindShortText(int code) {
  const UnitKind* kind = FindUnitKind(code);
  // The empty result lets a caller append the text without first asking whether the code is
  // listed; code 40, for instance, adds nothing.
  return kind ? kind->shortText : std::string_view{};
}

// Campaign file.
inline constexpr std::array<std::string_view, 6> WEATHER_ITEMS = {
    "00 - Clear", "01 - Partly Cloudy", "02 - Cloudy", "03 - Overcast", "04 - Rain", "05 - Thunderstorm",
};
// The codes rise with the amount of support, so they can be compared by size as well as looked up.
inline constexpr std::array<std::string_view, 3> CARRIER_PRIORITY_ITEMS = {
    "00 - No Support", "01 - Limited Support", "02 - Maximum Support",
};
// From 1 the directions run clockwise from north-east to north-west, and plain north has no code.
// That there are eight entries, as many as there are modules, is no link between the two: the
// index is a direction code, not a module number.
inline constexpr std::array<std::string_view, 8> MODULE_ZONE_ITEMS = {
    "00 - None", "01 - N. East", "02 - East", "03 - S. East", "04 - South", "05 - S. West", "06 - West", "07 - N. West",
};
// Indexed by the module number 0-7 used in the campaign file's module fields. The number in the
// text restarts for each side, so module 6 is "Allied Module 3". The Allied names begin at index
// 4, which has to stay in step with FIRST_ALLIED_MODULE, as the length has to with MODULE_COUNT.
inline constexpr std::array<std::string_view, 8> MODULE_NAMES = {
    "IJ Module 1",     "IJ Module 2",     "IJ Module 3",     "IJ Module 4",
    "Allied Module 1", "Allied Module 2", "Allied Module 3", "Allied Module 4",
};
