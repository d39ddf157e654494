#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace engine {

struct EventHandle {
    unsigned long long id = 0;
    explicit operator bool() const { return id != 0; }
};

// A multicast notification. Handlers are called in the order they were added; a handler that
// throws is logged and the others still run. Removing inside a call is safe.
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    EventHandle Add(Handler handler) {
        // Ids are unique across every event of this type for the life of the process, so a
        // handle kept from an event that has since been replaced can never remove a stranger.
        static unsigned long long nextId = 0;
        EventHandle h{++nextId};
        handlers_.push_back({h.id, std::move(handler)});
        return h;
    }
    void Remove(EventHandle& handle) {
        for (auto& entry : handlers_) {
            if (entry.id == handle.id) entry.id = 0;
        }
        handle = {};
        Compact();
    }
    void Clear() {
        for (auto& entry : handlers_)
            entry.id = 0;
        Compact();
    }
    int Count() const {
        int n = 0;
        for (const auto& entry : handlers_)
            n += entry.id != 0;
        return n;
    }
    void Invoke(Args... args) {
        ++depth_;
        for (size_t i = 0; i < handlers_.size(); ++i) {
            if (handlers_[i].id == 0) continue;
            Handler handler = handlers_[i].handler;  // the list may grow while it runs
            try {
                handler(args...);
            } catch (const std::exception& e) {
                Log::Error(std::string("event handler failed: ") + e.what());
            } catch (...) {
                Log::Error("event handler failed");
            }
        }
        --depth_;
        Compact();
    }

  private:
    struct Entry {
        unsigned long long id;
        Handler handler;
    };
    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(handlers_, [](const Entry& e) { return e.id == 0; });
    }

    std::vector<Entry> handlers_;
    int depth_ = 0;
};

}  // namespace engine
