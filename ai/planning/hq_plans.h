#pragma once
#include <cstdint>

// The coded plan routines of the fourteen theatre headquarters (1-7 side 0, 8-14 side 1).

void RunHqPlan1();
void RunHqPlan2();
void RunHqPlan3();
void RunHqPlan4();
void RunHqPlan5();
void RunHqPlan6();
void RunHqPlan7();
void RunHqPlan8();
void RunHqPlan9();
void RunHqPlan10();
void RunHqPlan11();
void RunHqPlan12();
void RunHqPlan13();
void RunHqPlan14();
