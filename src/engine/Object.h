#pragma once

#include <cstdint>

namespace engine {

// A slot index plus the generation it was handed out in. A stale id (its object destroyed,
// the slot reused) resolves to nothing.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never handed out: the null id

    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

// Base of everything a scene holds (objects and components). Registers itself in the live
// object table so that weak handles can tell whether it still exists.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    // Unique for the life of the process; never reused.
    int InstanceId() const { return instanceId_; }

    // The live object for an id, or null once it has been destroyed.
    static Object* Resolve(ObjectId id);
    static int LiveCount();

  protected:
    // Takes the object out of the table early (immediate destroy): handles read empty from now on.
    void Unregister();

  private:
    ObjectId id_;
    int instanceId_;
};

}  // namespace engine
