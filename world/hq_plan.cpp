/*
 * Zero-initialised storage for the plan records, indexed directly by headquarters number.
 */
#include "world/hq_plan.h"

HqPlan gHqPlans[HQ_PLAN_COUNT];
