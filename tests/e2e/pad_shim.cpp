// A gamepad inside the real game, for the end-to-end tests. Loaded with
// LD_PRELOAD, it follows the lines written to the FIFO named by
// HELIOMANTS_E2E_PAD from the game's start on:
//
//   attach              an Xbox pad, with its mapping, is plugged in
//   opened              waits until the game has opened the pad, as the pad's
//                       buttons and axes reach the game only from then on
//   button NUMBER 1|0   a button goes down or up
//   hat BITS            the D-pad, as SDL_HAT_ bits
//   axis NUMBER VALUE   an axis moves, -32768 to 32767
//
// Each line, once carried out, is appended to the file named by
// HELIOMANTS_E2E_PAD_DONE, so that a test knows the pad holds what it said; the
// lines after "opened" wait with it.
//
// The pad's thread must never be in the game's way as it ends. It waits on raw
// file descriptors, never inside a stdio stream, whose lock exit() takes; and it
// stops, joined, as the game calls SDL_Quit, which the shim stands in front of,
// so that it never calls into an SDL that has shut down.
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "tests/virtual_pad.h"

namespace {

struct Follower {
  int commands = -1; // the FIFO
  int done = -1;     // the file of lines carried out
  int stop[2] = {-1, -1};
  std::thread thread;
};
Follower *Running = nullptr; // never freed: its thread, once joined, holds nothing

// How often the pad is looked at while "opened" waits for the game to open it:
// the game gives no sign of its own
constexpr int OpenedLookMs = 10;

void CarryOut(std::optional<VirtualPad> &pad, const std::string &line) {
  int32_t number, value;
  if (line == "attach") {
    pad.emplace(XboxPad);
    if (!pad->Attached())
      fprintf(stderr, "pad shim: cannot attach a pad: %s\n", VirtualPad::Error());
  } else if (!pad)
    fprintf(stderr, "pad shim: no pad for: %s\n", line.c_str());
  else if (sscanf(line.c_str(), "button %d %d", &number, &value) == 2)
    pad->Button(number, value != 0);
  else if (sscanf(line.c_str(), "hat %d", &value) == 1)
    pad->Hat(static_cast<uint8_t>(value));
  else if (sscanf(line.c_str(), "axis %d %d", &number, &value) == 2)
    pad->Axis(number, static_cast<int16_t>(value));
  else
    fprintf(stderr, "pad shim: unknown command: %s\n", line.c_str());
}

// Carries out and notes the whole lines pending, in order, up to an "opened" that
// must wait; true when one waits
bool CarryOutPending(const Follower &follower, std::optional<VirtualPad> &pad,
                     std::string &pending) {
  for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
    const std::string line = pending.substr(0, end);
    if (line != "opened")
      CarryOut(pad, line);
    else if (!pad || !pad->Opened())
      return true;
    if (write(follower.done, pending.data(), end + 1) < 0)
      perror("pad shim");
  }
  return false;
}

// Until the stop pipe is written to: each whole line read is carried out, then noted
void FollowCommands(Follower *follower) {
  std::optional<VirtualPad> pad;
  std::string pending;
  char bytes[256];
  bool waiting = false; // for the game to open the pad, reading no further lines
  pollfd waits[2] = {{follower->commands, POLLIN, 0}, {follower->stop[0], POLLIN, 0}};
  for (;;) {
    waits[0].fd = waiting ? -1 : follower->commands; // poll passes over a negative one
    if (poll(waits, 2, waiting ? OpenedLookMs : -1) < 0) {
      if (errno == EINTR)
        continue;
      perror("pad shim");
      return;
    }
    if (waits[1].revents)
      return;
    if (waits[0].revents & POLLIN) {
      const ssize_t count = read(follower->commands, bytes, sizeof bytes);
      if (count > 0)
        pending.append(bytes, size_t(count));
    }
    waiting = CarryOutPending(*follower, pad, pending);
  }
}

void StopFollowing() {
  if (!Running || !Running->thread.joinable())
    return;
  if (write(Running->stop[1], "", 1) < 0)
    perror("pad shim");
  Running->thread.join();
}

__attribute__((constructor)) void StartPadShim() {
  const char *path = getenv("HELIOMANTS_E2E_PAD"), *donePath = getenv("HELIOMANTS_E2E_PAD_DONE");
  if (!path || !donePath)
    return;
  auto *follower = new Follower;
  // Open for writing too, so that the FIFO never ends when a writer goes
  follower->commands = open(path, O_RDWR | O_CLOEXEC);
  follower->done = open(donePath, O_WRONLY | O_APPEND | O_CLOEXEC);
  if (follower->commands < 0 || follower->done < 0 || pipe2(follower->stop, O_CLOEXEC) != 0) {
    perror(follower->commands < 0 ? path : donePath);
    return;
  }
  follower->thread = std::thread(FollowCommands, follower);
  Running = follower;
}

// Should the game end without SDL_Quit
__attribute__((destructor)) void EndPadShim() {
  StopFollowing();
}

} // namespace

// The game's SDL_Quit, with the pad's thread stopped first
extern "C" void SDL_Quit() {
  StopFollowing();
  static const auto next = reinterpret_cast<void (*)()>(dlsym(RTLD_NEXT, "SDL_Quit"));
  if (next)
    next();
}
