/*
 * Hands out the device layer's snapshot, or a shared default one when no layer exists.
 */
#include "engine/input/Input.h"

#include "engine/input/InputDevices.h"

namespace engine {

const InputSnapshot& Input::Snapshot() {
    static const InputSnapshot kNoDevices;
    InputDevices* devices = InputDevices::Get();
    return devices ? devices->Snapshot() : kNoDevices;
}

}  // namespace engine
