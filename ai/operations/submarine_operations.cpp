#include "ai/operations/submarine_operations.h"

void SendSubmarinesToPort() {}
