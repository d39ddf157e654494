/*
 * Gives each Object a slot in a shared table and an id made of slot index and generation, which
 * Resolve checks before returning a pointer. The table has no locking, so callers on several
 * threads must synchronise themselves.
 */
#include "engine/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
};

// The live object table. Slots are reused; the generation tells old handles apart.
struct ObjectTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so that {0, 0} is null
    std::vector<uint32_t> free;
    int live = 0;
    int nextInstanceId = 1;
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

}  // namespace

Object::Object() {
    ObjectTable& t = Table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    Slot& slot = t.slots[index];
    slot.object = this;
    // A reused slot gets a new generation, so earlier ids stop matching; on wrap-around it skips
    // 0, the null id.
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    id_ = {index, slot.generation};
    instanceId_ = t.nextInstanceId++;
    ++t.live;
}

Object::~Object() {
    Unregister();
}

void Object::Unregister() {
    // The id is cleared at the end, so the destructor does nothing after an early Unregister.
    if (id_.IsNull()) return;
    ObjectTable& t = Table();
    Slot& slot = t.slots[id_.index];
    if (slot.object == this && slot.generation == id_.generation) {
        slot.object = nullptr;
        t.free.push_back(id_.index);
        --t.live;
    }
    id_ = {};
}

Object* Object::Resolve(ObjectId id) {
    if (id.IsNull()) return nullptr;
    const ObjectTable& t = Table();
    if (id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    // A freed slot keeps its generation but holds null, so an old id gives null even before reuse.
    return slot.generation == id.generation ? slot.object : nullptr;
}

int Object::LiveCount() {
    return Table().live;
}

}  // namespace engine
