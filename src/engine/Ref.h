#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/Object.h"

namespace engine {

// Weak handle to an object or component owned by someone else. Reads as empty once the
// object is destroyed; never dangles. T may be incomplete where a handle is declared (so two
// classes can hold handles to each other); it must be complete where the handle is read.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? AsObject(object)->Id() : ObjectId{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : id_(other.Id()) {}

    T* Get() const {
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs an engine object type");
        return static_cast<T*>(Object::Resolve(id_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool Alive() const { return Get() != nullptr; }
    void Reset() { id_ = {}; }
    ObjectId Id() const { return id_; }

    // Two handles are equal when they name the same object (or both are empty).
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

  private:
    static const Object* AsObject(const T* object) {
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs an engine object type");
        return object;
    }
    ObjectId id_;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& r) const noexcept {
        return std::hash<uint64_t>()((uint64_t(r.Id().index) << 32) | r.Id().generation);
    }
};
