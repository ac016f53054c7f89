#pragma once
// The chat panel's fixed texts: the four quick-start chips of an empty conversation and the
// seven request templates of the "按资源类型生成" row.
#include <QString>
#include <vector>

namespace tw::editor {
struct ChatTemplate {
  QString id, label, tooltip, text;
};
const std::vector<QString>& quick_start_texts();
const std::vector<ChatTemplate>& chat_templates();
}  // namespace tw::editor
