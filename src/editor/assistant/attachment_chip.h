#pragma once
// One attached reference file under the chat input: a thumbnail for a picture, "▦" for a
// sheet, "▤" for a PDF, "▣" for text; the name, the size (" · 已截断" when cut) and "✕".
// A file that could not be read shows as a failed chip: its name in the error colour and its
// error as the chip's tooltip; it is not attached, "✕" only takes it away.
#include <QFrame>

#include "core/assistant/reference_file.h"

class QToolButton;

namespace tw::editor {
class AttachmentChip final : public QFrame {
  Q_OBJECT
 public:
  AttachmentChip(const ReferenceFile& file, QWidget* parent = nullptr);
  const ReferenceFile& file() const { return file_; }
  bool failed() const { return !file_.ok; }
  QToolButton* removeButton() const { return remove_; }

 signals:
  void removeRequested();

 private:
  ReferenceFile file_;
  QToolButton* remove_ = nullptr;
};
}  // namespace tw::editor
