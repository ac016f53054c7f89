#pragma once
// The busy chip of the attachment row: "◐ 读取中…" while reference files are read, with "✕"
// that stops the reading (the child process is killed).
#include <QFrame>

class QToolButton;

namespace tw::editor {
class ReferenceReaderProcess;

class ReferenceReadingChip final : public QFrame {
  Q_OBJECT
 public:
  ReferenceReadingChip(ReferenceReaderProcess& reader, QWidget* parent = nullptr);
  QToolButton* stopButton() const { return stop_; }

 private:
  QToolButton* stop_ = nullptr;
};
}  // namespace tw::editor
