/*
 * Keeps one state record per pointer and turns each frame's position and button changes into
 * events on the objects hit. ProcessPointer updates the record, raycasts, and then runs press,
 * release, or hover followed by drag. Press stores which objects took the press and would take a
 * drag; Drag and Release act on those stored objects, not on whatever lies under the pointer by
 * then. The wheel goes a separate way and leaves the records alone.
 */
#include "engine/ui/PointerInputModule.h"

#include "engine/input/Input.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine {
namespace {

// Nearest object that is an ancestor of both, where an object counts as its own ancestor. Null
// when either is null or they share no root, in which case EnterExit walks both chains to the top.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->Parent()) {
        for (GameObject* y = b; y; y = y->Parent()) {
            if (x == y) return x;
        }
    }
    return nullptr;
}

}  // namespace

float PointerInputModule::DragThreshold() const {
    auto* system = gameObject().GetComponent<EventSystem>();
    return system ? system->PixelDragThreshold() : EventSystem::kDefaultDragThreshold;
}

void PointerInputModule::OnUpdate() {
    const InputSnapshot& input = Input::Snapshot();
    for (const Touch& touch : input.touchscreen.Touches()) {
        if (touch.phase == TouchPhase::None) continue;
        bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        ProcessPointer(touch.id, true, touch.position, touch.phase == TouchPhase::Began, released);
    }
    const MouseState& mouse = input.mouse;
    if (mouse.Present()) {
        ProcessPointer(PointerEventData::kMousePointerId, false, mouse.Position(),
                       mouse.LeftWentDown(), mouse.LeftWentUp());
        if (mouse.Scroll() != 0) ProcessScroll(mouse.Position(), {0, mouse.Scroll()});
    }
}

void PointerInputModule::OnDisable() {
    // Forgets all pointers without sending up, end-drag or exit events.
    pointers_.clear();
}

void PointerInputModule::ProcessPointer(int pointerId, bool isTouch, Vec2 position, bool pressedNow,
                                        bool releasedNow) {
    // A map keeps references to its entries valid while others are inserted, so data survives
    // handlers that bring in new pointers.
    auto [it, fresh] = pointers_.try_emplace(pointerId);
    PointerEventData& data = it->second;
    data.pointerId = pointerId;
    data.isTouch = isTouch;
    // A pointer seen for the first time has no previous position; subtracting the default one
    // would report a jump.
    data.delta = fresh ? Vec2{} : position - data.position;
    data.position = position;
    auto hits = EventSystem::RaycastAll(position);
    GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
    data.current = hit;

    // Press comes before release so that a mouse button that went down and up within one frame
    // still yields both, and can click.
    if (pressedNow) Press(data, hit);
    if (releasedNow) {
        Release(data, hit);
        // Ends the life of data, so nothing may touch it after this. Release has already sent the
        // exits.
        if (isTouch) pointers_.erase(pointerId);
        return;
    }
    // The mouse hovers without a button, but a touch enters and exits only while pressed.
    if (!isTouch || data.pressed) EnterExit(data, hit);
    Drag(data);
}

void PointerInputModule::Press(PointerEventData& data, GameObject* hit) {
    data.pressed = true;
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    data.delta = {};
    data.pressPosition = data.position;
    EnterExit(data, hit);
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<PointerDownHandler>(
        hit, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
    // Lets an object that handles clicks but not pointer down still take the press, which Release
    // requires for a click.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<PointerClickHandler>(hit);
    data.pointerPress = pressed;
    data.rawPointerPress = hit;
    data.pointerDrag = ExecuteEvents::GetEventHandler<DragHandler>(hit);
    ExecuteEvents::Execute<InitializePotentialDragHandler>(
        data.pointerDrag.Get(),
        [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void PointerInputModule::Release(PointerEventData& data, GameObject* hit) {
    // Null if Drag already took the pointer over, so the pressed object does not get a second
    // pointer up.
    GameObject* pressed = data.pointerPress.Get();
    ExecuteEvents::Execute<PointerUpHandler>(pressed,
                                             [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<PointerClickHandler>(hit);
    // The object that took the press must also be the nearest click handler under the release:
    // pressing one button and letting go over another clicks neither.
    if (pressed && pressed == clickHandler && data.eligibleForClick) {
        ExecuteEvents::Execute<PointerClickHandler>(
            pressed, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging) {
        ExecuteEvents::Execute<EndDragHandler>(data.pointerDrag.Get(),
                                               [&](EndDragHandler& h) { h.OnEndDrag(data); });
    }
    // Cleared only after the events above, so their handlers still see the press and drag state.
    data.pressed = false;
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.pointerDrag.Reset();
    // A lifted finger is over nothing, so everything it had entered gets an exit; the mouse stays
    // over what it hit.
    EnterExit(data, data.isTouch ? nullptr : hit);
}

void PointerInputModule::Drag(PointerEventData& data) {
    GameObject* dragTarget = data.pointerDrag.Get();
    if (!data.pressed || !dragTarget) return;
    bool moving = data.delta.SqrMagnitude() > 0;
    if (!data.dragging && moving) {
        float threshold = DragThreshold();
        // Compares squares to avoid a root, and reaching the threshold is enough: with a threshold
        // of 10, a move of (6, 8) gives 36 + 64 = 100 and begins the drag.
        if (!data.useDragThreshold ||
            (data.position - data.pressPosition).SqrMagnitude() >= threshold * threshold) {
            ExecuteEvents::Execute<BeginDragHandler>(
                dragTarget, [&](BeginDragHandler& h) { h.OnBeginDrag(data); });
            data.dragging = true;
        }
    }
    if (!data.dragging) return;
    // Resetting pointerPress makes this happen once per drag. When the pressed object is itself
    // the drag target it keeps the press, and can still be clicked on release.
    if (GameObject* pressed = data.pointerPress.Get(); pressed && pressed != dragTarget) {
        // The drag takes the pointer over: the pressed object lets go and gets no click.
        ExecuteEvents::Execute<PointerUpHandler>(pressed,
                                                 [&](PointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    // A drag held still sends no drag events for that frame.
    if (moving)
        ExecuteEvents::Execute<DragHandler>(dragTarget, [&](DragHandler& h) { h.OnDrag(data); });
}

// Stops both walks at the common ancestor, so moving between two buttons of one panel exits the
// first and enters the second while the panel hears nothing. Exits run first, with pointerEnter
// still naming the old object; both walks go from the innermost object outwards.
void PointerInputModule::EnterExit(PointerEventData& data, GameObject* newEnter) {
    GameObject* old = data.pointerEnter.Get();
    if (old == newEnter) return;
    GameObject* root = CommonRoot(old, newEnter);
    for (GameObject* o = old; o && o != root; o = o->Parent()) {
        ExecuteEvents::Execute<PointerExitHandler>(
            o, [&](PointerExitHandler& h) { h.OnPointerExit(data); });
    }
    data.pointerEnter = newEnter;
    for (GameObject* o = newEnter; o && o != root; o = o->Parent()) {
        ExecuteEvents::Execute<PointerEnterHandler>(
            o, [&](PointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
}

void PointerInputModule::ProcessScroll(Vec2 position, Vec2 notches) {
    auto hits = EventSystem::RaycastAll(position);
    if (hits.empty()) return;
    // A temporary record, so scrolling does not disturb the mouse's press or drag.
    PointerEventData data;
    data.position = position;
    data.scrollDelta = notches;
    data.current = hits.front().gameObject;
    ExecuteEvents::ExecuteHierarchy<ScrollHandler>(hits.front().gameObject,
                                                   [&](ScrollHandler& h) { h.OnScroll(data); });
}

bool PointerInputModule::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    // False for an unknown pointer, and also once the object it last hit has been destroyed.
    return it != pointers_.end() && it->second.current.Alive();
}

const PointerEventData* PointerInputModule::Pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    // Points into the map, so it dangles once a touch is released or the module is disabled.
    return it == pointers_.end() ? nullptr : &it->second;
}

}  // namespace engine
