/*
 * Defines the single plan table, HQ_PLAN_COUNT entries long, that planning code shares.
 */
#include "ai/planning/hq_plan.h"

HqPlan gHqPlans[HQ_PLAN_COUNT];
