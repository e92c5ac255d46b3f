// Stand-ins: combat services whose code is not built yet. Each body does nothing, or
// gives the answer that makes its caller do nothing, so the pulse and the day run on
// without it; each is replaced by its combat's code when that is built.
#include "ai/operations/mission_task_forces.h"

// Mission task forces: no PT boats are called out against task forces off a base.
void FormPtBoatTaskForce(int16_t, int16_t) {}
