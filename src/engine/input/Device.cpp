/*
 * Passes a vibration request to the running device layer and does nothing without one.
 */
#include "engine/input/Device.h"

#include "engine/input/InputDevices.h"

namespace engine {

void Device::Vibrate() {
    if (InputDevices* devices = InputDevices::Get()) devices->Vibrate();
}

}  // namespace engine
