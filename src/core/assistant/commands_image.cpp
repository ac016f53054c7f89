// image.* (background pictures), anim.* (tile animations) and pal.set (palette slots).
#include "core/assistant/command_families.h"
#include "core/assistant/command_support.h"
#include "core/assistant/pixel_pattern.h"
#include "core/model/builders.h"
#include "core/model/palette.h"
#include "core/model/pixels.h"
#include "core/model/record_deletes.h"
#include "core/model/resource_edits.h"

namespace tw::commands {
namespace {

// The image argument, with the edit reaching the same record in the copy.
struct ImageArg {
  // The edit sees the images in the same order, so this index reaches the same record as long as
  // nothing has been inserted or removed first.
  std::size_t index;
  std::string name;
};
ImageArg image_arg(const CommandCall& call) {
  const ProjectDocument& doc = project_of(call);
  const std::size_t i = lookup_image(doc, call.arg(0));
  return {i, doc.assets.images[i]->name};
}
// edit() makes a copy-on-write record writable, so the setters below compare through e.view()
// first and call this only when something changes.
ImageRecord& image_in(ProjectEdit& e, std::size_t i) {
  return e.doc().assets.images[i].edit();
}

// Palettes are stored as 0–3 and printed as 1–4.
CommandOutput list(const CommandCall& call) {
  const ProjectDocument& doc = project_of(call);
  CommandOutput out;
  int n = 0;
  for (const auto& img : doc.assets.images) {
    const GridTiles size = grid_size(img->pixels);
    out.push_back(num(++n) + ". " + img->name + " [" + img->id + "] " + num(size.w) + "×" + num(size.h) +
                  " 格 · 调色板" + num(img->pal + 1) + (img->solid ? " · 阻挡" : " · 可通行"));
  }
  return out;
}

// All the words are joined, so an image name may contain spaces. Without words a standard name is
// used.
CommandOutput create(const CommandCall& call) {
  const std::string name = join_args(call.args);
  return changed(call, [&](ProjectEdit& e) {
    ImageRecord img = new_image(e.view(), name.empty() ? "新图片" : name);
    // Built before the record is moved into the list, since the move takes its name and id.
    std::string text = "已新建图片" + q(img.name) + "(id " + img.id + ")";
    e.doc().assets.images.emplace_back(std::move(img));
    return text;
  });
}

CommandOutput solid(const CommandCall& call) {
  const ImageArg img = image_arg(call);
  const bool on = switch_value(call.arg(1));
  return changed(call, [&](ProjectEdit& e) {
    if (e.view().assets.images[img.index]->solid != on) image_in(e, img.index).solid = on;
    return q(img.name) + (on ? "已设为阻挡" : "已设为可通行");
  });
}

// The argument is the stored number, 0–3, while the reply adds 1: typing 2 is answered with
// palette 3.
CommandOutput pal(const CommandCall& call) {
  const ImageArg img = image_arg(call);
  const int p = read_int(call.arg(1), 0, 3);
  return changed(call, [&](ProjectEdit& e) {
    if (e.view().assets.images[img.index]->pal != p) image_in(e, img.index).pal = p;
    return q(img.name) + "→ 调色板 " + num(p + 1);
  });
}

// Width and height are in tiles of 8×8 pixels, so 3 and 2 give a grid of 24×16 pixels. The new
// grid is built first and stored only if it differs from the old one.
CommandOutput size(const CommandCall& call) {
  const ImageArg img = image_arg(call);
  const int w = read_int(call.arg(1), 1, 4), h = read_int(call.arg(2), 1, 4);
  return changed(call, [&](ProjectEdit& e) {
    PixelGrid next =
        normalise_grid(resize_grid(e.view().assets.images[img.index]->pixels, w * 8, h * 8), w, h);
    if (next != e.view().assets.images[img.index]->pixels) image_in(e, img.index).pixels = std::move(next);
    return q(img.name) + "→ " + num(w) + "×" + num(h) + " 格（" + num(w * 8) + "×" + num(h * 8) + " 像素）";
  });
}

// Reaches only the first 8×8 pixels, whatever the size of the image.
CommandOutput pixel(const CommandCall& call) {
  const ImageArg img = image_arg(call);
  const double x = read_number(call.arg(1)), y = read_number(call.arg(2));
  // The negated form refuses NaN as well. Fractions up to 7 pass and are cut when the pixel is
  // set, so 6.9 means 6, while 7.5 is refused.
  refuse_if(!(x >= 0 && x <= 7 && y >= 0 && y <= 7), "像素坐标必须是 0–7");
  const int colour = read_int(call.arg(3), 0, 3);
  return changed(call, [&](ProjectEdit& e) {
    // A reference to the stored grid. set_pixel returns a new grid, and the comparison is finished
    // before image_in is called.
    const PixelGrid& old = e.view().assets.images[img.index]->pixels;
    PixelGrid next = set_pixel(old, int(x), int(y), colour);
    if (next != old) image_in(e, img.index).pixels = std::move(next);
    return q(img.name) + "(" + num(int(x)) + "," + num(int(y)) + ") → 颜色 " + num(colour);
  });
}

CommandOutput pattern(const CommandCall& call) {
  const ImageArg img = image_arg(call);
  // Read before the edit begins, so a pattern that is refused changes nothing. The result replaces
  // the whole grid and does not merge with the old pixels.
  PixelGrid grid = read_pixel_pattern(call.args, 1);
  return changed(call, [&](ProjectEdit& e) {
    if (grid != e.view().assets.images[img.index]->pixels) image_in(e, img.index).pixels = grid;
    return q(img.name) + "图案已写入（8×8）";
  });
}

CommandOutput clear(const CommandCall& call) {
  const ImageArg img = image_arg(call);
  return changed(call, [&](ProjectEdit& e) {
    // Replaces the grid instead of blanking it in place, so a larger image does not keep its size.
    PixelGrid blank = blank_grid(1, 1);
    if (blank != e.view().assets.images[img.index]->pixels) image_in(e, img.index).pixels = std::move(blank);
    return q(img.name) + "已清空";
  });
}

// Both refusals are made before the edit, so built-in images stay and the image list never becomes
// empty through this command.
CommandOutput remove(const CommandCall& call) {
  const ProjectDocument& doc = project_of(call);
  const std::size_t i = lookup_image(doc, call.arg(0));
  const ImageRecord& img = *doc.assets.images[i];
  refuse_if(img.builtin, "内置图块不能删除");
  refuse_if(doc.assets.images.size() <= 1, "至少保留一枚图片");
  // Copied because the record is gone by the time the reply is built, and the id is compared with
  // scene cells during the edit.
  const std::string id = img.id, name = img.name;
  return changed(call, [&](ProjectEdit& e) {
    // Cells that showed it become grass in every scene; the other references go as on load.
    for (auto& scene : e.doc().scenes) {
      // A first pass only reads, so scenes that never show the image are skipped and are not made
      // writable by edit().
      bool uses = false;
      for (int r = 0; r < scene->tiles.rows() && !uses; ++r)
        for (const auto& t : scene->tiles.row(r)) uses = uses || t == id;
      if (!uses) continue;
      SceneRecord& s = scene.edit();
      for (int r = 0; r < s.tiles.rows(); ++r)
        for (int c = 0; c < s.tiles.cols(); ++c)
          if (s.tiles.at(c, r) == id) s.tiles.set(c, r, "grass");
    }
    // Runs last, when no scene cell holds the id any more.
    delete_image(e.doc(), id);
    return "已删除图片" + q(name) + "，场景里用到它的格子回退为草地";
  });
}

// ---- animations --------------------------------------------------------------------------

CommandOutput anim_list(const CommandCall& call) {
  CommandOutput out;
  int n = 0;
  for (const auto& a : project_of(call).assets.animations)
    out.push_back(num(++n) + ". " + a->name + " [" + a->id + "] " + num(int(a->frames.size())) + " 帧 · " +
                  num(a->fps) + "fps" + (a->solid ? " · 阻挡" : ""));
  return out;
}

// Only the first argument is the name, because the second is the optional first frame. An
// animation name therefore cannot be typed as several words the way an image name can.
CommandOutput anim_new(const CommandCall& call) {
  const ProjectDocument& doc = project_of(call);
  std::string first;
  // Looked up before the edit, so an unknown image stops the command before anything is created.
  // Without it, first stays empty and new_animation gets no image id.
  if (call.size() >= 2) first = doc.assets.images[lookup_image(doc, call.arg(1))]->id;
  CommandOutput out;
  const std::string name = call.arg(0).empty() ? "新动画" : call.arg(0);
  // This change returns no text: nothing goes to the status line.
  edit_project(call.ctx, call.name, [&](ProjectEdit& e) {
    AnimationRecord a = new_animation(e.view(), name, first);
    // The reply is collected through the captured out, since the text returned by the edit is left
    // empty. It has to be written before the record is moved.
    out.push_back("已新建动画" + q(a.name) + "(" + num(int(a.frames.size())) + " 帧)");
    e.doc().assets.animations.emplace_back(std::move(a));
    return std::string();
  });
  return out;
}

struct AnimArg {
  // Follows the same rule as the index in ImageArg: valid during an edit that does not reorder the
  // list.
  std::size_t index;
  std::string name;
};
AnimArg anim_arg(const CommandCall& call) {
  const ProjectDocument& doc = project_of(call);
  const std::size_t i = lookup_animation(doc, call.arg(0));
  return {i, doc.assets.animations[i]->name};
}

CommandOutput anim_solid(const CommandCall& call) {
  const AnimArg a = anim_arg(call);
  const bool on = switch_value(call.arg(1));
  // Compares first, so an unchanged flag does not make the record writable.
  return changed(call, [&](ProjectEdit& e) {
    if (e.view().assets.animations[a.index]->solid != on)
      e.doc().assets.animations[a.index].edit().solid = on;
    return "动画" + q(a.name) + (on ? "会阻挡" : "可通行");
  });
}

CommandOutput anim_fps(const CommandCall& call) {
  const AnimArg a = anim_arg(call);
  const int fps = read_int(call.arg(1), 1, 30);
  return changed(call, [&](ProjectEdit& e) {
    if (e.view().assets.animations[a.index]->fps != fps) e.doc().assets.animations[a.index].edit().fps = fps;
    return q(a.name) + "→ " + num(fps) + " fps";
  });
}

// Has no comparison because appending always changes the record. The same image may be added
// repeatedly, which holds it for several frames.
CommandOutput anim_addframe(const CommandCall& call) {
  const AnimArg a = anim_arg(call);
  const ProjectDocument& doc = project_of(call);
  const ImageRecord& img = *doc.assets.images[lookup_image(doc, call.arg(1))];
  // Copied out of the document as it was before the edit. The frame stores the image's id, while
  // the name serves only the reply.
  const std::string id = img.id, image_name = img.name;
  return changed(call, [&](ProjectEdit& e) {
    AnimationRecord& anim = e.doc().assets.animations[a.index].edit();
    anim.frames.push_back(id);
    return q(a.name) + "+1 帧（" + image_name + "），共 " + num(int(anim.frames.size())) + " 帧";
  });
}

// ---- palettes ----------------------------------------------------------------------------

CommandOutput pal_set(const CommandCall& call) {
  const bool spr = call.arg(0) == "spr";
  // Typed from 1 and stored from 0, and pulled into range: 1 gives 0, 4 gives 3, and 9 also gives
  // 3.
  const int palette = int(js::clamp(read_number(call.arg(1)) - 1, 0, 3));
  const int slot = read_int(call.arg(2), 0, 3);
  const int colour = read_int(call.arg(3), 0, 63);
  return changed(call, [&](ProjectEdit& e) {
    const auto& table = spr ? e.view().palettes->spr : e.view().palettes->bg;
    // The size test must come first, since the table may be shorter than the palette asked for and
    // the second test would then read past its end.
    if (std::size_t(palette) >= table.size() || table[std::size_t(palette)][std::size_t(slot)] != colour) {
      Palettes& p = e.doc().palettes.edit();
      auto& list = spr ? p.spr : p.bg;
      while (list.size() <= std::size_t(palette)) list.push_back({15, 0, 16, 32});
      list[std::size_t(palette)][std::size_t(slot)] = colour;
    }
    return std::string(spr ? "spr" : "bg") + " 调色板 " + num(palette + 1) + " 槽 " + num(slot) + " → " +
           colour_label(colour);
  });
}
}  // namespace

void add_image_commands(std::vector<CommandEntry>& t) {
  // Kept apart from the table because it is joined to the help text of image.pattern below.
  const std::string pattern_help =
      "（支持 8/16/24/32 行；每行 8/16/24/32 字符：1–3 颜色；0 与 . 都是透明，不是黑色）";
  t.push_back({"image.list", "image list", "列出所有图片（图块）", list});
  t.push_back({"image.new", "image new <名称>", "新建一枚空白图片", create});
  t.push_back({"image.solid", "image solid <图片> <on|off>", "设置图片是否阻挡（碰撞）", solid});
  t.push_back({"image.pal", "image pal <图片> <0-3>", "设置图片使用的背景调色板", pal});
  t.push_back({"image.size", "image size <图片> <宽格> <高格>",
               "设置图片尺寸（1–4 格，1 格 = 8×8 像素；内容按左上角对齐，多出部分裁掉）", size});
  t.push_back({"image.pixel", "image pixel <图片> <x> <y> <0-3>", "改一枚 8×8 图片的单像素", pixel});
  t.push_back(
      {"image.pattern", "image pattern <图片> <行1> ... <行N>", "一次画好整枚图片" + pattern_help, pattern});
  t.push_back({"image.clear", "image clear <图片>", "把图片擦成全透明", clear});
  t.push_back({"image.delete", "image delete <图片>", "删除图片（不能删内置）", remove});
}

// Separate from the image commands so that each family can be added to a table on its own.
void add_animation_commands(std::vector<CommandEntry>& t) {
  t.push_back({"anim.list", "anim list", "列出所有动画", anim_list});
  t.push_back({"anim.new", "anim new <名称> [首帧图块]", "新建一段动画", anim_new});
  t.push_back({"anim.solid", "anim solid <动画> <on|off>", "设置动画是否阻挡（放进场景时生效）", anim_solid});
  t.push_back({"anim.fps", "anim fps <动画> <1-30>", "设置动画帧率", anim_fps});
  t.push_back({"anim.addframe", "anim addframe <动画> <图片>", "给动画追加一帧", anim_addframe});
}

// The usage counts palettes from 1 but slots from 0, which matches the subtraction in pal_set.
void add_palette_commands(std::vector<CommandEntry>& t) {
  t.push_back({"pal.set", "pal set <bg|spr> <1-4> <0-3> <颜色号 0-63>", "设置调色板某一个色槽", pal_set});
}
}  // namespace tw::commands
