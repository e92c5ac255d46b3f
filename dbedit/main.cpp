/*
 * Starts the database editor and passes its result back unchanged.
 */
#include "dbedit/main_form.h"

int main(int argc, char** argv) { return RunDatabaseEditor(argc, argv); }
