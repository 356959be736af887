// SDL 2 beneath SDL 1.2: its calls are found in the copy the program runs on.
#include "runtime/sdl2/sdl2.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

int Sdl12MajorVersion(); // sdl12_version.cpp

TEST(Sdl2, FindsTheLoadedLibrarysCalls) {
  ASSERT_EQ(Sdl12MajorVersion(), 1);
  auto getVersion = sdl2::Find<decltype(&SDL_GetVersion)>("SDL_GetVersion");
  ASSERT_NE(getVersion, nullptr);
  SDL_version version{};
  getVersion(&version);
  EXPECT_EQ(version.major, 2) << "expected SDL 2 beneath sdl12-compat, got " << int(version.major);
  EXPECT_NE(sdl2::FindCall("SDL_GameControllerOpen"), nullptr);
}

TEST(Sdl2, MissingCallIsNull) {
  EXPECT_EQ(sdl2::FindCall("SDL_NoSuchCall"), nullptr);
}

// Declared only, so that a table can name calls SDL 2 does not have
extern "C" void SDL_NoSuchCall();
extern "C" void SDL_NoSuchCallEither();

// clang-format off
#define PRESENT_CALLS(CALL) CALL(SDL_GetVersion) CALL(SDL_GameControllerOpen)
#define GAPPED_CALLS(CALL) CALL(SDL_GetVersion) CALL(SDL_NoSuchCall) CALL(SDL_NoSuchCallEither)
// clang-format on
SDL2_CALL_TABLE(PresentCalls, PRESENT_CALLS);
SDL2_CALL_TABLE(GappedCalls, GAPPED_CALLS);

TEST(Sdl2, CallTableIsCompleteOrNamesItsFirstMissingCall) {
  const auto present = sdl2::FindCalls<PresentCalls>("test: nothing");
  ASSERT_NE(present.Complete(), nullptr) << "missing " << present.missing;
  EXPECT_NE(present.Complete()->SDL_GameControllerOpen, nullptr);

  const auto gapped = sdl2::FindCalls<GappedCalls>("test: nothing");
  EXPECT_EQ(gapped.Complete(), nullptr);
  EXPECT_STREQ(gapped.missing, "SDL_NoSuchCall");
  EXPECT_NE(gapped.calls.SDL_GetVersion, nullptr) << "the calls found are kept";
}
