/*
 * A small frame whose visibility follows the reader's busy signal and whose button cancels the
 * reading. It keeps no reading state of its own: a click only calls the reader, and the chip hides
 * when the reader reports that it is idle.
 */
#include "editor/assistant/reference_reading_chip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "editor/assistant/reference_reader_process.h"

namespace tw::editor {
ReferenceReadingChip::ReferenceReadingChip(ReferenceReaderProcess& reader, QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("referenceReading"));
  setFrameShape(QFrame::StyledPanel);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(6, 2, 2, 2);
  row->setSpacing(4);
  auto* label = new QLabel(QStringLiteral("◐ 读取中…"), this);
  label->setTextFormat(Qt::PlainText);
  row->addWidget(label);
  stop_ = new QToolButton(this);
  stop_->setObjectName(QStringLiteral("referenceReadingStop"));
  stop_->setText(QStringLiteral("✕"));
  stop_->setToolTip(QStringLiteral("停止读取"));
  stop_->setAutoRaise(true);
  row->addWidget(stop_);
  connect(stop_, &QToolButton::clicked, &reader, &ReferenceReaderProcess::cancel);
  connect(&reader, &ReferenceReaderProcess::busyChanged, this, &QWidget::setVisible);
  // The signal reports changes only, so a chip made during a reading needs this first look.
  setVisible(reader.busy());
}
}  // namespace tw::editor
