#pragma once

// Reorganisation of unit fragments.

// Daily reorganisation of fragments.
void ReorganizeGroundUnits();
// Daily merge of fragments at bases and clearing of empty ones.
void MergeAllSubUnits();
