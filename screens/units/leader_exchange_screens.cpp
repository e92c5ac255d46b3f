/*
 * Lets the player replace the commander of a ground unit, an air group, a ship or a task force
 * against political points. Each entry function checks the record id, sees to a first commander
 * where the post is empty, and opens an ExchangeScreen that carries the choice to the end.
 * RunExchangeScreen then reads the side's points, scans the leader table for candidates, adds
 * spares when there are few, and loops over drawing and input. Within that loop nothing is paid
 * and no command changes until Done is pressed on a different leader; Back leaves the present
 * commander in place.
 */
#include "screens/units/leader_exchange_screens.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/scroll_list.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/hover_hints.h"
#include "screens/screen_layout.h"
#include "screens/units/command_choice_frame.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/leader.h"
#include "world/leader_choice.h"
#include "world/leaders.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/task_force_services.h"

namespace {

// Counts everyone in the list, the present commander too: with him and two candidates found, three
// spares are asked for.
constexpr int32_t ENOUGH_CANDIDATES = 5;
constexpr int32_t TEXT_X = 460;
constexpr int32_t LIST_RIGHT = 440;
constexpr int32_t NAVAL_JAPANESE = 2;
constexpr int32_t NAVAL_OTHER = 4;
constexpr int32_t RANK_CPT_JAPANESE = 19;
constexpr int32_t RANK_CPT_ALLIED = 28;
constexpr ListColumn COLUMNS[] = {{30, SORT_TEXT}, {170, SORT_INTEGER}, {240, SORT_INTEGER}, {310, SORT_TEXT},
                                  {360, SORT_INTEGER}};
constexpr int32_t COLUMN_COUNT = 5;
constexpr const char* HEADERS[COLUMN_COUNT] = {"Name", "Leadership", "Inspiration", "Rank", "Points"};
// Each header x is its column's x in COLUMNS plus 30, as 170 gives 200 and 360 gives 390, so the
// two tables must change together.
constexpr int32_t HEADER_X[COLUMN_COUNT] = {60, 200, 270, 340, 390};

enum class Command { Unit, Air, Captain, Fleet };

// One visit to the screen. RunExchangeScreen fills in side and points; present stays as opened
// while chosen follows the clicks.
struct ExchangeScreen {
  Command command = Command::Unit;
  int16_t record = 0;       // location, air group, ship or task force
  int16_t flagship = 0;     // fleet commander screen
  int32_t present = 0;      // the commander at opening
  int32_t points = 0;       // the side's points at opening
  int16_t side = 0;
  int32_t chosen = 0;
  // An index in here is also the offset of the row's button code, so the order must not change
  // between a draw and the next click.
  std::vector<int32_t> entries;
  ListSort sort{-1, 0};
};

bool IsLeader(int32_t id) { return IsLeaderId(id); }
const Leader& LeaderOf(int32_t id) { return gLeaders[id]; }

// Also called with a ship's taskForceId, which may name no task force; the id test keeps such a
// value from indexing gLocations.
bool IsSubmarineMission(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return false;
  const uint8_t mission = gLocations[taskForce].mission;
  return mission >= 8 && mission <= 10;
}

// A unit with a parent takes the parent's nationality, looked up one level only. A parent id from
// FIRST_TF_ID up is ignored and the unit's own row counts.
uint8_t UnitNationality(int16_t unit) {
  const Location& row = gLocations[unit];
  const int16_t parent = row.parentUnit;
  return parent > 0 && parent < FIRST_TF_ID ? gLocations[parent].nationality : row.nationality;
}

// The direct parent group's nationality goes before the group's own.
uint8_t GroupNationality(int16_t group) {
  const int16_t parent = gAirGroups[group].parentGroup;
  return IsAirGroupId(parent) ? gAirGroups[parent].nationality : gAirGroups[group].nationality;
}

int32_t RequiredCaptainRank(int16_t ship) {
  const Ship& s = gShips[ship];
  return CaptainRank(GetShipType(ship), s.nationality);
}

// Decides whether a leader suits this kind of post; ScanCandidates has by then tested that he is
// in service, has arrived and can be paid for. The id indexes the leader table unchecked, so it
// must be a valid slot.
bool FitsScreen(const ExchangeScreen& screen, int32_t id) {
  const Leader& l = LeaderOf(id);
  switch (screen.command) {
    case Command::Unit: {
      const Location& row = gLocations[screen.record];
      return IsLeaderNationalityAllowed(l.nationality, UnitNationality(screen.record), row.hq) &&
             CanLeaderCommand(static_cast<int16_t>(id), screen.record);
    }
    case Command::Air:
      return l.nationality == GroupNationality(screen.record) &&
             CanLeaderCommandAirGroup(static_cast<int16_t>(id), screen.record) && IsAirLeaderFree(id, screen.record);
    case Command::Captain: {
      // Without points nobody could be paid for: only the unit and air screens form
      // spares then, and those do not qualify.
      if (screen.points <= 0) break;
      const int32_t rank = RequiredCaptainRank(screen.record);
      // A required rank of 20 would accept 20 and 19, but a required 19 or 28 accepts only itself.
      const bool exactOnly = rank == RANK_CPT_JAPANESE || rank == RANK_CPT_ALLIED;
      return l.type == LEADER_SHIP && l.nationality == gShips[screen.record].nationality &&
             (l.rank == rank || (!exactOnly && l.rank == rank - 1));
    }
    case Command::Fleet: {
      // A headquarters leader can lead a fleet only with nationality 2 or 4. A task force leader
      // needs no more than the flagship's nationality. Without a flagship there is nothing to
      // match and nobody fits.
      const bool kind = l.type == LEADER_TASK_FORCE ||
                        (l.type == LEADER_HEADQUARTERS && (l.nationality == NAVAL_JAPANESE || l.nationality == NAVAL_OTHER));
      return kind && IsShipId(screen.flagship) && l.nationality == gShips[screen.flagship].nationality;
    }
  }
  return false;
}

// Free leaders in service, present now, that the side can pay for and that fit.
void ScanCandidates(ExchangeScreen& screen) {
  if (screen.points <= 0) return;
  for (int32_t id = 1; id < MAX_LEADERS; ++id) {
    const Leader& l = LeaderOf(id);
    if (IsFreeLeaderSlot(l) || !IsLeaderFree(id) || id == screen.present || l.arrivalTurn != 0) continue;
    // The unit and air screens scan a second time after forming spares, and a task force's list
    // may already hold the flagship's captain, so leaders listed before are passed over.
    if (std::find(screen.entries.begin(), screen.entries.end(), id) != screen.entries.end()) continue;
    // A price equal to the points is still affordable: with 50 points a cost of 50 stays in and 51
    // drops out.
    if (LeaderExchangeCost(screen.present, id) > screen.points) continue;
    if (FitsScreen(screen, id)) screen.entries.push_back(id);
  }
}

// Spare leaders fill the list up to five where the table has room.
void AddSpareLeaders(ExchangeScreen& screen) {
  if (static_cast<int32_t>(screen.entries.size()) >= ENOUGH_CANDIDATES) return;
  const int32_t missing = ENOUGH_CANDIDATES - static_cast<int32_t>(screen.entries.size());
  switch (screen.command) {
    case Command::Unit: {
      const Location& row = gLocations[screen.record];
      const int16_t source = row.parentUnit > 0 ? 0 : screen.record;
      // The results of these calls are not used, so the scan below has to find the new leaders in
      // the table, where they must pass the same tests as the others. The id goes in negated here,
      // while ExchangeUnitLeaderScreen passes it positive to give the unit its first leader.
      for (int32_t k = 0; k < missing; ++k)
        AssignLeader(static_cast<int16_t>(-screen.record), source, UnitNationality(screen.record));
      ScanCandidates(screen);
      break;
    }
    case Command::Air:
      for (int32_t k = 0; k < missing; ++k) AssignAirGroupLeader(-screen.record, screen.record);
      ScanCandidates(screen);
      break;
    case Command::Captain: {
      // Without points nobody could be paid for: only the unit and air screens form
      // spares then, and those do not qualify.
      if (screen.points <= 0) break;
      const int32_t rank = RequiredCaptainRank(screen.record);
      const int32_t nationality = IsLeader(screen.present) ? LeaderOf(screen.present).nationality : 0;
      for (int32_t k = 0; k < missing; ++k) {
        // Spare captains come back by id and go straight into the list, without the price test of
        // ScanCandidates; the comparison in Exchange is what stops one that costs too much.
        const int32_t id = AssignShipCaptain(static_cast<int16_t>(-screen.record), rank, nationality);
        if (id > 0) screen.entries.push_back(id);
      }
      break;
    }
    case Command::Fleet: {
      if (screen.points <= 0) break;
      // Spares are asked for at the present commander's rank and nationality. Without a commander
      // both go in as 0, the values the entry functions pass for a ship with no captain.
      const int32_t rank = IsLeader(screen.present) ? LeaderOf(screen.present).rank : 0;
      const int32_t nationality = IsLeader(screen.present) ? LeaderOf(screen.present).nationality : 0;
      for (int32_t k = 0; k < missing; ++k) {
        const int32_t id = AssignShipCaptain(static_cast<int16_t>(-screen.record), rank, nationality);
        if (id <= 0) continue;
        // Fleet spares come from AssignShipCaptain too, so their type is changed here to the one
        // the fleet screen looks for.
        gLeaders[id].type = LEADER_TASK_FORCE;
        screen.entries.push_back(id);
      }
      break;
    }
  }
}

// The best kind of ship or fleet for a naval leader: 0 carrier, 1 surface (or submarine),
// 2 transport or invasion, 3 anything else.
int32_t BestNavalKind(const Leader& l) {
  // Air wins every tie, and naval wins a tie with land: air 40, naval 40, land 30 gives 0, while
  // air 30, naval 40, land 40 gives 1.
  if (l.air >= l.naval && l.air >= l.land) return 0;
  if (l.naval > l.air && l.naval >= l.land) return 1;
  // Land is the highest of the three here, yet must be over 50 to count: 51 gives 2 and 50 gives
  // 3.
  return l.land > 50 ? 2 : 3;
}

// The first test that matches wins, so their order is part of the rule. On the unit screen, land
// 45 with aggression 70 misses the assault test on land and gives a combat unit, or a front line
// headquarters for a headquarters leader.
std::string Recommendation(const ExchangeScreen& screen, const Leader& l) {
  const int32_t land = l.land, air = l.air, naval = l.naval, aggression = l.aggression;
  switch (screen.command) {
    case Command::Unit: {
      std::string text = "He is best qualified to command ";
      if (l.type == LEADER_HEADQUARTERS) {
        if (land > 50 && aggression > 50) return text + "an assault headquarters.";
        if (land > 40 && aggression > 40) return text + "a front line headquarters.";
        if (air > 60) return text + "an air headquarters.";
        return text + "a rear area headquarters.";
      }
      if (land > 50 && aggression > 50) return text + "an assault unit.";
      if (land > 40 && aggression > 40) return text + "a combat unit.";
      return text + "a rear area unit.";
    }
    case Command::Air: {
      std::string text = "He is best qualified to command ";
      // Aggression goes before the skills: 65 gives a fighter formation whatever land and naval
      // are.
      if (aggression > 64) return text + "a fighter formation.";
      if (land > 19) return text + "a bombing formation.";
      if (naval > 10) return text + "a patrol formation.";
      return text + "an air transport formation.";
    }
    case Command::Captain: {
      const int16_t taskForce = gShips[screen.record].taskForceId;
      static const char* const KINDS[4] = {"a carrier.", "a surface combat ship.", "an attack transport.",
                                           "a cargo or coastal ship."};
      const int32_t b = BestNavalKind(l);
      // Only the surface kind turns into a submarine, and only while the ship's task force is on a
      // submarine mission.
      return std::string("He is best qualified to command ") +
             (b == 1 && IsSubmarineMission(taskForce) ? "a submarine." : KINDS[b]);
    }
    case Command::Fleet: {
      static const char* const KINDS[4] = {"a carrier fleet commander.", "a surface fleet commander.",
                                           "an invasion fleet commander.", "a staff officer"};
      const int32_t b = BestNavalKind(l);
      return std::string("He is best qualified as ") +
             (b == 1 && IsSubmarineMission(screen.record) ? "a submarine fleet commander." : KINDS[b]);
    }
  }
  return "";
}

// The other kinds a naval leader would also do well; "" when there are none.
std::string AlsoSuited(const Leader& l, bool fleet) {
  const int32_t b = BestNavalKind(l);
  // A kind is added when its skill is over 50 and Recommendation has not already named it. Kind 3
  // leaves nothing to add, since land is then the highest skill and at most 50. For a fleet, naval
  // 70, air 60 and land 55 give "a carrier or invasion fleet."
  const bool carrier = l.air > 50 && b != 0, surface = l.naval > 50 && b != 1, transport = l.land > 50 && b != 2;
  if (!carrier && !surface && !transport) return "";
  std::string text = "He is also well suited to command ";
  const char* surfaceWord = fleet ? "surface " : "surface combat ";
  const char* transportWord = fleet ? "invasion " : "attack transport ";
  if (carrier || surface) {
    if (carrier) {
      text += fleet ? "a carrier " : "a carrier.";
      if (surface) text += std::string("or ") + surfaceWord;
    } else {
      text += std::string("a ") + surfaceWord;
    }
    if (transport) text += std::string("or ") + transportWord;
  } else {
    text += fleet ? "an invasion " : "an attack transport ";
  }
  return text + (fleet ? "fleet." : "ship.");
}

void Text(int32_t x, int32_t y, const char* format, auto... args) { DrawFormattedText(DesignX(x), DesignY(y), format, args...); }

// Reads the chosen leader's row without a test, so the caller must first check that there is one.
void DrawEvaluation(const ExchangeScreen& screen) {
  const Leader& l = LeaderOf(screen.chosen);
  const bool fleet = screen.command == Command::Fleet;
  Text(TEXT_X, 60, fleet ? "Evaluation of %.20s" : "Evaluation of %.20s:", l.name);
  Text(TEXT_X, 84, "%s %.20s is known to be %s", LeaderRankName(l.rank), l.name, LeaderAbilityWord(l.skill));
  Text(TEXT_X, 98, "and %s officer.", LeaderTemperamentWord(l.aggression));
  Text(TEXT_X, 124, "%s", Recommendation(screen, l).c_str());
  if (screen.command == Command::Captain || fleet) {
    const std::string also = AlsoSuited(l, fleet);
    if (!also.empty()) Text(TEXT_X, 152, "%s", also.c_str());
  }
  Text(TEXT_X, 154, "Naval Skill:  %d\n", l.naval);
  Text(TEXT_X, 168, "Air Skill:  %d\n", l.air);
  Text(TEXT_X, 182, "Land Skill:  %d\n", l.land);
  Text(TEXT_X, 196, "Admin Skill:  %d\n", l.admin);
  Text(TEXT_X, 208, "Aggression:  %d\n", l.aggression);
}

const char* Title(Command command) {
  switch (command) {
    case Command::Unit: return "Choose Commander";
    case Command::Air: return "Choose Leader";
    case Command::Captain: return "Choose Ships Captain";
    case Command::Fleet: return "Choose Fleet Commander";
  }
  return "";
}

const char* CurrentFormat(Command command) {
  switch (command) {
    case Command::Captain: return "Current Captain: %s %.20s - %d points";
    case Command::Fleet: return "Current Commander: %s %.20s - %d points";
    default: return "Current Leader: %s %.20s - %d points";
  }
}

// Rebuilds the whole list from entries at each redraw, so a new choice or sort order shows up once
// gRedrawScreen is set.
void DrawExchangeScreen(const ExchangeScreen& screen) {
  DrawCommandChoiceFrame();
  if (IsLeader(screen.present)) {
    const Leader& p = LeaderOf(screen.present);
    Text(TEXT_X, 0, CurrentFormat(screen.command), LeaderRankName(p.rank), p.name, p.politicalValue);
  }
  // No price is asked for while the present commander is still chosen or nobody is.
  if (screen.chosen == screen.present || !IsLeader(screen.chosen)) {
    Text(TEXT_X, 15, "Exchange will cost 0 political points");
  } else {
    Text(TEXT_X, 15, "Exchange will cost %d political points", LeaderExchangeCost(screen.present, screen.chosen));
  }
  Text(TEXT_X, 30, "Political Points Available:   %d", gCampaignState.politicalPoints[screen.side]);
  if (IsLeader(screen.chosen)) DrawEvaluation(screen);
  Text(60, -11, "%s", Title(screen.command));
  for (int32_t c = 0; c < COLUMN_COUNT; ++c) {
    CreateLabelButton(FIRST_SORT_CODE + c, DesignX(HEADER_X[c]), DesignY(5), 0, "%s", HEADERS[c]);
    AddHint(FIRST_SORT_CODE + c, "Sort by %s", HEADERS[c]);
  }
  Text(390, -6, "Political");
  const Rect list = OpenCommandChoiceList(LIST_RIGHT);
  for (size_t i = 0; i < screen.entries.size(); ++i) {
    const int32_t row = static_cast<int32_t>(i);
    const int32_t id = screen.entries[i];
    const Leader& l = LeaderOf(id);
    const int32_t y = LIST_ROW_HEIGHT * row;
    // The row code holds the index in entries, by which RunExchangeScreen finds the leader again.
    // The sort below acts on the list's rows and leaves entries in its own order.
    AddCommandChoiceRow(row, list, COLUMNS[0].x, id == screen.chosen, l.name);
    AddHint(COMMAND_CHOICE_ROW + row, "Pick %.20s", l.name);
    AddScrollListText(0, COLUMNS[1].x, y, "%d", l.skill);
    AddScrollListText(0, COLUMNS[2].x, y, "%d", l.inspiration);
    AddScrollListText(0, COLUMNS[3].x, y, "%s", LeaderRankName(l.rank));
    AddScrollListText(0, COLUMNS[4].x, y, "%d", l.politicalValue);
  }
  ListColumn columns[COLUMN_COUNT];
  std::copy(std::begin(COLUMNS), std::end(COLUMNS), columns);
  // Only the name column is shifted by the list's left edge; the other four keep the x their text
  // was added at. The copy is needed because COLUMNS is constant.
  columns[0].x += list.left;
  SortListRows(columns, COLUMN_COUNT, screen.sort);
  FinishCommandChoiceScreen();
}

// Clears the leader's end of the links only. The record still names him until Exchange writes the
// new leader there, so the two steps belong together. An empty post has no leader to clear and is
// passed over.
void DropLinks(int32_t leader) {
  if (!IsLeader(leader)) return;
  Leader& l = gLeaders[leader];
  l.locationId = 0;
  l.shipId = 0;
  l.airGroupId = 0;
}

// Charges the side and hands over the post. A link is kept at both ends, as an id in the record
// and an id in the leader, and both must be set or the tables disagree.
void Exchange(ExchangeScreen& screen) {
  const int32_t p = screen.present, x = screen.chosen;
  const int32_t cost = LeaderExchangeCost(p, x);
  int32_t& points = gCampaignState.politicalPoints[screen.side];
  Leader& chosen = gLeaders[x];
  switch (screen.command) {
    case Command::Unit:
      // Everybody but the present commander in the unit and air lists has passed the price test of
      // ScanCandidates, so these two cases charge without asking again.
      points -= cost;
      DropLinks(p);
      gLocations[screen.record].leader = static_cast<int16_t>(x);
      chosen.locationId = screen.record;
      break;
    case Command::Air:
      points -= cost;
      DropLinks(p);
      gAirGroups[screen.record].leader = x;
      chosen.airGroupId = screen.record;
      break;
    case Command::Captain:
      // points is the live balance and screen.points the one at opening. Returning here leaves
      // captain and balance untouched; a side with nothing left gets no new captain even at cost
      // 0.
      if (cost > screen.points || points <= 0) return;
      points -= cost;
      DropLinks(p);
      gShips[screen.record].captain = static_cast<int16_t>(x);
      chosen.shipId = screen.record;
      break;
    case Command::Fleet: {
      // The flagship's captain and the spares are listed without a price test, so the cost is
      // compared here. Unlike for a ship's captain, a free exchange passes with 0 points.
      if (cost > screen.points) return;
      points -= cost;
      const int16_t captain = IsShipId(screen.flagship) ? gShips[screen.flagship].captain : 0;
      if (p != captain) {
        DropLinks(p);
      } else if (IsLeader(p)) {
        // The flagship's captain stays aboard but no longer commands the task force.
        gLeaders[p].locationId = 0;
      }
      gLocations[screen.record].leader = static_cast<int16_t>(x);
      chosen.locationId = screen.record;
      // The new commander goes aboard the flagship without becoming its captain; the ship's own
      // captain field stays as it was.
      chosen.shipId = screen.flagship;
      break;
    }
  }
}

void RunExchangeScreen(ExchangeScreen& screen) {
  BeginCommandChoiceScreen();
  // An acting side other than the Allied one counts as Japanese, so the index into politicalPoints
  // is one of the two.
  screen.side = gAiActingSide == SIDE_ALLIED ? SIDE_ALLIED : SIDE_JAPANESE;
  screen.points = gCampaignState.politicalPoints[screen.side];
  // The points must be read before this, as both the scan and the spares test them, and the spares
  // only fill up what the scan left short.
  ScanCandidates(screen);
  AddSpareLeaders(screen);
  // Kept so that Done on an unchanged choice costs nothing and rewrites no links.
  const int32_t opening = screen.chosen;
  // The loop also ends when the main window is gone; no exchange is made then, but the closing
  // call below still runs.
  while (gMainWindow) {
    if (gRedrawScreen) DrawExchangeScreen(screen);
    const int32_t code = PollCommandChoice();
    if (code == COMMAND_CHOICE_DONE) {
      if (IsLeader(screen.chosen) && screen.chosen != opening) Exchange(screen);
      break;
    }
    if (code == BACK_BUTTON) break;
    const int32_t row = code - COMMAND_CHOICE_ROW;
    if (code >= FIRST_SORT_CODE && code < FIRST_SORT_CODE + COLUMN_COUNT) {
      ClickSortColumn(screen.sort, code - FIRST_SORT_CODE);
      gRedrawScreen = 1;
    } else if (row >= 0 && row < static_cast<int32_t>(screen.entries.size())) {
      screen.chosen = screen.entries[row];
      gRedrawScreen = 1;
    } else {
      IdleCommandChoice();
    }
  }
  EndCommandChoiceScreen();
}

// The list opens with the present commander (when there is one).
// The screen for the record's commander, who stands first among the choices.
ExchangeScreen OpenExchange(Command command, int16_t record, int32_t present) {
  // An empty post opens with an empty list and no choice. flagship stays 0 until the task force
  // entry sets it.
  ExchangeScreen screen;
  screen.command = command;
  screen.record = record;
  screen.present = present;
  screen.chosen = present;
  if (IsLeader(present)) screen.entries.push_back(present);
  return screen;
}

}  // namespace

void ExchangeUnitLeaderScreen(int16_t unit) {
  // Task forces share gLocations with the units but have their own screen, so their ids are turned
  // away.
  if (unit < 1 || unit >= FIRST_TF_ID) return;
  // The leader is read from the unit again after this call, so the screen opens with the new one
  // as present commander.
  if (gLocations[unit].leader == 0) AssignLeader(unit, 0, UnitNationality(unit));
  ExchangeScreen screen = OpenExchange(Command::Unit, unit, gLocations[unit].leader);
  RunExchangeScreen(screen);
}

void ExchangeAirLeaderScreen(int16_t group) {
  if (!IsAirGroupId(group)) return;
  if (!IsLeader(gAirGroups[group].leader)) SelectAirGroupCommander(group);
  ExchangeScreen screen = OpenExchange(Command::Air, group, gAirGroups[group].leader);
  RunExchangeScreen(screen);
}

void ExchangeCaptainScreen(int16_t ship) {
  if (!IsShipId(ship) || gShips[ship].classId == 0) return;
  if (!IsLeader(gShips[ship].captain)) AssignShipCaptain(ship, 0, 0);
  ExchangeScreen screen = OpenExchange(Command::Captain, ship, gShips[ship].captain);
  RunExchangeScreen(screen);
}

void ExchangeTaskForceCommanderScreen(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  // Runs before tf.flagship is read, so that the screen works with the flagship this call leaves
  // there.
  ChooseTaskForceFlagship(taskForce);
  Location& tf = gLocations[taskForce];
  const int16_t flagship = IsShipId(tf.flagship) ? tf.flagship : 0;
  int32_t captain = 0;
  if (flagship > 0) {
    if (!IsLeader(gShips[flagship].captain)) AssignShipCaptain(flagship, 0, 0);
    captain = gShips[flagship].captain;
    // A task force without a commander gets its flagship's captain at no charge; he keeps his ship
    // and holds both posts.
    if (!IsLeader(tf.leader) && IsLeader(captain)) {
      tf.leader = static_cast<int16_t>(captain);
      gLeaders[captain].shipId = flagship;
      gLeaders[captain].locationId = taskForce;
    }
  }
  // Opens on the captain so that he heads the list, then makes the actual commander present and
  // chosen. If they are two men both are listed, if one he is listed once.
  ExchangeScreen screen = OpenExchange(Command::Fleet, taskForce, captain);
  screen.flagship = flagship;
  screen.present = tf.leader;
  screen.chosen = tf.leader;
  if (IsLeader(tf.leader) && tf.leader != captain) screen.entries.push_back(tf.leader);
  RunExchangeScreen(screen);
}
