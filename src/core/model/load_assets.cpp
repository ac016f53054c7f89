// Repair rules of images, animations and UI windows.
#include <unordered_map>

#include "core/model/library.h"
#include "core/model/load_rules.h"
#include "core/model/record_descriptions.h"
#include "core/util/jsnum.h"

namespace tw::load {
ImageRecord load_image(const Json& raw) {
  ImageRecord r;
  r.id = text(raw, "id");
  r.key = text(raw, "key");
  r.name = text(raw, "name");
  if (r.name.empty()) r.name = r.id;
  r.pal = js::int_clamp_field(raw, "pal", 0, 3, 0);
  r.solid = js::truthy_field(raw, "solid");
  r.builtin = js::truthy_field(raw, "builtin");
  r.pixels = normalise_grid(raw_grid(field(raw, "pixels")));
  return r;
}

std::vector<Cow<ImageRecord>> load_images(const Json& stored) {
  // The tile library always exists; a stored image of the same id takes its place.
  std::vector<Cow<ImageRecord>> out;
  std::unordered_map<std::string, std::size_t> index;
  for (auto& img : library_images()) {
    index.emplace(img.id, out.size());
    out.emplace_back(std::move(img));
  }
  if (!stored.is_array()) return out;
  for (const Json& raw : stored) {
    if (!raw.is_object() || text(raw, "id").empty()) continue;
    ImageRecord img = load_image(raw);
    auto it = index.find(img.id);
    if (it != index.end()) {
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
  a.id = id_or_new(raw, "id", "an");
  a.name = text(raw, "name");
  if (a.name.empty()) a.name = "动画";
  const Json& frames = field(raw, "frames");
  if (frames.is_array())
    for (const Json& f : frames)
      if (f.is_string() && image_ids.count(f.get_ref<const std::string&>()))
        a.frames.push_back(f.get<std::string>());
  a.fps = nonzero_int_clamp(raw, "fps", 1, 30, 4);
  a.solid = js::truthy_field(raw, "solid");
  return a;
}

namespace {
ChoiceRecord load_choice(const Json& raw) {
  ChoiceRecord c;
  fields::read_fields(raw, c, fields::choice_fields());
  return c;
}
}  // namespace

UiWindowRecord load_ui_window(const Json& raw) {
  UiWindowRecord w;
  w.id = id_or_new(raw, "id", "ui");
  w.name = text(raw, "name");
  if (w.name.empty()) w.name = "界面";
  w.kind = one_of(raw, "kind", {"textbox", "hud", "menu", "title", "text"});
  w.w = nonzero_int_clamp(raw, "w", 4, 40, 16);
  w.h = nonzero_int_clamp(raw, "h", 2, 30, 4);
  w.pal = js::int_clamp_field(raw, "pal", 0, 3, 0);
  w.font = one_of(raw, "font", {"pixel", "bold", "slant", "system"});
  w.text = text(raw, "text");
  w.popup = js::truthy_field(raw, "popup");
  const Json& choices = field(raw, "choices");
  if (choices.is_array())
    for (std::size_t i = 0; i < choices.size() && i < 3; ++i) w.choices.push_back(load_choice(choices[i]));
  return w;
}
}  // namespace tw::load
