#pragma once
// "AI 大模型设置": the settings page in a dialog of 640 pixels, opened from the chat panel.
// Closing it cancels a running test; saving reports "模型已更新：{model}" through toast.
#include <QDialog>
#include <functional>

namespace tw::editor {
class AiSettingsPage;

class AiSettingsDialog final : public QDialog {
  Q_OBJECT
 public:
  AiSettingsDialog(std::function<void(const QString&)> toast, QWidget* parent = nullptr);
  AiSettingsPage* page() const { return page_; }

 private:
  AiSettingsPage* page_ = nullptr;
};
}  // namespace tw::editor
