#pragma once
// The question asked before unsaved work would be lost: "保存" / "不保存" / "取消".
#include <QString>
#include <functional>

class QWidget;

namespace tw::editor {
enum class UnsavedChoice { Save, Discard, Cancel };
using UnsavedPrompt = std::function<UnsavedChoice(QWidget* parent, const QString& message)>;
// A modal message box.
UnsavedChoice askUnsaved(QWidget* parent, const QString& message);
}  // namespace tw::editor
