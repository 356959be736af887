// SDL 2 beneath SDL 1.2: sdl12-compat carries out the game's SDL 1.2 calls on the
// SDL 2 library it loads when the program starts. The runtime reaches the few SDL 2
// calls that SDL 1.2 has no word for (game controllers, the audio device's state)
// by name in that same copy: linked in, they would clash with SDL 1.2's names.
//
// A file that declares such calls includes <SDL2/SDL.h> and no SDL 1.2 header, as
// the two define the same names differently. It keeps them in a table, each call
// named once:
//
//   #define PAD_CALLS(CALL) CALL(SDL_NumJoysticks) CALL(SDL_JoystickOpen)
//   SDL2_CALL_TABLE(PadCalls, PAD_CALLS);
//   static const auto table = sdl2::FindCalls<PadCalls>("keyboard: no gamepads");
//   table.Complete()->SDL_NumJoysticks(); // Complete() is null when one is missing
#pragma once

namespace sdl2 {

void *FindCall(const char *name); // the SDL 2 call of that name, or null when it is missing

// The call as a pointer of its own type: Find<decltype(&SDL_GameControllerOpen)>(...)
template <class Call> Call Find(const char *name) {
  return reinterpret_cast<Call>(FindCall(name));
}

// Looks up the entries of one table, keeping the name of the first call not found
class Lookup {
public:
  template <class Call> Call Need(const char *name) {
    const Call call = Find<Call>(name);
    if (!call && !missing_)
      missing_ = name;
    return call;
  }
  const char *Missing() const { return missing_; }

private:
  const char *missing_ = nullptr;
};

// A filled table and the first call it lacks
template <class Table> struct CallTable {
  Table calls;
  const char *missing; // null when every call was found
  const Table *Complete() const { return missing ? nullptr : &calls; }
};

// "without: no SDL_Name in an SDL 2 beneath SDL 1.2" on stderr
void TellMissing(const char *without, const char *name);

// Fills a table of SDL2_CALL_TABLE, telling what goes without when a call is missing.
template <class Table> CallTable<Table> FindCalls(const char *without) {
  Lookup lookup;
  const Table calls = Table::Fill(lookup);
  if (lookup.Missing())
    TellMissing(without, lookup.Missing());
  return {calls, lookup.Missing()};
}

} // namespace sdl2

// A struct Table with one pointer per call that LIST names, each of the call's own
// type and under its own name, and the Fill that FindCalls uses.
#define SDL2_CALL_POINTER(name) decltype(&::name) name;
#define SDL2_CALL_FOUND(name) lookup.Need<decltype(&::name)>(#name),
#define SDL2_CALL_TABLE(Table, LIST)                                                               \
  struct Table {                                                                                   \
    LIST(SDL2_CALL_POINTER)                                                                        \
    static Table Fill(sdl2::Lookup &lookup) { return {LIST(SDL2_CALL_FOUND)}; }                    \
  }
