// The game's random seed for the end-to-end tests, with no setting of the game's
// own. Loaded with LD_PRELOAD, it answers the game's own readings of the calendar
// clock with the microseconds part that HELIOMANTS_E2E_SEED gives, which is what
// the game seeds its generator with at start-up. The seconds stay true, so the
// dates and the screens' timers are as they would be; readings made by the
// libraries (SDL, the toolkit, Xlib) pass through untouched.
#include <dlfcn.h>
#include <link.h>
#include <sys/time.h>

#include <cstdint>
#include <cstdlib>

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

} // namespace

extern "C" int gettimeofday(timeval *__restrict now, void *__restrict zone) noexcept {
  using Call = int (*)(timeval *, void *);
  static const auto real = reinterpret_cast<Call>(dlsym(RTLD_NEXT, "gettimeofday"));
  static const char *const seed = std::getenv("HELIOMANTS_E2E_SEED");
  const int result = real(now, zone);
  if (result == 0 && seed && InMainProgram(__builtin_return_address(0)))
    now->tv_usec = std::strtol(seed, nullptr, 10) % 1'000'000;
  return result;
}
