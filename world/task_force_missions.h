#pragma once
#include <cstdint>

// Task-force missions (Location.mission) that the cargo, troop and replenishment
// services test.
constexpr uint8_t MISSION_FAST_TRANSPORT = 4;
constexpr uint8_t MISSION_TRANSPORT = 5;
constexpr uint8_t MISSION_REPLENISHMENT = 6;
constexpr uint8_t MISSION_SUB_MINELAYING = 9;
constexpr uint8_t MISSION_SUB_TRANSPORT = 10;
// Location.missionKind of a force made only of barges.
constexpr uint8_t MISSION_KIND_BARGE = 12;

// The number a task force is shown by in every "TF %d" text.
inline int32_t TaskForceNumber(int16_t taskForce) { return taskForce % 7000; }
