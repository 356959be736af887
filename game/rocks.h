// Rocks: splitting and the rock pass of each frame.
#pragma once

#include <cstdint>

struct Rock;

void HitRock();   // destroys the current rock of Rocks; its fragments follow it
void MoveRocks(); // ShipHits from 0, then each live rock: tests, countdown, move, wrap, draw
bool RockHolds(const Rock &rock, float x, float y);           // strictly inside the rock's box
void SetRockCourse(Rock &rock, int32_t heading, float speed); // heading in degrees
