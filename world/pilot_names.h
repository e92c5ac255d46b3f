#pragma once

// Surnames given to generated pilots and leaders: 100 per nationality code 0-18
// (several nationalities share one list). Every entry begins with a capital letter.
constexpr int SURNAMES_PER_NATIONALITY = 100;

// Entry k (0-99) of the nationality's list; "" for a code or entry out of range.
const char* GetPilotSurname(int nationality, int k);
