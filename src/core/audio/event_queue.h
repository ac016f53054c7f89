#pragma once
// A bounded lock-free queue for one producer thread and one consumer thread: the interface
// thread pushes scheduled voices, the audio thread pops them. Neither side ever waits.
#include <array>
#include <atomic>
#include <cstddef>
#include <optional>
#include <utility>

namespace tw {
template <typename T, std::size_t Capacity>
class SpscQueue {
  static_assert(Capacity >= 2 && (Capacity & (Capacity - 1)) == 0, "capacity must be a power of two");

 public:
  // False when the queue is full (the item is dropped).
  bool push(T item) {
    const std::size_t head = head_.load(std::memory_order_relaxed);
    if (head - tail_.load(std::memory_order_acquire) >= Capacity) return false;
    slots_[head & (Capacity - 1)] = std::move(item);
    head_.store(head + 1, std::memory_order_release);
    return true;
  }
  std::optional<T> pop() {
    const std::size_t tail = tail_.load(std::memory_order_relaxed);
    if (tail == head_.load(std::memory_order_acquire)) return std::nullopt;
    T item = std::move(slots_[tail & (Capacity - 1)]);
    slots_[tail & (Capacity - 1)] = T{};
    tail_.store(tail + 1, std::memory_order_release);
    return item;
  }
  std::size_t size() const {
    return head_.load(std::memory_order_acquire) - tail_.load(std::memory_order_acquire);
  }

 private:
  std::array<T, Capacity> slots_{};
  alignas(64) std::atomic<std::size_t> head_{0};
  alignas(64) std::atomic<std::size_t> tail_{0};
};
}  // namespace tw
