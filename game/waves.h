// Waves of rocks: starting one, the next after a cleared one, and the beat.
#pragma once

#include <cstdint>

void BeginWave(int32_t wave, int32_t rocks); // Wave and RockCount set, the rocks placed
void SpawnWave();   // RockCount large rocks away from the centre; ship centred, saucer gone
void RestartBeat(); // RocksHit 0 and the slowest beat, as each wave starts in play
void NextWave();    // the next, larger wave once the last rock is gone
void PlayBeat();    // the two-note beat, quicker as rocks are hit
