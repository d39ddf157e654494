#include "engine/input/InputReplayFormat.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {
namespace {

// Member order matters: a line's devices and the fields of an event object apply in a fixed
// order, so the reader keeps the order as written.
using Json = nlohmann::ordered_json;

struct BadLine {
    std::string message;
};

// The field each device's events stand under in a line, by InputDevice.
constexpr std::array<std::string_view, 4> kDeviceKeys = {"keyboard", "mouse", "touch", "gamepad"};

std::string_view DeviceKey(InputDevice device) {
    return kDeviceKeys[static_cast<size_t>(device)];
}

std::optional<InputDevice> DeviceOfKey(std::string_view key) {
    for (size_t i = 0; i < kDeviceKeys.size(); ++i) {
        if (kDeviceKeys[i] == key) return static_cast<InputDevice>(i);
    }
    return std::nullopt;
}

[[noreturn]] void Fail(std::string message) {
    throw BadLine{std::move(message)};
}

// Quoted input is cut to a short prefix: a message must not echo a whole hostile line.
constexpr size_t kQuotedPrefix = 40;

std::string Quoted(std::string_view s) {
    std::string out = "\"";
    if (s.size() <= kQuotedPrefix) {
        out.append(s);
    } else {
        size_t cut = kQuotedPrefix;
        // Never cut inside a UTF-8 sequence.
        while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80)
            --cut;
        out.append(s.substr(0, cut));
        out.append("...");
    }
    out.push_back('"');
    return out;
}

void RequireOnly(const Json& object, std::string_view what,
                 std::initializer_list<std::string_view> allowed) {
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (std::string_view a : allowed)
            known = known || key == a;
        if (!known) Fail("unknown field " + Quoted(key) + " in " + std::string(what));
    }
}

// Why a line is not JSON: a number JSON cannot hold (NaN, Infinity, 1e999) is named, anything
// else is "not a JSON object".
std::string NotJson(std::string_view text) {
    auto numberish = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    };
    std::string token;
    try {
        // Parsed again for the error's place: it failed once, so this throws.
        if (!Json::parse(text).is_discarded()) return "not a JSON object";
    } catch (const Json::parse_error& e) {
        // The lexer stops on the first character it cannot take: the number's run holds it.
        size_t at = std::min(e.byte > 0 ? e.byte - 1 : 0, text.size());
        size_t begin = at, end = at;
        while (begin > 0 && numberish(text[begin - 1]))
            --begin;
        while (end < text.size() && numberish(text[end]))
            ++end;
        token = std::string(text.substr(begin, end - begin));
        const char first = token.empty() ? ' ' : token[token[0] == '-' || token[0] == '+'];
        if (!std::isdigit(static_cast<unsigned char>(first)) && first != '.' &&
            std::string_view("NnIi").find(first) == std::string_view::npos)
            token.clear();
    } catch (const Json::out_of_range& e) {
        // "number overflow parsing '1e999'"
        const std::string_view what = e.what();
        const size_t open = what.find('\''), close = what.rfind('\'');
        if (open != std::string_view::npos && close > open)
            token = std::string(what.substr(open + 1, close - open - 1));
    } catch (const Json::exception&) {
    }
    if (token.empty()) return "not a JSON object";
    return Quoted(token) + " is not a valid number";
}

float Number(const Json& value, std::string_view what) {
    if (!value.is_number()) Fail(std::string(what) + " must be a number");
    double d = value.get<double>();
    if (!std::isfinite(d)) Fail(std::string(what) + " must be a finite number");
    return static_cast<float>(d);
}

float Bounded(const Json& value, std::string_view what, double limit) {
    float f = Number(value, what);
    if (std::abs(f) > limit || !std::isfinite(f))
        Fail(std::string(what) + " must lie within -" + std::to_string(static_cast<long>(limit)) +
             " and " + std::to_string(static_cast<long>(limit)));
    return f;
}

float Coordinate(const Json& value, std::string_view what) {
    return Bounded(value, what, kMaxPointerCoordinate);
}

bool Bool(const Json& value, std::string_view what) {
    if (!value.is_boolean()) Fail(std::string(what) + " must be true or false");
    return value.get<bool>();
}

// "x" and "y" of an event object, when it has them.
std::optional<Vec2> Point(const Json& object, std::string_view what) {
    bool hasX = object.contains("x"), hasY = object.contains("y");
    if (!hasX && !hasY) return std::nullopt;
    if (hasX != hasY) Fail(std::string(what) + " needs both \"x\" and \"y\"");
    return Vec2{Coordinate(object["x"], "\"x\""), Coordinate(object["y"], "\"y\"")};
}

Vec2 Stick(const Json& value, std::string_view name) {
    if (!value.is_array() || value.size() != 2)
        Fail(Quoted(name) + " must be [x, y] with each from -1 to 1");
    return {Bounded(value[0], name, 1), Bounded(value[1], name, 1)};
}

// A name or a list of names.
std::vector<std::string> Names(const Json& value, std::string_view what) {
    std::vector<std::string> names;
    if (value.is_string()) {
        names.push_back(value.get<std::string>());
        return names;
    }
    if (!value.is_array()) Fail(std::string(what) + " must be a name or a list of names");
    for (const Json& item : value) {
        if (!item.is_string()) Fail(std::string(what) + " must be a name or a list of names");
        names.push_back(item.get<std::string>());
    }
    return names;
}

class LineReader {
  public:
    explicit LineReader(std::vector<InputEvent>& events) : events_(events) {}

    void Device(InputDevice device, const Json& value) {
        if (value.is_array()) {
            for (const Json& item : value)
                Object(device, item);
        } else {
            Object(device, value);
        }
    }

  private:
    void Object(InputDevice device, const Json& object) {
        if (!object.is_object())
            Fail(Quoted(DeviceKey(device)) + " must be an object or a list of objects");
        switch (device) {
            case InputDevice::Keyboard:
                return Keyboard(object);
            case InputDevice::Mouse:
                return Mouse(object);
            case InputDevice::Touchscreen:
                return Touch(object);
            case InputDevice::Gamepad:
                return Gamepad(object);
        }
    }

    void Presence(const Json& object, InputDevice device) {
        if (object.contains("present"))
            events_.push_back(PresenceEvent{device, Bool(object["present"], "\"present\"")});
    }

    void Keyboard(const Json& object) {
        RequireOnly(object, "\"keyboard\"", {"present", "down", "up"});
        Presence(object, InputDevice::Keyboard);
        for (bool down : {true, false}) {
            const char* field = down ? "down" : "up";
            if (!object.contains(field)) continue;
            for (const std::string& name : Names(object[field], "keyboard keys")) {
                std::optional<Key> key = KeyFromName(name);
                if (!key) Fail("unknown key " + Quoted(name));
                events_.push_back(KeyEvent{*key, down});
            }
        }
    }

    void Mouse(const Json& object) {
        RequireOnly(object, "\"mouse\"", {"present", "x", "y", "down", "wheel"});
        Presence(object, InputDevice::Mouse);
        if (std::optional<Vec2> p = Point(object, "\"mouse\""))
            events_.push_back(MouseMoveEvent{*p});
        if (object.contains("down"))
            events_.push_back(MouseButtonEvent{Bool(object["down"], "mouse \"down\"")});
        if (object.contains("wheel"))
            events_.push_back(
                MouseWheelEvent{Bounded(object["wheel"], "mouse \"wheel\"", kMaxWheelNotches)});
    }

    void Touch(const Json& object) {
        RequireOnly(object, "\"touch\"", {"present", "id", "x", "y", "down", "canceled"});
        Presence(object, InputDevice::Touchscreen);
        std::optional<Vec2> p = Point(object, "\"touch\"");
        if (!object.contains("id")) {
            if (p || object.contains("down") || object.contains("canceled"))
                Fail("\"touch\" needs an \"id\"");
            return;
        }
        const Json& idValue = object["id"];
        if (!idValue.is_number_integer()) Fail("touch \"id\" must be a whole number");
        int id = idValue.get<int>();
        if (object.contains("canceled")) {
            if (!Bool(object["canceled"], "touch \"canceled\""))
                Fail("\"canceled\" is only ever true");
            if (object.contains("down")) Fail("a touch is either \"down\" or \"canceled\"");
            events_.push_back(TouchEvent{id, TouchAction::Cancel, p});
        } else if (object.contains("down")) {
            bool down = Bool(object["down"], "touch \"down\"");
            if (down && !p) Fail("a touch going down needs \"x\" and \"y\"");
            events_.push_back(TouchEvent{id, down ? TouchAction::Down : TouchAction::Up, p});
        } else {
            if (!p) Fail("a moving touch needs \"x\" and \"y\"");
            events_.push_back(TouchEvent{id, TouchAction::Move, p});
        }
    }

    void Gamepad(const Json& object) {
        RequireOnly(object, "\"gamepad\"", {"present", "leftStick", "rightStick", "down", "up"});
        Presence(object, InputDevice::Gamepad);
        for (GamepadStick stick : {GamepadStick::Left, GamepadStick::Right}) {
            std::string name(GamepadStickName(stick));
            if (object.contains(name))
                events_.push_back(GamepadStickEvent{stick, Stick(object[name], name)});
        }
        for (bool down : {true, false}) {
            const char* field = down ? "down" : "up";
            if (!object.contains(field)) continue;
            for (const std::string& name : Names(object[field], "gamepad buttons")) {
                std::optional<GamepadButton> button = GamepadButtonFromName(name);
                if (!button)
                    Fail("unknown gamepad button " + Quoted(name) + " (south, start, select)");
                events_.push_back(GamepadButtonEvent{*button, down});
            }
        }
    }

    std::vector<InputEvent>& events_;
};

// The shortest text that reads back as the same float, as a JSON number.
Json FloatNumber(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::stod(std::string(buffer, end));
}

Json PointJson(Vec2 p) {
    return Json::array({FloatNumber(p.x), FloatNumber(p.y)});
}

// Builds a line from events, merging them into as few objects as keep their order: within an
// object the reader applies fields by rank (presence, then positions, then buttons, then the
// wheel), so an event joins the open object of its device only when its rank comes later, or
// when it can fold into the field it shares a rank with.
class LineWriter {
  public:
    Json Build(long long frame, const std::vector<InputEvent>& events) {
        line_["frame"] = frame;
        for (const InputEvent& e : events)
            std::visit([&](const auto& event) { Add(event); }, e);
        for (Group& g : groups_)
            line_[std::string(DeviceKey(g.device))] =
                g.objects.size() == 1 ? g.objects[0] : Json(g.objects);
        return line_;
    }

  private:
    struct Group {
        InputDevice device;
        std::vector<Json> objects;
        int lastRank = -1;
        int touchId = 0;
    };

    enum Rank { kPresence = 0, kPosition = 1, kButton = 2, kLater = 3 };

    Group& GroupOf(InputDevice device) {
        for (Group& g : groups_) {
            if (g.device == device) return g;
        }
        groups_.push_back(Group{device, {}, -1, 0});
        return groups_.back();
    }

    // The object to write a field of this rank into; folds into the open one when allowed.
    Json& Open(Group& g, int rank, bool folds) {
        if (g.objects.empty() || rank < g.lastRank || (rank == g.lastRank && !folds)) {
            g.objects.emplace_back(Json::object());
        }
        g.lastRank = rank;
        return g.objects.back();
    }

    static void SetPoint(Json& object, Vec2 p) {
        object["x"] = FloatNumber(p.x);
        object["y"] = FloatNumber(p.y);
    }

    void Add(const PresenceEvent& e) {
        Group& g = GroupOf(e.device);
        Open(g, kPresence, false)["present"] = e.present;
        // Touch objects name their finger; presence stays in an object of its own.
        if (e.device == InputDevice::Touchscreen) g.lastRank = kLater;
    }
    void Add(const KeyEvent& e) {
        Group& g = GroupOf(InputDevice::Keyboard);
        int rank = e.down ? kPosition : kButton;
        Open(g, rank, true)[e.down ? "down" : "up"].push_back(std::string(KeyName(e.key)));
    }
    void Add(const MouseMoveEvent& e) {
        SetPoint(Open(GroupOf(InputDevice::Mouse), kPosition, true), e.position);
    }
    void Add(const MouseButtonEvent& e) {
        Open(GroupOf(InputDevice::Mouse), kButton, false)["down"] = e.down;
    }
    // Wheel steps are never summed here: float sums in another order could differ.
    void Add(const MouseWheelEvent& e) {
        Open(GroupOf(InputDevice::Mouse), kLater, false)["wheel"] = FloatNumber(e.scroll);
    }
    void Add(const TouchEvent& e) {
        // A move without a position changes nothing; a touch going down always has one.
        if (e.action == TouchAction::Move && !e.position) return;
        Group& g = GroupOf(InputDevice::Touchscreen);
        // An object describes one finger: a move, lift or cancel folds into the open object of
        // the same finger when that holds no more than a position.
        bool folds = !g.objects.empty() && g.lastRank <= kPosition && g.touchId == e.id &&
                     e.action != TouchAction::Down;
        if (!folds) {
            g.objects.push_back(Json{{"id", e.id}});
            g.touchId = e.id;
        }
        Json& object = g.objects.back();
        if (e.position || e.action == TouchAction::Down)
            SetPoint(object, e.position.value_or(Vec2{}));
        if (e.action == TouchAction::Down) object["down"] = true;
        if (e.action == TouchAction::Up) object["down"] = false;
        if (e.action == TouchAction::Cancel) object["canceled"] = true;
        g.lastRank = e.action == TouchAction::Move ? kPosition : kLater;
    }
    void Add(const GamepadStickEvent& e) {
        Open(GroupOf(InputDevice::Gamepad), kPosition,
             true)[std::string(GamepadStickName(e.stick))] = PointJson(e.value);
    }
    void Add(const GamepadButtonEvent& e) {
        int rank = e.down ? kButton : kLater;
        Open(GroupOf(InputDevice::Gamepad), rank, true)[e.down ? "down" : "up"].push_back(
            std::string(GamepadButtonName(e.button)));
    }

    Json line_ = Json::object();
    std::vector<Group> groups_;
};

}  // namespace

std::string InputReplayFormat::Parse(std::string_view text, Line& out) {
    out = Line{};
    Json line = Json::parse(text, nullptr, false);
    if (line.is_discarded()) return NotJson(text);
    try {
        if (!line.is_object()) Fail("not a JSON object");
        if (!line.contains("frame")) Fail("\"frame\" is missing");
        const Json& frame = line["frame"];
        if (!frame.is_number_integer() || frame.get<long long>() < 0)
            Fail("\"frame\" must be a whole number, 0 or more");
        out.frame = frame.get<long long>();
        LineReader reader(out.events);
        for (const auto& [key, value] : line.items()) {
            if (key == "frame") continue;
            std::optional<InputDevice> device = DeviceOfKey(key);
            if (!device)
                Fail("unknown field " + Quoted(key) + " (keyboard, mouse, touch, gamepad)");
            reader.Device(*device, value);
        }
    } catch (const BadLine& bad) {
        out = Line{};
        return bad.message;
    }
    return {};
}

std::string InputReplayFormat::Format(long long frame, const std::vector<InputEvent>& events) {
    return LineWriter().Build(frame, events).dump();
}

}  // namespace engine
