#pragma once
#include <cstdint>

// Task forces that the computer forms for one mission.

// Forms a PT-boat task force of the headquarters from the boats at the base.
void FormPtBoatTaskForce(int16_t headquarters, int16_t base);
