// The game's random start for the end-to-end tests, with no setting of the game's
// own. Loaded with LD_PRELOAD, it
// - answers the game's own readings of the calendar clock with the microseconds
//   part that HELIOMANTS_E2E_SEED gives, which is what the game seeds its
//   generator with at start-up. The seconds stay true, so the dates and the
//   screens' timers are as they would be;
// - with HELIOMANTS_E2E_START_FRAME=N, holds the first Return back until the game
//   has shown N frames, so that the game begins on frame N + 1 whenever the test
//   pressed it. The attract screens draw a random number on every frame, so the
//   first wave's rocks depend on that frame. A first Return that comes after frame
//   N ends the game with a message: the start would not be the one the seed was
//   chosen for.
// Calls made by the libraries (SDL, the toolkit, Xlib) pass through untouched.
#include <SDL/SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>

namespace {

// The address lies in one of the main program's loaded segments.
bool InMainProgram(const void *address) {
  struct Query {
    uintptr_t address;
    bool found;
  } query{reinterpret_cast<uintptr_t>(address), false};
  dl_iterate_phdr(
      [](dl_phdr_info *info, size_t, void *data) {
        auto *q = static_cast<Query *>(data);
        for (int i = 0; i < info->dlpi_phnum; i++) {
          const ElfW(Phdr) &segment = info->dlpi_phdr[i];
          const uintptr_t start = info->dlpi_addr + segment.p_vaddr;
          if (segment.p_type == PT_LOAD && q->address >= start &&
              q->address < start + segment.p_memsz)
            q->found = true;
        }
        return 1; // the main program comes first: the rest need not be looked at
      },
      &query);
  return query.found;
}

template <typename Call> Call Real(const char *name) {
  return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

long FromEnvironment(const char *name, long unset) {
  const char *text = std::getenv(name);
  return text ? std::strtol(text, nullptr, 10) : unset;
}

const long StartFrame = FromEnvironment("HELIOMANTS_E2E_START_FRAME", -1);
long FramesShown = 0;
bool Started = false;           // the first Return has reached the game
std::deque<SDL_Event> HeldBack; // Return's presses and releases until then
long HandedOverOn = -1;         // the frame a held-back event last went to the game

bool IsReturn(const SDL_Event &event) {
  return (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) &&
         event.key.keysym.sym == SDLK_RETURN;
}

// From frame N on, the held-back events go to the game one a frame, so that the
// frame that takes the press sees Return held.
bool HandOverHeldBack(SDL_Event *event) {
  if (FramesShown < StartFrame || HeldBack.empty() || HandedOverOn == FramesShown)
    return false;
  *event = HeldBack.front();
  HeldBack.pop_front();
  HandedOverOn = FramesShown;
  Started = Started || event->type == SDL_KEYDOWN;
  return true;
}

// Held back (behind those held back already), or on time, or too late, which ends
// the game. A release before the first press is of no use and dropped.
bool TakeReturn(const SDL_Event &event) {
  if (FramesShown < StartFrame || !HeldBack.empty()) {
    if (event.type == SDL_KEYDOWN || !HeldBack.empty())
      HeldBack.push_back(event);
    return false;
  }
  if (event.type == SDL_KEYDOWN && !Started && HeldBack.empty()) {
    if (FramesShown > StartFrame) {
      std::fprintf(stderr,
                   "seed shim: the first Return came after %ld frames, not within %ld: the "
                   "game's start is not the one its seed was chosen for\n",
                   FramesShown, StartFrame);
      _exit(1);
    }
    Started = true;
  }
  return true;
}

} // namespace

extern "C" int gettimeofday(timeval *__restrict now, void *__restrict zone) noexcept {
  static const auto real = Real<int (*)(timeval *, void *)>("gettimeofday");
  static const char *const seed = std::getenv("HELIOMANTS_E2E_SEED");
  const int result = real(now, zone);
  if (result == 0 && seed && InMainProgram(__builtin_return_address(0)))
    now->tv_usec = std::strtol(seed, nullptr, 10) % 1'000'000;
  return result;
}

extern "C" int SDL_Flip(SDL_Surface *screen) {
  static const auto real = Real<int (*)(SDL_Surface *)>("SDL_Flip");
  if (InMainProgram(__builtin_return_address(0)))
    FramesShown++;
  return real(screen);
}

extern "C" int SDL_PollEvent(SDL_Event *event) {
  static const auto real = Real<int (*)(SDL_Event *)>("SDL_PollEvent");
  if (StartFrame < 0 || (Started && HeldBack.empty()) || !event ||
      !InMainProgram(__builtin_return_address(0)))
    return real(event);
  if (HandOverHeldBack(event))
    return 1;
  while (real(event) != 0)
    if (!IsReturn(*event) || TakeReturn(*event))
      return 1;
  return 0;
}
