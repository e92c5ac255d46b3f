#pragma once

// The scripted airfield drives of the theatre plans, each over its own fixed chain of
// airfields, air groups, engineers and support units.

void RunDrive2A();
void RunDrive20A();
void RunDrive20B();
void RunDrive20C();
void RunDrive11A();
void RunDrive27A();
void RunDrive27B();
void RunDrive69C();
