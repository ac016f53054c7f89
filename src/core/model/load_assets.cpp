// Repair rules of images, animations and UI windows.
#include <unordered_map>

#include "core/model/library.h"
#include "core/model/load_rules.h"
#include "core/model/record_descriptions.h"
#include "core/util/jsnum.h"

namespace tw::load {
// An image without a name shows its id instead.
ImageRecord load_image(const Json& raw) {
  ImageRecord r;
  fields::read_fields(raw, r, fields::image_fields());
  if (r.name.empty()) r.name = r.id;
  return r;
}

std::vector<Cow<ImageRecord>> load_images(const Json& stored) {
  // The tile library always exists; a stored image of the same id takes its place.
  std::vector<Cow<ImageRecord>> out;
  std::unordered_map<std::string, std::size_t> index;
  for (auto& img : library_images()) {
    // The size before the append is the position the record will get, and the id is read before
    // the record is moved away.
    index.emplace(img.id, out.size());
    out.emplace_back(std::move(img));
  }
  if (!stored.is_array()) return out;
  for (const Json& raw : stored) {
    if (!raw.is_object() || text(raw, "id").empty()) continue;
    ImageRecord img = load_image(raw);
    auto it = index.find(img.id);
    if (it != index.end()) {
      // Overwrites in place, so library order is kept. Stored images are indexed as well, so of
      // two stored entries with one id the later wins, at the earlier one's position.
      out[it->second] = std::move(img);
    } else {
      index.emplace(img.id, out.size());
      out.emplace_back(std::move(img));
    }
  }
  return out;
}

AnimationRecord load_animation(const Json& raw, const std::unordered_set<std::string>& image_ids) {
  AnimationRecord a;
  fields::read_fields(raw, a, fields::animation_fields());
  const Json& frames = field(raw, "frames");
  // Keeps order and repeats but drops frames that are not strings or name no known image: with
  // only "water" known, ["water", 5, "gone"] leaves ["water"].
  if (frames.is_array())
    for (const Json& f : frames)
      if (f.is_string() && image_ids.count(f.get_ref<const std::string&>()))
        a.frames.push_back(f.get<std::string>());
  return a;
}

UiWindowRecord load_ui_window(const Json& raw) {
  UiWindowRecord w;
  fields::read_fields(raw, w, fields::ui_window_fields());
  return w;
}
}  // namespace tw::load
