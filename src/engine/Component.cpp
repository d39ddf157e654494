/*
 * Forwards a component's requests to its owner or to the current World, which does the work of
 * enabling and of running routines. Only the active test and the class name are worked out here.
 */
#include "engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}

void Component::SetEnabled(bool enabled) {
    World::Current().SetEnabled(*this, enabled);
}

bool Component::IsActiveAndEnabled() const {
    return live_ && !destroying_ && owner_ && owner_->ActiveInHierarchy();
}

// typeid sees the most derived class, so a call through a base reference to a plimo::SugarWind
// gives "SugarWind".
std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If it
    // fails, the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Drop namespaces: logs read better with the bare class name.
    if (size_t colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return World::Current().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    World::Current().StopRoutine(handle);
}

void Component::StopAllRoutines() {
    World::Current().StopRoutines(*this);
}

}  // namespace engine
