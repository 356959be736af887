// A virtual gamepad, set up through SDL 2's own calls.
#include "tests/virtual_pad.h"

#include <SDL2/SDL.h>

#include "runtime/sdl2/sdl2.h"

namespace {

// clang-format off
#define SDL2_CALLS(CALL) CALL(SDL_JoystickAttachVirtualEx) CALL(SDL_JoystickDetachVirtual) \
  CALL(SDL_NumJoysticks) CALL(SDL_JoystickGetDeviceInstanceID) CALL(SDL_JoystickGetDeviceGUID) \
  CALL(SDL_JoystickGetGUIDString) CALL(SDL_GameControllerAddMapping) CALL(SDL_LockJoysticks) \
  CALL(SDL_UnlockJoysticks) CALL(SDL_JoystickFromInstanceID) CALL(SDL_JoystickSetVirtualButton) \
  CALL(SDL_JoystickSetVirtualHat) CALL(SDL_JoystickSetVirtualAxis) CALL(SDL_GetError)
// clang-format on
SDL2_CALL_TABLE(Sdl2Calls, SDL2_CALLS);

// Every SDL 1.2 program here has SDL 2 beneath, through sdl12-compat
const sdl2::CallTable<Sdl2Calls> &Sdl2Table() {
  // Looked up once, on first use, and shared by every later call.
  static const auto table = sdl2::FindCalls<Sdl2Calls>("virtual pad: none attached");
  return table;
}

// Null when SDL 2 or one of the calls is missing
const Sdl2Calls *Sdl2() {
  return Sdl2Table().Complete();
}

constexpr int32_t AxisCount = 6, HatCount = 1;
// The two bytes of an SDL 2 joystick GUID that MappingId clears.
constexpr int32_t NameChecksumBytes[] = {2, 3};

// The pad's place in SDL 2's list; -1 when it is not listed
int DeviceIndex(int32_t id) {
  // Calls through Sdl2() unchecked, so it serves only a pad that attached; the count is read again
  // on each pass.
  for (int index = 0; index < Sdl2()->SDL_NumJoysticks(); index++)
    if (Sdl2()->SDL_JoystickGetDeviceInstanceID(index) == id)
      return index;
  return -1;
}

// The handle the program opened the pad with, through which SDL 2 takes the
// pad's state; null until then
SDL_Joystick *Handle(int32_t id) {
  return Sdl2()->SDL_JoystickFromInstanceID(id);
}

} // namespace

// The lines of SDL's database for Linux's own drivers of these pads
const PadModel XboxPad{
    "Microsoft X-Box 360 pad",
    0x045e,
    0x028e,
    11,
    {"Microsoft X-Box 360 "
     "pad,a:b0,b:b1,back:b6,dpdown:h0.4,dpleft:h0.8,dpright:h0.2,dpup:h0.1,guide:b8,"
     "leftshoulder:b4,leftstick:b9,lefttrigger:a2,leftx:a0,lefty:a1,rightshoulder:b5,"
     "rightstick:b10,righttrigger:a5,rightx:a3,righty:a4,start:b7,x:b2,y:b3,"}};
const PadModel DualSensePad{
    "Sony Interactive Entertainment DualSense Wireless Controller",
    0x054c,
    0x0ce6,
    13,
    {"PS5 Controller,a:b0,b:b1,back:b8,dpdown:h0.4,dpleft:h0.8,dpright:h0.2,dpup:h0.1,guide:b10,"
     "leftshoulder:b4,leftstick:b11,lefttrigger:a2,leftx:a0,lefty:a1,rightshoulder:b5,"
     "rightstick:b12,righttrigger:a5,rightx:a3,righty:a4,start:b9,x:b3,y:b2,"}};
// Both lines are added for the same pad id, and SDL's hint condition at each line's end selects
// between them.
const PadModel SwitchProPad{
    "Nintendo Switch Pro Controller",
    0x057e,
    0x2009,
    13,
    {"Nintendo Switch Pro Controller,a:b0,b:b1,back:b8,dpdown:h0.4,dpleft:h0.8,dpright:h0.2,"
     "dpup:h0.1,guide:b12,leftshoulder:b4,leftstick:b10,lefttrigger:b6,leftx:a0,lefty:a1,"
     "rightshoulder:b5,rightstick:b11,righttrigger:b7,rightx:a2,righty:a3,start:b9,x:b2,y:b3,"
     "hint:SDL_GAMECONTROLLER_USE_BUTTON_LABELS:=1,",
     "Nintendo Switch Pro Controller,a:b1,b:b0,back:b8,dpdown:h0.4,dpleft:h0.8,dpright:h0.2,"
     "dpup:h0.1,guide:b12,leftshoulder:b4,leftstick:b10,lefttrigger:b6,leftx:a0,lefty:a1,"
     "rightshoulder:b5,rightstick:b11,righttrigger:b7,rightx:a2,righty:a3,start:b9,x:b3,y:b2,"
     "hint:!SDL_GAMECONTROLLER_USE_BUTTON_LABELS:=1,"}};
// Both mapping entries are null, so the constructor adds none.
const PadModel PlainJoystick{"USB Joystick", 0x0079, 0x0006, 12, {}};

// id_ starts at -1, so a missing SDL 2 leaves the pad unattached.
VirtualPad::VirtualPad(const PadModel &model) : id_(-1) {
  const Sdl2Calls *sdl2 = Sdl2();
  if (!sdl2)
    return;
  SDL_VirtualJoystickDesc description{};
  description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  description.type = SDL_JOYSTICK_TYPE_UNKNOWN;
  description.naxes = AxisCount;
  description.nbuttons = static_cast<Uint16>(model.buttons);
  description.nhats = HatCount;
  description.vendor_id = model.vendor;
  description.product_id = model.product;
  description.name = model.name;
  // The lock is held from the attach until every mapping has been added, or until the pad has been
  // detached again.
  sdl2->SDL_LockJoysticks();
  const int index = sdl2->SDL_JoystickAttachVirtualEx(&description);
  // A failed attach leaves id_ at -1, and Attached() then skips every mapping.
  if (index >= 0)
    id_ = sdl2->SDL_JoystickGetDeviceInstanceID(index);
  // Each line lacks its leading id, so MappingId() is prefixed to it. A line SDL 2 refuses
  // detaches the pad, and Detach() runs before id_ becomes -1 because it needs id_ to find the
  // device. The -1 then skips any later line.
  for (const char *mapping : model.mappings)
    if (mapping && Attached() &&
        sdl2->SDL_GameControllerAddMapping((MappingId() + "," + mapping).c_str()) < 0) {
      Detach();
      id_ = -1;
    }
  sdl2->SDL_UnlockJoysticks();
}

const char *VirtualPad::Error() {
  // When a call was not found, Sdl2() is null, so the missing call's name is returned instead of
  // asking SDL 2.
  if (const char *missing = Sdl2Table().missing)
    return missing; // the call SDL 2 lacks
  return Sdl2()->SDL_GetError();
}

std::string VirtualPad::MappingId() const {
  // The GUID is taken by the pad's current place in the list, so the pad must be attached and
  // listed.
  SDL_JoystickGUID guid = Sdl2()->SDL_JoystickGetDeviceGUID(DeviceIndex(id_));
  for (int32_t byte : NameChecksumBytes)
    guid.data[byte] = 0;
  // Holds 32 hex digits for the 16-byte GUID, plus the terminator.
  char text[33];
  Sdl2()->SDL_JoystickGetGUIDString(guid, text, sizeof text);
  return text;
}

void VirtualPad::Detach() const {
  // SDL 2 detaches a virtual joystick by its place in the list, not by its instance id.
  Sdl2()->SDL_JoystickDetachVirtual(DeviceIndex(id_));
}

bool VirtualPad::Opened() const {
  // Both conditions are needed, because a pad may be attached and never opened.
  return Attached() && Handle(id_);
}

void VirtualPad::Button(int32_t button, bool down) const {
  Sdl2()->SDL_JoystickSetVirtualButton(Handle(id_), button, down ? SDL_PRESSED : SDL_RELEASED);
}

void VirtualPad::Hat(uint8_t value) const {
  // Hat 0 is the pad's only hat.
  Sdl2()->SDL_JoystickSetVirtualHat(Handle(id_), 0, value);
}

void VirtualPad::Axis(int32_t axis, int16_t value) const {
  Sdl2()->SDL_JoystickSetVirtualAxis(Handle(id_), axis, value);
}
