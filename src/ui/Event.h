#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ui {

// The handler list of a control: the click of a button, the value change of
// a toggle, slider, input field or drop-down. Listeners run in the order they
// were added. A listener may add or remove listeners while the event runs:
// one removed meanwhile does not run, one added meanwhile runs from the next
// Invoke on.
template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    Event() = default;
    Event(const Event &) = delete;
    Event &operator=(const Event &) = delete;

    ListenerId AddListener(Listener fn)
    {
        if (!fn)
            return 0;
        const ListenerId id = nextId_++;
        entries_.push_back(Entry{id, std::make_shared<Listener>(std::move(fn))});
        return id;
    }

    void RemoveListener(ListenerId id)
    {
        std::erase_if(entries_, [id](const Entry &e) { return e.id == id; });
    }

    void RemoveAllListeners() { entries_.clear(); }

    int listenerCount() const { return int(entries_.size()); }

    void Invoke(Args... args) const
    {
        // A snapshot keeps each running listener alive even when it removes
        // itself; the weak token notices a listener that destroyed the event.
        const std::vector<Entry> snapshot = entries_;
        const std::weak_ptr<const int> alive = life_;
        for (const Entry &e : snapshot) {
            if (alive.expired())
                return;
            if (!contains(e.id))
                continue;
            (*e.fn)(args...);
        }
    }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Listener> fn;
    };

    bool contains(ListenerId id) const
    {
        for (const Entry &e : entries_)
            if (e.id == id)
                return true;
        return false;
    }

    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
    ListenerId nextId_ = 1;
    std::vector<Entry> entries_;
};

} // namespace ui
