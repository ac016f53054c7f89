/*
 * Works out what one chat message shows and what the model is sent, and decides whether pasted
 * text is merely a path. Attachments that are not ok leave no trace in the result; the others add
 * a display line each, and pictures are also collected apart. The path test asks the command table
 * about text starting with a slash.
 */
#include "core/assistant/chat_send.h"

#include "core/assistant/command_table.h"
#include "core/assistant/command_text.h"
#include "core/util/jsnum.h"

namespace tw {
ChatSend chat_send(const std::string& text, const std::vector<ReferenceFile>& attachments) {
  ChatSend s;
  s.displayed = text;
  std::vector<ReferenceFile> good;
  for (const ReferenceFile& f : attachments) {
    if (!f.ok) continue;
    good.push_back(f);
    if (!s.displayed.empty()) s.displayed += "\n";
    s.displayed += "📎 " + f.name + (f.kind == ReferenceKind::Image ? "（图片）" : "");
    if (f.kind == ReferenceKind::Image) s.images.push_back(f.dataUrl);
  }
  const std::string block = reference_text_block(good);
  s.modelText = text;
  if (!block.empty()) s.modelText += (s.modelText.empty() ? "" : "\n") + block;
  // Reached with no typed text and an empty block; s.displayed is already complete and does not
  // show this prompt.
  if (s.modelText.empty()) s.modelText = "请看这些参考文件，并说明它们里有什么。";
  return s;
}

std::string images_unreadable_text(const std::string& model) {
  return "当前模型 " + (model.empty() ? std::string("未配置") : model) +
         " 读不了图片，参考图对它是不可见的，没法照着生成。请点右上角「模型设置」换成带「看图」的服务商（豆包"
         " · 火山方舟 / "
         "通义千问 VL / 智谱 GLM），或者直接用文字告诉我场景尺寸（列×行）和大致布局。";
}

bool pasted_text_is_path(const std::string& text) {
  if (text.find('\n') != std::string::npos || text.find('\r') != std::string::npos) return false;
  // Counted in UTF-16 units: 场 is one unit but three bytes in UTF-8.
  if (js::utf16_length(text) > 400) return false;
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (text.size() >= 3 && letter(text[0]) && text[1] == ':' && (text[2] == '/' || text[2] == '\\'))
    return true;
  if (text.rfind("\\\\", 0) == 0) return true;
  if (text.empty() || text[0] != '/') return false;
  // "/help", "/scene list": a command typed by hand, not a path.
  const std::vector<std::string> tokens = tokenize_command(js::trim(text.substr(1)));
  return !resolve_command(tokens).entry;
}
}  // namespace tw
