#pragma once
// The bubble of the running request: the status text, a live "思考过程" box (the reasoning,
// then the reply text so far, with its length and "收起" / "展开"), and the numbered steps with
// "执行中" / "失败". Deltas are collected and shown once per display frame, so a fast stream
// costs one repaint per frame however many pieces arrive.
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include "core/assistant/agent.h"

class QLabel;
class QPlainTextEdit;
class QToolButton;
class QVBoxLayout;

namespace tw::editor {
class LiveReply final : public QWidget {
  Q_OBJECT
 public:
  explicit LiveReply(QWidget* parent = nullptr);

  void setStatus(const QString& text);
  void addDelta(ChatDeltaKind kind, const std::string& text);
  void addPendingStep(const std::string& name, const Json& args);
  // Replaces the first pending step by the finished one (or adds it when none is pending).
  void finishStep(const AgentStep& step);
  // Shows what has been collected now (the frame timer does this by itself).
  void flush();

  QString status() const;
  QString liveText() const;  // what the box shows
  QString lengthText() const;
  QStringList stepTexts() const;
  QToolButton* toggle() const { return toggle_; }
  int repaints() const { return repaints_; }

 private:
  QLabel* status_ = nullptr;
  QWidget* box_ = nullptr;
  QLabel* length_ = nullptr;
  QToolButton* toggle_ = nullptr;
  QPlainTextEdit* live_ = nullptr;
  QVBoxLayout* steps_ = nullptr;
  std::vector<QLabel*> stepLabels_;
  std::vector<bool> pending_;
  std::vector<QString> stepTitles_;
  QString waiting_;  // collected since the last frame
  ChatDeltaKind last_ = ChatDeltaKind::Reasoning;
  bool any_ = false;
  bool contentStarted_ = false;
  std::size_t chars_ = 0;
  QTimer frame_;
  int repaints_ = 0;
};
}  // namespace tw::editor
