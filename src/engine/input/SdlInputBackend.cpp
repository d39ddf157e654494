/*
 * Translates SDL events into the engine's input events. The listener set up in the constructor
 * passes SDL events to Handle, which appends to a pending list, and TakeEvents drains that list
 * after any keyboard, mouse or touchscreen presence events. Post works the other way and pushes
 * mouse and key events onto SDL's own queue. Several controllers can be open, but the front one is
 * the pad that gets adopted; when it is removed, the next takes over with the state it has then.
 */
#include "engine/input/SdlInputBackend.h"

#include <algorithm>
#include <optional>

#include "engine/Log.h"
#include "engine/platform/SdlEvents.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

constexpr Uint32 kRumbleMilliseconds = 200;
// Three quarters of SDL's full strength: 49152 of 65535.
constexpr Uint16 kRumbleStrength = 0xC000;

// Scancodes without a key give nothing, and Handle then drops the event. Post searches this
// mapping backwards, so if two codes gave one key it would post the lower code.
std::optional<Key> KeyOf(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_LEFT:
            return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return Key::RightArrow;
        case SDL_SCANCODE_UP:
            return Key::UpArrow;
        case SDL_SCANCODE_DOWN:
            return Key::DownArrow;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_E:
            return Key::E;
        case SDL_SCANCODE_Q:
            return Key::Q;
        case SDL_SCANCODE_F:
            return Key::F;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
            return Key::Enter;
        case SDL_SCANCODE_KP_ENTER:
            return Key::KeypadEnter;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_1:
            return Key::Digit1;
        case SDL_SCANCODE_2:
            return Key::Digit2;
        case SDL_SCANCODE_3:
            return Key::Digit3;
        case SDL_SCANCODE_4:
            return Key::Digit4;
        case SDL_SCANCODE_KP_1:
            return Key::Keypad1;
        case SDL_SCANCODE_KP_2:
            return Key::Keypad2;
        case SDL_SCANCODE_KP_3:
            return Key::Keypad3;
        case SDL_SCANCODE_KP_4:
            return Key::Keypad4;
        default:
            return std::nullopt;
    }
}

// SDL's button for each GamepadButton, in that enum's order.
constexpr SDL_GameControllerButton kSdlButtons[kGamepadButtonCount] = {
    SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_BACK};

std::optional<GamepadButton> ButtonOf(Uint8 button) {
    for (int i = 0; i < kGamepadButtonCount; ++i) {
        if (kSdlButtons[i] == button) return static_cast<GamepadButton>(i);
    }
    return std::nullopt;
}

// -1..1; SDL's axes run from -32768 to 32767.
float AxisValue(Sint16 value) {
    // The divisor makes full deflection exactly 1; -32768 would come out slightly below -1, hence
    // the clamp.
    return std::clamp(static_cast<float>(value) / 32767.f, -1.f, 1.f);
}

}  // namespace

SdlInputBackend::SdlInputBackend() {
    // The listener captures this, so the object must stay at the same address until the destructor
    // removes the listener.
    listener_ = SdlEvents::AddListener([this](const SDL_Event& e) { Handle(e); });
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        // Set before the loop because OpenController returns at once while it is false.
        controllerSubsystem_ = true;
        // Controllers already plugged in; SDL also announces them, and opening is idempotent.
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            OpenController(i);
    } else {
        Log::Warning(std::string("no gamepad support: ") + SDL_GetError());
    }
}

SdlInputBackend::~SdlInputBackend() {
    SdlEvents::RemoveListener(listener_);
    // The handles have to go before the subsystem quits, as they are no longer valid afterwards.
    controllers_.clear();
    if (controllerSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Flips y, which SDL counts down from the top: with a height of 1080, y 100 becomes 980.
Vec2 SdlInputBackend::MouseToScreen(int x, int y, int screenHeight) {
    return {static_cast<float>(x), static_cast<float>(screenHeight - y)};
}

std::vector<InputEvent> SdlInputBackend::TakeEvents() {
    std::vector<InputEvent> events;
    if (!announced_) {
        // A desktop window always has a keyboard and a mouse.
        events.push_back(PresenceEvent{InputDevice::Keyboard, true});
        events.push_back(PresenceEvent{InputDevice::Mouse, true});
        announced_ = true;
    }
    // Polled on each call but reported on a change alone. The event goes ahead of the pending
    // ones, so touches in the same batch are applied after their device appears.
    bool touch = SDL_GetNumTouchDevices() > 0;
    if (touch != touchPresent_) {
        events.push_back(PresenceEvent{InputDevice::Touchscreen, touch});
        touchPresent_ = touch;
    }
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_.clear();
    return events;
}

void SdlInputBackend::Post(const InputEvent& event) {
    // Zeroing matters: a type still 0 further down marks an event that cannot be posted, and zero
    // in the which and repeat fields passes Handle's filters for touch-made mouse events and key
    // repeats.
    SDL_Event e{};
    const int height = Screen::Height();
    if (const auto* move = std::get_if<MouseMoveEvent>(&event)) {
        // Kept because a button event has no position of its own, while SDL's has one that Handle
        // turns into a move. Without it a posted click would drag the pointer elsewhere.
        posted_ = move->position;
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<Sint32>(posted_.x);
        // Undoes MouseToScreen, but in whole pixels: at height 1080, y 100.5 is sent as 979 and
        // comes back as 101.
        e.motion.y = static_cast<Sint32>(static_cast<float>(height) - posted_.y);
    } else if (const auto* button = std::get_if<MouseButtonEvent>(&event)) {
        e.type = button->down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = button->down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(posted_.x);
        e.button.y = static_cast<Sint32>(static_cast<float>(height) - posted_.y);
    } else if (const auto* key = std::get_if<KeyEvent>(&event)) {
        // Tries scancodes until one gives the wanted key; an unmapped code compares unequal to
        // every key.
        for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
            if (KeyOf(static_cast<SDL_Scancode>(code)) != key->key) continue;
            e.type = key->down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.state = key->down ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.scancode = static_cast<SDL_Scancode>(code);
            break;
        }
    } else if (std::holds_alternative<PresenceEvent>(event)) {
        return;  // the window announces its own devices
    }
    // Wheel, touch and gamepad events end up here. Each is dropped, but the warning is logged
    // once.
    if (e.type == 0) {
        if (!warnedPost_) Log::Warning("only mouse and key events go through the window's queue");
        warnedPost_ = true;
        return;
    }
    // SDL returns 0 for an event that a filter dropped, so that case is not logged.
    if (SDL_PushEvent(&e) < 0)
        Log::Warning(std::string("cannot post an input event: ") + SDL_GetError());
}

// Shakes the front pad with both motors at equal strength. The result is ignored, so a pad that
// cannot rumble causes no warning.
void SdlInputBackend::Rumble() {
    if (controllers_.empty()) return;
    SDL_GameControllerRumble(controllers_.front().handle.get(), kRumbleStrength, kRumbleStrength,
                             kRumbleMilliseconds);
}

// Appends in the order SDL delivers, so a press and release within one frame stay in sequence.
void SdlInputBackend::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // SDL repeats the key-down while a key is held; let through, the repeats would be
            // applied as new presses.
            if (e.key.repeat) break;
            if (std::optional<Key> key = KeyOf(e.key.keysym.scancode))
                pending_.push_back(KeyEvent{*key, e.type == SDL_KEYDOWN});
            break;
        // Mouse events SDL makes up from touches are dropped: the two stay separate devices.
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            pending_.push_back(
                MouseMoveEvent{MouseToScreen(e.motion.x, e.motion.y, Screen::Height())});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // The move goes first so that the click lands where the button changed, even if no
            // motion event came before it.
            pending_.push_back(
                MouseMoveEvent{MouseToScreen(e.button.x, e.button.y, Screen::Height())});
            pending_.push_back(MouseButtonEvent{e.type == SDL_MOUSEBUTTONDOWN});
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            float y = e.wheel.preciseY;
            // Flipped scrolling reports the opposite sign; negating it keeps positive as up.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            // A purely horizontal scroll has a y of 0 and is dropped.
            if (y != 0) pending_.push_back(MouseWheelEvent{y});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touches SDL makes up from the mouse are dropped too.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // SDL gives finger positions as fractions of the window, from 0 to 1, not as pixels.
            Vec2 position = Window::WindowToScreen({e.tfinger.x, e.tfinger.y});
            TouchAction action = e.type == SDL_FINGERDOWN ? TouchAction::Down
                                 : e.type == SDL_FINGERUP ? TouchAction::Up
                                                          : TouchAction::Move;
            int id = FingerId(e.tfinger.touchId, e.tfinger.fingerId, action == TouchAction::Up);
            pending_.push_back(TouchEvent{id, action, position});
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here which is a device index, whereas in the removal event below it is an instance
            // id.
            OpenController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            RemoveController(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (!IsActive(e.cbutton.which)) break;
            if (std::optional<GamepadButton> b = ButtonOf(e.cbutton.button))
                pending_.push_back(GamepadButtonEvent{*b, e.type == SDL_CONTROLLERBUTTONDOWN});
            break;
        case SDL_CONTROLLERAXISMOTION: {
            if (!IsActive(e.caxis.which)) break;
            auto axis = static_cast<SDL_GameControllerAxis>(e.caxis.axis);
            if (axis == SDL_CONTROLLER_AXIS_LEFTX || axis == SDL_CONTROLLER_AXIS_LEFTY) {
                Stick(GamepadStick::Left, axis, e.caxis.value);
            } else if (axis == SDL_CONTROLLER_AXIS_RIGHTX || axis == SDL_CONTROLLER_AXIS_RIGHTY) {
                Stick(GamepadStick::Right, axis, e.caxis.value);
            }
            break;
        }
        default:
            break;
    }
}

// SDL reports one axis at a time but a stick event carries both, so sticks_ remembers the other
// half. X at 16384 gives about {0.5, 0} from rest; y at -32767 then gives about {0.5, 1}.
void SdlInputBackend::Stick(GamepadStick stick, SDL_GameControllerAxis axis, Sint16 value) {
    Vec2& v = sticks_[static_cast<int>(stick)];
    bool vertical = axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY;
    // SDL's y axes point down; the game's point up.
    if (vertical) {
        v.y = -AxisValue(value);
    } else {
        v.x = AxisValue(value);
    }
    pending_.push_back(GamepadStickEvent{stick, v});
}

void SdlInputBackend::OpenController(int deviceIndex) {
    if (!controllerSubsystem_ || !SDL_IsGameController(deviceIndex)) return;
    // Device indices shift as pads come and go, so the instance id is what identifies an open pad.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (const Controller& c : controllers_) {
        if (c.id == id) return;
    }
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (!handle) {
        Log::Warning(std::string("cannot open a gamepad: ") + SDL_GetError());
        return;
    }
    controllers_.push_back({id, std::unique_ptr<SDL_GameController, CloseController>(handle)});
    // Later pads wait in the order they were opened and send no state until adopted.
    if (controllers_.size() == 1) AdoptActiveController();
}

void SdlInputBackend::RemoveController(SDL_JoystickID id) {
    // Has to be asked before the erase, after which another pad may stand at the front.
    bool wasActive = IsActive(id);
    std::erase_if(controllers_, [id](const Controller& c) { return c.id == id; });
    if (!wasActive) return;
    // Whatever the old pad held is let go; the next one, if any, takes over as it stands.
    pending_.push_back(PresenceEvent{InputDevice::Gamepad, false});
    sticks_[0] = sticks_[1] = Vec2{};
    if (!controllers_.empty()) AdoptActiveController();
}

// Needs at least one open controller. SDL's events tell of changes, so a button already held or a
// stick already tilted is read here; otherwise it would stay unknown until it next changed.
void SdlInputBackend::AdoptActiveController() {
    SDL_GameController* c = controllers_.front().handle.get();
    pending_.push_back(PresenceEvent{InputDevice::Gamepad, true});
    for (int i = 0; i < kGamepadButtonCount; ++i) {
        if (SDL_GameControllerGetButton(c, kSdlButtons[i]))
            pending_.push_back(GamepadButtonEvent{static_cast<GamepadButton>(i), true});
    }
    const SDL_GameControllerAxis axes[2][2] = {
        {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY},
        {SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY}};
    for (int s = 0; s < 2; ++s) {
        sticks_[s] = {AxisValue(SDL_GameControllerGetAxis(c, axes[s][0])),
                      -AxisValue(SDL_GameControllerGetAxis(c, axes[s][1]))};
        // A centred stick needs no event, as it matches the default state.
        if (sticks_[s] != Vec2{})
            pending_.push_back(GamepadStickEvent{static_cast<GamepadStick>(s), sticks_[s]});
    }
}

// Gives each finger a small number for as long as it is down. If the next number is 7, a new
// finger gets 7, keeps it while moving and lifts as 7; its next touch gets a new number.
int SdlInputBackend::FingerId(SDL_TouchID touch, SDL_FingerID finger, bool release) {
    auto key = std::make_pair(touch, finger);
    auto it = fingers_.find(key);
    int id = 0;
    if (it == fingers_.end()) {
        id = nextFingerId_++;
        // A lift of an unknown finger still gets a number but is not stored, since no later event
        // would remove the entry.
        if (!release) fingers_[key] = id;
    } else {
        // Read before the erase, which invalidates the iterator.
        id = it->second;
        if (release) fingers_.erase(it);
    }
    return id;
}

}  // namespace engine
