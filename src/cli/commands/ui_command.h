#pragma once
// tilwick-cli ui …: the subcommands share their argument rules through this header.
#include <iosfwd>
#include <string>

#include "cli/cli.h"
#include "core/model/document.h"
#include "core/model/window_text.h"

namespace tw::cli::ui {
// "用法：tilwick-cli ui {usage}" as a UserError.
[[noreturn]] void usage_error(const char* usage);
// "A=1,B=-7" over the base values; "变量写法不对：{item}（应为 名字=数字，如 A=3）".
VarValues parse_vars(const std::string& text, VarValues base = {});
// A whole scale 1..8 ("" gives 1); "--scale 需要 1 到 8 之间的整数：{text}".
int parse_scale(const std::string& text);
// "文字不是合法的 UTF-8" unless the text is well-formed.
const std::string& checked_text(const std::string& text);
// The scene by id, or the active one when id is empty; "工程里没有 ID 为「{id}」的场景". With
// allow_none, an empty id and no active scene give nullptr.
const SceneRecord* scene_of(const ProjectDocument& doc, const std::string& id, bool allow_none = false);
// "找不到界面「{id}」".
const UiWindowRecord& window_of(const ProjectDocument& doc, const std::string& id);
// Writes the PNG through write_output; "无法写入文件：{path}".
void write_png_file(const std::string& path, const std::string& bytes);

int list(Args args, std::ostream& out);
int render(Args args, std::ostream& out);
int screen(Args args, std::ostream& out);
int text(Args args, std::ostream& out);
int wrap(Args args, std::ostream& out);
int fit(Args args, std::ostream& out);
int glyph(Args args, std::ostream& out);
int create(Args args, std::ostream& out);
int place(Args args, std::ostream& out);
}  // namespace tw::cli::ui
