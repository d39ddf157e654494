#pragma once

namespace engine {

// Facts about and requests to the device the game runs on.
class Device {
  public:
    // One short vibration. On desktop it rumbles a connected gamepad, if there is one.
    static void Vibrate();
    // A desktop build never runs on a phone or tablet.
    static bool IsPhoneOrTablet() { return false; }
};

}  // namespace engine
