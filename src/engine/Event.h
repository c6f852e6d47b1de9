#pragma once
// Multicast callbacks. Subscribe returns a Subscription that unsubscribes when it goes out of scope.
// Raising is safe while handlers subscribe or unsubscribe: a handler added during a raise is first
// called by the next raise, a handler removed during a raise is not called any more.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
// What a Subscription needs to find its handler again; outlives the event if need be.
struct EventLink {
    virtual ~EventLink() = default;
    virtual void Remove(uint64_t id) = 0;
};
}  // namespace detail

// Keeps one handler subscribed while it lives. Copying gives an empty subscription, so components
// that hold one can be copied from templates without sharing the connection.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventLink> link, uint64_t id) : link_(std::move(link)), id_(id) {}
    Subscription(const Subscription&) {}
    Subscription& operator=(const Subscription& other) {
        if (this != &other) Reset();
        return *this;
    }
    Subscription(Subscription&& o) noexcept : link_(std::move(o.link_)), id_(std::exchange(o.id_, 0)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            link_ = std::move(o.link_);
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    // Unsubscribes now (nothing happens if already empty or the event is gone).
    void Reset() {
        if (id_ != 0) {
            if (auto l = link_.lock()) l->Remove(id_);
        }
        link_.reset();
        id_ = 0;
    }
    bool Active() const { return id_ != 0 && !link_.expired(); }

private:
    std::weak_ptr<detail::EventLink> link_;
    uint64_t id_ = 0;
};

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : impl_(std::make_shared<Impl>()) {}
    Event(const Event&) : Event() {}  // a copied event starts with no handlers
    Event& operator=(const Event&) {  // assigning an event drops its handlers
        Clear();
        return *this;
    }

    // Adds a handler; it stays subscribed while the returned Subscription lives.
    [[nodiscard]] Subscription Subscribe(Handler h) {
        uint64_t id = ++impl_->nextId;
        impl_->handlers.push_back({id, std::move(h)});
        return Subscription(impl_, id);
    }
    // Calls every handler subscribed before this raise, in subscription order.
    void Invoke(Args... args) {
        Impl& im = *impl_;
        auto keep = impl_;  // a handler may destroy the event's owner
        size_t n = im.handlers.size();
        ++im.raising;
        for (size_t i = 0; i < n; ++i) {
            if (im.handlers[i].id != 0) {
                // Copy the handler: another handler may grow the vector meanwhile.
                Handler h = im.handlers[i].fn;
                h(args...);
            }
        }
        if (--im.raising == 0 && im.dirty) im.Compact();
    }
    size_t HandlerCount() const {
        size_t c = 0;
        for (auto& h : impl_->handlers) c += h.id != 0;
        return c;
    }
    // Removes every handler (the program-restart path).
    void Clear() {
        for (auto& h : impl_->handlers) h.id = 0;
        impl_->dirty = true;
        if (impl_->raising == 0) impl_->Compact();
    }

private:
    struct Entry {
        uint64_t id;
        Handler fn;
    };
    struct Impl : detail::EventLink {
        std::vector<Entry> handlers;
        uint64_t nextId = 0;
        int raising = 0;
        bool dirty = false;
        void Remove(uint64_t id) override {
            for (auto& h : handlers)
                if (h.id == id) h.id = 0;
            dirty = true;
            if (raising == 0) Compact();
        }
        void Compact() {
            std::erase_if(handlers, [](const Entry& e) { return e.id == 0; });
            dirty = false;
        }
    };
    std::shared_ptr<Impl> impl_;
};

}  // namespace engine
