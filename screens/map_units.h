#pragma once

#include <cstdint>

#include "world/flight.h"

// The map view's layers of game objects: the icons of bases, ground units and task
// forces with their port and air markers and the known minefields, the clouds over
// visible places, and the air missions in flight with their shadows and the move
// radius circles of the selected task force and air group.

// The cloud frames (with their alpha copies at CLOUD_ALPHA_ID) and the air-mission icons.
constexpr int32_t CLOUD_ID = 217000;
constexpr int32_t CLOUD_ALPHA_ID = 217100;
constexpr int32_t FLIGHT_ICON_ID = 223000;

// 1 while the map view draws every hexside in the colour of its class; each game
// starts from the hexside-details preference.
extern uint8_t gHexsideDisplay;
// 1 while the map shows the strength markers and each location's load in place of
// its icons; off at start.
extern uint8_t gStrengthDisplay;
// Which task forces of the acting side the map leaves out: 0 none, 1 those the
// computer controls, 2 those a person controls.
extern uint8_t gTaskForceFilter;

// Each flight's icon on the map: valid when marker is above 0 and valid is 0 or more.
struct FlightMapIcon {
  int32_t marker;
  int32_t image;  // image-store index; 10000 or more draws nothing
  int32_t reserved;
  int32_t reserved2;
  int32_t valid;
};
extern FlightMapIcon gFlightMapIcons[MAX_FLIGHTS];
// Where each flight's icon stood when the map last showed it (map point; x 0 or less:
// nowhere yet); a flight moved since is animated from there along its last leg.
struct FlightPreviousPoint {
  int32_t x;
  int32_t y;
};
extern FlightPreviousPoint gFlightPreviousPoints[MAX_FLIGHTS];
// Every flight without an icon and not yet shown (a new game's art has none yet).
void ResetFlightIconShadow();

// side: the viewer (0 or 1; gViewingSide 2 and gComputerSide 3 give each location its
// own view).
void DrawMapUnits(int16_t side);
// Whether the map shows the location to the given side: the viewer worked out, and the
// icon seen by it, as DrawMapUnits decides.
bool IsLocationShownTo(int16_t id, int16_t side);
// -1 switches the clouds off, -2 on again; any other value draws them for the side.
void DrawMapClouds(int16_t side);
// Drops the clouds the map keeps in sight: the next drawing gives every cloud a new look.
void ForgetMapClouds();
// animationFlight: the flight whose last leg sets the steps of the move (1 or more), or
// 0 to draw every flight in place. While the map picture is cached for the view, every
// flight that moved is drawn step by step from its previous point to its present one,
// the screen shown after each step; at the end each stands at its present point.
void DrawMapFlights(int16_t side, int32_t animationFlight);
void DrawTaskForceRadius(int16_t taskForce);
void DrawAirGroupRadius(int16_t group);
