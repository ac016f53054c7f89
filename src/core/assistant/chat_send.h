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

// Pasted plain text that is only a file's path (a single line of at most 400 characters starting
// with a drive letter and ":\" or ":/", with two backslashes, or with "/"): its content cannot
// be read, so the paste is refused with kPastedPathText. A line starting with "/" that resolves
// to a command ("/help", "/scene list") is a command, not a path.
bool pasted_text_is_path(const std::string& text);
inline constexpr const char* kPastedPathText =
    "粘贴进来的是文件路径文字，读不到内容。请在文件管理器里选中文件后 Ctrl+C 再粘贴，或点 📎 选文件。";
}  // namespace tw
