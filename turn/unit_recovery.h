#pragma once
#include <cstdint>

class HexOccupancy;

// Daily condition of headquarters and ground units and decay of large stocks at small
// bases; passes of the supply phase, recovery before wear.

// Units created in play that hold more of an element than their template keep half
// the template's count of it.
void AdjustUnitElements();
// Units recover fatigue, disruption and morale and repair elements by their supply
// and support, use their day's supply and pass any surplus on.
void RecoverAndSupplyGroundUnits();
// Units tire and lose morale, and their elements break down or are lost.
void ApplyGroundUnitWear();
// Fuel and supply beyond what a small base can store decay.
void CalculateSpoilage();

// A well-served unit asks for more supply: its demand factor grows with the sum of
// its supply and support ratios (per cent each), within 0-10.
void RaiseSupplyDemandFactor(int16_t unit, int32_t ratioSum);
// The location's supply beyond its need goes to its side's base in the hex, or else to
// friends in the hex that are short, in id order.
void TransferSurplusToBase(int16_t location);
// The same, with the rows of the hex looked up in a current index.
void TransferSurplusToBase(int16_t location, const HexOccupancy& occupancy);
