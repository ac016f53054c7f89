#pragma once
// Which kinds of records an edit changed, found by comparing the shared record pointers of the
// old and new document (no record is read), so a view refreshes only what it shows.
#include <cstdint>

#include "core/model/document.h"

namespace tw {
struct ChangeKinds {
  enum Kind : std::uint16_t {
    Meta = 1 << 0,  // meta: name, mode, variables, players, settings
    Palettes = 1 << 1,
    Images = 1 << 2,
    Animations = 1 << 3,
    Sprites = 1 << 4,
    Windows = 1 << 5,  // assets.ui
    Audio = 1 << 6,
    Scenes = 1 << 7,    // the scene list or any scene in it
    Document = 1 << 8,  // id, active scene, format
    All = 0x1ff,
  };
  std::uint16_t bits = 0;

  bool any() const { return bits != 0; }
  bool has(Kind k) const { return (bits & k) != 0; }
  bool hasAny(std::uint16_t kinds) const { return (bits & kinds) != 0; }
  ChangeKinds& operator|=(ChangeKinds other) {
    bits |= other.bits;
    return *this;
  }
  static ChangeKinds all() { return {All}; }
};

// Kinds whose records differ in identity between the two documents. A record that was copied
// but left equal still counts as changed; callers that need "equal" use same_document.
ChangeKinds changed_kinds(const ProjectDocument& before, const ProjectDocument& after);
}  // namespace tw
