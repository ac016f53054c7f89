#pragma once
// Connects the chat panel's attachments to the reading process: files picked or pasted are read
// by tilwick-cli in a child process, the busy chip "◐ 读取中…" sits in the attachment row and its
// "✕" kills the reader. Without the command-line tool beside the editor the panel keeps reading
// in its own process.
namespace tw::editor {
class AssistantPanel;
// Returns false (and changes nothing) when the reading program is missing.
bool connectReferenceReader(AssistantPanel& panel);
}  // namespace tw::editor
