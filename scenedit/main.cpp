/*
 * Hands the command line to RunScenarioEditor and returns its result.
 */
#include "scenedit/main_form.h"

int main(int argc, char** argv) { return RunScenarioEditor(argc, argv); }
