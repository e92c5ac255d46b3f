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
void RunDrive101A();
void RunDrive102A();
void RunDrive102B();
void RunDrive103A();
void RunDrive103B();
void RunDrive103C();
void RunDrive104A();
void RunDrive104B();
void RunDrive104C();
void RunDrive105A();
void RunDrive105B();
void RunDrive105C();
void RunDrive105D();
void RunDrive105E();
void RunDrive105F();
void RunDrive105G();
void RunDrive107A();
void RunDrive107B();
void RunDrive107C();
void RunDrive109A();
void RunDrive128A();
void RunDrive128B();
void RunDrive128C();
