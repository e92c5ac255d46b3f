#pragma once

#include <cstdint>

// Task-force missions (Location.mission).
constexpr uint8_t TF_MISSION_NONE = 0;
constexpr uint8_t TF_MISSION_AIR_COMBAT = 1;
constexpr uint8_t TF_MISSION_SURFACE_COMBAT = 2;
constexpr uint8_t TF_MISSION_BOMBARDMENT = 3;
constexpr uint8_t TF_MISSION_FAST_TRANSPORT = 4;
constexpr uint8_t TF_MISSION_TRANSPORT = 5;
constexpr uint8_t TF_MISSION_REPLENISHMENT = 6;
constexpr uint8_t TF_MISSION_MINE_WARFARE = 7;
constexpr uint8_t TF_MISSION_SUB_PATROL = 8;  // the first of the three submarine missions
constexpr uint8_t TF_MISSION_SUB_MINELAYING = 9;
constexpr uint8_t TF_MISSION_SUB_TRANSPORT = 10;

// Kinds of force (Location.missionKind).
constexpr uint8_t TF_KIND_REPLENISHMENT = 6;
constexpr uint8_t TF_KIND_CARGO = 11;
constexpr uint8_t TF_KIND_BARGE = 12;  // made only of barges
constexpr uint8_t TF_KIND_ASW_COMBAT = 16;
constexpr uint8_t TF_KIND_PT_BOAT = 17;
constexpr uint8_t TF_KIND_TANKER = 18;
constexpr uint8_t TF_KIND_ESCORT = 20;

// The number a task force is shown by in every "TF %d" text.
inline int32_t TaskForceNumber(int16_t taskForce) { return taskForce % 7000; }
