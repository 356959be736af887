// Gamepads: SDL 2's game controllers, beneath the game's SDL 1.2. A pad SDL has a
// mapping for (its database, the player's SDL_GAMECONTROLLERCONFIG, Steam's) is
// read by its buttons' names; any other joystick only by what every joystick has.
#include "runtime/keyboard/gamepads.h"

#include <SDL2/SDL.h>

#include "runtime/sdl2/sdl2.h"

namespace keyboard {
namespace {

constexpr int32_t PadCount = 16;        // pads past these are left out
constexpr Sint16 StickDeadZone = 16384; // half the stick's travel
// A joystick with no mapping: what its first controls surely are
constexpr int32_t JoystickHat = 0, JoystickX = 0, JoystickY = 1, JoystickButton = 0;

// The SDL 2 calls the pads need, all found in the copy beneath SDL 1.2 or none used
// clang-format off
#define SDL2_CALLS(CALL) CALL(SDL_InitSubSystem) CALL(SDL_QuitSubSystem) CALL(SDL_WasInit) \
  CALL(SDL_GetError) CALL(SDL_JoystickEventState) CALL(SDL_GameControllerEventState) \
  CALL(SDL_GameControllerUpdate) CALL(SDL_NumJoysticks) CALL(SDL_JoystickGetDeviceInstanceID) \
  CALL(SDL_IsGameController) CALL(SDL_GameControllerOpen) CALL(SDL_GameControllerGetButton) \
  CALL(SDL_GameControllerGetAxis) CALL(SDL_GameControllerClose) CALL(SDL_JoystickOpen) \
  CALL(SDL_JoystickGetButton) CALL(SDL_JoystickGetHat) CALL(SDL_JoystickGetAxis) \
  CALL(SDL_JoystickClose)
// clang-format on
SDL2_CALL_TABLE(Sdl2Calls, SDL2_CALLS);

// A controller's buttons by name, and the controls they hold
struct NamedButton {
  SDL_GameControllerButton button;
  uint32_t control;
};
constexpr NamedButton NamedButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadRight},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadUp},
    {SDL_CONTROLLER_BUTTON_A, PadA},
    {SDL_CONTROLLER_BUTTON_B, PadB},
    {SDL_CONTROLLER_BUTTON_START, PadStart},
    {SDL_CONTROLLER_BUTTON_BACK, PadBack},
};

struct Pad {
  SDL_JoystickID id = -1;                   // SDL 2's number for it while plugged in; -1: free
  SDL_GameController *controller = nullptr; // a pad SDL has a mapping for
  SDL_Joystick *joystick = nullptr;         // any other; both null: it would not open
  bool listed = false;                      // in SDL's list at this read
};

Pad Pads[PadCount];
uint32_t Held = 0;   // PadControl bits, as the last read left them
bool PadsUp = false; // the game-controller subsystem is up on the pads' behalf

// Null, told once, when SDL 2 or one of its calls is missing
const Sdl2Calls *Sdl2() {
  static const auto table = sdl2::FindCalls<Sdl2Calls>("keyboard: no gamepads");
  return table.Complete();
}

Pad *PadWithId(SDL_JoystickID id) {
  for (Pad &pad : Pads)
    if (pad.id == id)
      return &pad;
  return nullptr;
}

// A pad just plugged in, as a controller when SDL has a mapping for it. One that
// will not open keeps its row, so that it is not tried again at every read.
void OpenPad(const Sdl2Calls &sdl, int index, SDL_JoystickID id) {
  Pad *pad = PadWithId(-1);
  if (!pad)
    return;
  pad->id = id;
  pad->listed = true;
  if (sdl.SDL_IsGameController(index))
    pad->controller = sdl.SDL_GameControllerOpen(index);
  else
    pad->joystick = sdl.SDL_JoystickOpen(index);
}

void ClosePad(const Sdl2Calls &sdl, Pad &pad) {
  if (pad.controller)
    sdl.SDL_GameControllerClose(pad.controller);
  if (pad.joystick)
    sdl.SDL_JoystickClose(pad.joystick);
  pad = Pad{};
}

uint32_t If(bool held, PadControl control) {
  return held ? control : 0u;
}

uint32_t StickControls(Sint16 x, Sint16 y) {
  return If(x <= -StickDeadZone, PadLeft) | If(x >= StickDeadZone, PadRight) |
         If(y <= -StickDeadZone, PadUp);
}

uint32_t ControllerControls(const Sdl2Calls &sdl, SDL_GameController *controller) {
  uint32_t controls =
      StickControls(sdl.SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX),
                    sdl.SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY));
  for (const NamedButton &named : NamedButtons)
    if (sdl.SDL_GameControllerGetButton(controller, named.button))
      controls |= named.control;
  return controls;
}

// Nothing whose meaning would be a guess: no Start, no Back, no second button
uint32_t JoystickControls(const Sdl2Calls &sdl, SDL_Joystick *joystick) {
  const Uint8 hat = sdl.SDL_JoystickGetHat(joystick, JoystickHat); // centred when it has none
  return StickControls(sdl.SDL_JoystickGetAxis(joystick, JoystickX),
                       sdl.SDL_JoystickGetAxis(joystick, JoystickY)) |
         If(hat & SDL_HAT_LEFT, PadLeft) | If(hat & SDL_HAT_RIGHT, PadRight) |
         If(hat & SDL_HAT_UP, PadUp) |
         If(sdl.SDL_JoystickGetButton(joystick, JoystickButton), PadA);
}

uint32_t PadControls(const Sdl2Calls &sdl, const Pad &pad) {
  if (pad.controller)
    return ControllerControls(sdl, pad.controller);
  return pad.joystick ? JoystickControls(sdl, pad.joystick) : 0;
}

} // namespace
} // namespace keyboard

void keyboard::OpenPads() {
  ClosePads();
  const Sdl2Calls *sdl = Sdl2();
  if (!sdl)
    return;
  if (sdl->SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    fprintf(stderr, "keyboard: no gamepads: %s\n", sdl->SDL_GetError());
    return;
  }
  PadsUp = true;
  // Without their events SDL's event pump leaves the pads alone: FollowPads reads
  // them, once per examination of the keyboard
  sdl->SDL_JoystickEventState(SDL_IGNORE);
  sdl->SDL_GameControllerEventState(SDL_IGNORE);
}

void keyboard::FollowPads() {
  if (!PadsUp)
    return;
  const Sdl2Calls &sdl = *Sdl2();
  // The one read of the devices, which also notices pads plugged in or out
  sdl.SDL_GameControllerUpdate();
  for (Pad &pad : Pads)
    pad.listed = false;
  const int count = sdl.SDL_NumJoysticks();
  for (int index = 0; index < count; index++) {
    const SDL_JoystickID id = sdl.SDL_JoystickGetDeviceInstanceID(index);
    if (id < 0)
      continue;
    if (Pad *pad = PadWithId(id))
      pad->listed = true;
    else
      OpenPad(sdl, index, id);
  }
  // An unplugged pad holds nothing from this read on
  Held = 0;
  for (Pad &pad : Pads) {
    if (pad.id < 0)
      continue;
    if (pad.listed)
      Held |= PadControls(sdl, pad);
    else
      ClosePad(sdl, pad);
  }
}

void keyboard::ClosePads() {
  // SDL_Quit, when it came first, took the pads with it
  const Sdl2Calls *sdl = PadsUp ? Sdl2() : nullptr;
  if (sdl && sdl->SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
    for (Pad &pad : Pads)
      ClosePad(*sdl, pad);
    sdl->SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  PadsUp = false;
  for (Pad &pad : Pads)
    pad = Pad{};
  Held = 0;
}

uint32_t keyboard::PadsHeld() {
  return Held;
}
