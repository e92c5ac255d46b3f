#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>

#include "ai/planning/area_operations.h"

// The Allied theatre planners of headquarters 9 and 10, and the steps every Allied
// planner is built from. A planner's result is the objective it chose, 0 when none.

int16_t RunHq9ObjectivePlanLate();
int16_t RunHq9ObjectivePlanEarly();
int16_t RunHq9PreparingPlan();
int16_t RunHq10ObjectivePlan();
int16_t RunHq10PreparingPlan();
// Headquarters 102 joins the invasion headquarters 104 prepares: same target, carrier
// cover, its assault units (from the seventh pair of the list on) and its shipping.
void SupportHq104Invasion(std::span<const int16_t> assaults);

// The fixed constants of a planner: its command location, theatre, main base (also the
// fall-back stage and supply base) and supply base.
struct AlliedPlanner {
  int16_t command;
  int16_t theatre;
  int16_t mainBase;
  int16_t supplyBase;
};

// Files the command under its theatre with the main base and its supply base.
void ApplyPlannerSettings(const AlliedPlanner& planner);
// Keeps a stage base the command's side holds, else takes the supply base, else falls
// back on the main base for both.
void KeepPlannerStageBase(const AlliedPlanner& planner);
// Brings the command location to its supply base when it is not there and the base is
// under friendly air.
void FetchCommandToSupplyBase(const AlliedPlanner& planner);
// Settings, stage base and the command's trip: the opening of every planner's day.
void OpenPlannerDay(const AlliedPlanner& planner);
// The objective list step on the command's current target (whose attackers are tallied
// first); the objective chosen, 0 when none.
int16_t PursuePlannerObjectives(const AlliedPlanner& planner, std::span<const int16_t> bases,
                                std::span<const int16_t> assaults, int16_t priority);
// The routine operations: air (or, with the raid rule every third day, an air raid),
// fleet, naval, land and final naval. Traced planners leave checkpoints between steps.
void RunPlannerRoutineTail(int16_t command, bool raidRule, bool traced);
// What a preparing planner does instead of the fleet operations on its quiet days.
using CarrierStep = void (*)(int16_t command, int16_t weekday);
// The fleet, naval, air and land steps of a preparing planner on its weekday, given the
// number of reinforcement requests its area step made.
void RunPreparingTail(int16_t command, int16_t requests, int16_t weekday, CarrierStep carrierStep);
// A preparing planner's day: settings with its theatre preparing, stage base, the
// command's trip, the area step over the table and the preparing tail; 0.
int16_t RunPreparingPlanner(const AlliedPlanner& planner, std::span<const AreaObjectiveRow> table, int16_t weekday,
                            CarrierStep carrierStep);
// The command takes the stage and supply bases of the other headquarters and its ships
// gather there; the day's objective is none (0).
int16_t HandOverToHq(int16_t command, int16_t other);
// Carrier steps of the preparing planners.
void ChooseCarrierCoverOffWeekday(int16_t command, int16_t weekday);
void PlanCarrierCoverOffWeekday(int16_t command, int16_t weekday);

// True when the location is a base the side of the command holds.
bool IsHeldByCommandSide(int16_t base, int16_t command);
// The weekday of the campaign date (turn modulo 7).
int16_t CampaignWeekday();

// The day's copy of a fixed list, so that it can be cut (ended early) for one run.
template <std::size_t N>
std::array<int16_t, N + 2> CopyList(const int16_t (&list)[N]) {
  std::array<int16_t, N + 2> copy{};
  std::copy(std::begin(list), std::end(list), copy.begin());
  return copy;
}

// Ends the list before its entry (0-based index).
template <std::size_t N>
void CutListAt(std::array<int16_t, N>& list, std::size_t index) {
  if (index < N) list[index] = 0;
}
