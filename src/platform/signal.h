// Signals: lists of callbacks run in order, and the connections that keep them registered.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

namespace detail {
struct SlotBase {
    virtual ~SlotBase() = default;
    bool connected = true;
};
}  // namespace detail

// The owner's hold on a registered callback: the callback stays registered as long as
// the connection lives (or until disconnect). Either side may go first.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<detail::SlotBase> slot) : slot_(std::move(slot)) {}
    ~Connection() { disconnect(); }
    Connection(Connection&& other) noexcept : slot_(std::move(other.slot_)) { other.slot_.reset(); }
    Connection& operator=(Connection&& other) noexcept
    {
        if (this != &other) {
            disconnect();
            slot_ = std::move(other.slot_);
            other.slot_.reset();
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void disconnect()
    {
        if (auto slot = slot_.lock())
            slot->connected = false;
        slot_.reset();
    }
    bool connected() const
    {
        const auto slot = slot_.lock();
        return slot && slot->connected;
    }

private:
    std::weak_ptr<detail::SlotBase> slot_;
};

// A list of callbacks run in the order they were connected.
template <class... Args>
class Signal {
public:
    [[nodiscard]] Connection connect(std::function<void(Args...)> function)
    {
        std::erase_if(slots_, [](const auto& slot) { return !slot->connected; });
        auto slot = std::make_shared<Slot>();
        slot->function = std::move(function);
        slots_.push_back(slot);
        return Connection(slot);
    }

    void emit(Args... args)
    {
        // A snapshot: callbacks may connect, disconnect or even destroy the signal's owner.
        const auto snapshot = slots_;
        for (const auto& slot : snapshot) {
            if (slot->connected)
                slot->function(args...);
        }
    }

private:
    struct Slot : detail::SlotBase {
        std::function<void(Args...)> function;
    };
    std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace platform
