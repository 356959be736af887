// Rocks drift and wrap; a hit rock bursts into debris and, unless it is small,
// into fragments of the next size that cannot be shot at once.
#include "game/rocks.h"

#include <cmath>

#include "game/audio.h"
#include "game/debris.h"
#include "game/effects.h"
#include "game/pixels.h"
#include "game/shapes.h"
#include "game/world.h"
#include "runtime/lists/lists.h"
#include "runtime/misc/misc.h"
#include "runtime/screen/screen.h"

// Constants

constexpr int32_t FragmentImmunity = 10; // Blink frames
constexpr int32_t FirstMedium = 3, FirstSmall = 6;

// Internal helpers

static int32_t ShipCornersIn(const Rock &rock) {
  int32_t corners = 0;
  for (float dx : {-6.0f, 6.0f})
    for (float dy : {-6.0f, 6.0f})
      corners += RockHolds(rock, ShipX + dx, ShipY + dy) ? 1 : 0;
  return corners;
}

// Once a saucer shot destroys the rock, no other shot is tested against it.
static bool SaucerShotHits(const Rock &rock) {
  for (int slot = 1; slot <= ShotSlots; slot++) {
    Shot &shot = SaucerShots[slot];
    if (shot.Active == 1 && RockHolds(rock, shot.X, shot.Y)) {
      shot.Active = 0;
      HitRock();
      return true;
    }
  }
  return false;
}

// A rock jumps only when wholly off screen, and reappears wholly off screen.
static void WrapRock(Rock &rock) {
  if (rock.X < static_cast<float>(-rock.Width))
    rock.X = 640;
  if (rock.X > 640)
    rock.X = static_cast<float>(-rock.Width);
  if (rock.Y < static_cast<float>(-rock.Height))
    rock.Y = 480;
  if (rock.Y > 480)
    rock.Y = static_cast<float>(-rock.Height);
}

// Rocks

// Heading h in degrees: the velocity that is subtracted each frame.
void SetRockCourse(Rock &rock, int32_t heading, float speed) {
  const float angle = static_cast<float>(heading) * DegreesToRadians;
  rock.DX = std::sin(-angle) * speed;
  rock.DY = std::cos(angle) * speed;
}

bool RockHolds(const Rock &rock, float x, float y) {
  return rock.X < x && x < rock.X + static_cast<float>(rock.Width) && rock.Y < y &&
         y < rock.Y + static_cast<float>(rock.Height);
}

// Fragments start at the parent's top-left corner, share one speed and are added
// behind it, so the caller's walk goes on after them. Random draws: speed,
// extra fragment, then heading and size of each fragment.
void HitRock() {
  Rock &rock = *RT_CurrentRecord<Rock>(Rocks);
  if (GameState < StateGameOver)
    PlayEffect(SoundExplosion, 0);
  Explode(RoundPixel(rock.X + static_cast<float>(rock.Width) / 2),
          RoundPixel(rock.Y + static_cast<float>(rock.Height) / 2), 20);
  rock.Alive = 0;
  RockCount--;
  RocksHit++;
  const float hx = static_cast<float>(RoundPixel(rock.X));
  const float hy = static_cast<float>(RoundPixel(rock.Y));

  int32_t fragments = 0, firstSize = 0, width = 0, height = 0;
  float speed = 0;
  if (rock.Size < FirstMedium) {
    if (ScoreHit == 1)
      Score += ScoreLarge;
    fragments = WaveSplitsOf(Wave);
    firstSize = FirstMedium, width = 21, height = 19;
    speed = SpeedMedium[RT_Random(2)];
  } else if (rock.Size < FirstSmall) {
    if (ScoreHit == 1)
      Score += ScoreMedium;
    fragments = WaveSplitsOf(Wave);
    firstSize = FirstSmall, width = 11, height = 10;
    speed = SpeedSmall[RT_Random(2)];
  }
  if (rock.Size < FirstSmall)
    fragments += RT_Random(1);
  else if (ScoreHit == 1)
    Score += ScoreSmall;

  for (int32_t i = 0; i < fragments; i++) {
    if (RT_AddElement(Rocks) == nullptr)
      break;
    RockCount++;
    Rock &fragment = *RT_CurrentRecord<Rock>(Rocks);
    fragment.X = hx;
    fragment.Y = hy;
    fragment.Width = width;
    fragment.Height = height;
    SetRockCourse(fragment, RT_Random(359), speed);
    fragment.Size = firstSize + RT_Random(2);
    fragment.Immune = FragmentImmunity;
    fragment.Alive = 1;
  }
}

// A rock destroyed here by a saucer shot is not moved or drawn; its fragments
// are, from the next frame on.
void MoveRocks() {
  ShipHits = 0;
  RT_ResetList(Rocks);
  while (RT_NextElement(Rocks) != nullptr) {
    Rock &rock = *RT_CurrentRecord<Rock>(Rocks);
    if (rock.Alive != 1)
      continue;
    if (ShipDeadTimer == 0)
      ShipHits += ShipCornersIn(rock);
    if (rock.Immune == 0 && SaucerShotHits(rock))
      continue;
    if (Blink == 1 && rock.Immune > 0)
      rock.Immune--;
    rock.X -= rock.DX;
    rock.Y -= rock.DY;
    WrapRock(rock);
    RT_DisplayTransparentSprite(SpriteFirstRock + rock.Size, RoundPixel(rock.X),
                                RoundPixel(rock.Y));
  }
}
