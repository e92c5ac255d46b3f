#pragma once

// The computer's submarine operations.

// Submarines short of fuel or torpedoes head for port.
void SendSubmarinesToPort();
