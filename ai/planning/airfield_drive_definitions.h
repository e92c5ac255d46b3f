#pragma once

// The scripted airfield drives of the theatre plans, each over its own fixed chain of
// airfields, air groups, engineers and support units.

void RunDrive2A();
void RunDrive4A();
void RunDrive4B();
void RunDrive11A();
void RunDrive20A();
void RunDrive20B();
void RunDrive20C();
void RunDrive23A();
void RunDrive23B();
void RunDrive27A();
void RunDrive27B();
void RunDrive69A();
void RunDrive69B();
void RunDrive69C();
void RunDrive69D();
void RunDrive75A();
void RunDrive75B();
