#pragma once
// The "AI 大模型" settings: services, address, model, cover address and model, the key with
// "显示", image reading, the two tests and "保存配置". It edits a draft; nothing is stored until
// the user saves. Shown in the start screen's settings card and in the editor's dialog.
// Hiding or closing it cancels a running test.
#include <QWidget>
#include <memory>

#include "core/assistant/ai_settings.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tw {
class HttpCall;
}

namespace tw::editor {
class AiServices;

class AiSettingsPage final : public QWidget {
  Q_OBJECT
 public:
  explicit AiSettingsPage(QWidget* parent = nullptr);
  ~AiSettingsPage() override;

  const AiSettings& draft() const { return draft_; }
  void chooseProvider(const std::string& id);
  void testConnection();
  void testVision();
  void save();
  // Ends a running test without a status line.
  void cancelTest();
  bool testing() const { return bool(running_); }

  QLabel* status() const { return status_; }
  QLineEdit* keyField() const { return key_; }
  QLineEdit* baseUrlField() const { return baseUrl_; }
  QLineEdit* modelField() const { return model_; }
  QPushButton* revealButton() const { return reveal_; }
  QPushButton* connectionButton() const { return testConnection_; }
  QPushButton* visionButton() const { return testVision_; }
  QCheckBox* visionBox() const { return vision_; }
  QLabel* keyringNote() const { return keyringNote_; }

 signals:
  // After "保存配置" succeeded.
  void saved(QString model);

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void fill();
  void refresh();
  void setStatus(const QString& text, bool error);
  void keysArrived();

  AiServices& services_;
  AiSettings draft_;
  bool keyTyped_ = false;
  bool acted_ = false;
  std::shared_ptr<HttpCall> running_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  QButtonGroup* chips_ = nullptr;
  QLineEdit* baseUrl_ = nullptr;
  QLineEdit* model_ = nullptr;
  QLineEdit* imageBaseUrl_ = nullptr;
  QLineEdit* imageModel_ = nullptr;
  QLineEdit* key_ = nullptr;
  QPushButton* reveal_ = nullptr;
  QCheckBox* vision_ = nullptr;
  QLabel* visionText_ = nullptr;
  QPushButton* visionAuto_ = nullptr;
  QPushButton* testConnection_ = nullptr;
  QPushButton* testVision_ = nullptr;
  QPushButton* save_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* keyringNote_ = nullptr;
};
}  // namespace tw::editor
