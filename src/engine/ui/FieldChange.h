#pragma once

namespace engine {

// Sets a field and tells whether it changed (setters mark their mesh dirty only on a change).
template <class T>
bool ChangeField(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

}  // namespace engine
