#include "ai/planning/ai_day.h"

void AssessBaseDefences() {}
void RunJapaneseAiDay() {}
void RunAlliedAiDay() {}
