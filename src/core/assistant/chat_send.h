#pragma once
// What one chat message sends: the text shown in the conversation, the text for the model (with
// the attachments' text) and the pictures, from what was typed and the good attachments. Used
// by the chat panel and `tilwick-cli ai ask` alike.
#include <string>
#include <vector>

#include "core/assistant/reference_file.h"

namespace tw {
struct ChatSend {
  std::string displayed;            // the text and one "📎 {name}[（图片）]" line per attachment
  std::string modelText;            // the text and the attachments' text block
  std::vector<std::string> images;  // data addresses of the attached pictures
};
ChatSend chat_send(const std::string& text, const std::vector<ReferenceFile>& attachments);

// Refused before sending: pictures for a model that cannot read them.
std::string images_unreadable_text(const std::string& model);
// "「/命令」是本地执行，不会读附件。…"
inline constexpr const char* kSlashWithAttachmentsText =
    "「/命令」是本地执行，不会读附件。要么去掉附件，要么直接说话让 AI 读它。";
}  // namespace tw
