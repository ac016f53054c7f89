#pragma once
// Copy-on-write holder: copies share the value; edit() clones it only when it is shared.
// Documents hold their records through Cow so that a changed copy shares every record
// that did not change, and views can tell what changed by comparing identities.
#include <memory>
#include <utility>

namespace tw {
template <class T>
class Cow {
 public:
  Cow() : p_(std::make_shared<T>()) {}
  Cow(T value) : p_(std::make_shared<T>(std::move(value))) {}  // NOLINT(implicit)

  const T& operator*() const { return *p_; }
  const T* operator->() const { return p_.get(); }
  const T& get() const { return *p_; }

  // Mutable access; detaches from other copies first.
  T& edit() {
    if (p_.use_count() != 1) p_ = std::make_shared<T>(*p_);
    return const_cast<T&>(*p_);
  }
  // True when both hold the very same value object (unchanged since a copy).
  bool same(const Cow& other) const { return p_ == other.p_; }

 private:
  std::shared_ptr<const T> p_;  // always created as a non-const T, so edit() is sound
};
}  // namespace tw
