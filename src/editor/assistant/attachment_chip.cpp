/*
 * Builds the widget for one reference file entirely in the constructor: icon, name, size and a
 * remove button. The look depends on the file's ok flag, kind and truncated flag, which are read
 * once, so a changed file needs a new chip. The chip keeps its own copy of the file. Clicking the
 * button only emits removeRequested; the chip does not take itself away.
 */
#include "editor/assistant/attachment_chip.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>

namespace tw::editor {
namespace {
QString icon_of(ReferenceKind kind) {
  switch (kind) {
    case ReferenceKind::Sheet:
      return QStringLiteral("▦");
    case ReferenceKind::Pdf:
      return QStringLiteral("▤");
    default:
      return QStringLiteral("▣");
  }
}
}  // namespace

AttachmentChip::AttachmentChip(const ReferenceFile& file, QWidget* parent) : QFrame(parent), file_(file) {
  setObjectName(QStringLiteral("twAttachmentChip"));
  setAttribute(Qt::WA_StyledBackground);
  setProperty("failed", !file.ok);
  if (!file.ok) setToolTip(QString::fromStdString(file.error));
  auto* h = new QHBoxLayout(this);
  h->setContentsMargins(6, 2, 2, 2);
  h->setSpacing(4);
  auto* icon = new QLabel(this);
  icon->setFixedSize(22, 22);
  icon->setAlignment(Qt::AlignCenter);
  if (file.kind == ReferenceKind::Image && file.ok) {
    const std::string& url = file.dataUrl;
    // The payload begins after the first comma: "data:image/png;base64,iVBO" is decoded from
    // "iVBO". Without a comma, or when Qt cannot decode the bytes, image stays null and the text
    // icon below is used.
    const std::size_t comma = url.find(',');
    QImage image;
    if (comma != std::string::npos)
      image.loadFromData(QByteArray::fromBase64(QByteArray::fromStdString(url.substr(comma + 1))));
    // The aspect ratio is kept inside the 22 by 22 label, so a 220 by 110 picture becomes 22 by
    // 11.
    if (!image.isNull())
      icon->setPixmap(QPixmap::fromImage(image.scaled(22, 22, Qt::KeepAspectRatio, Qt::FastTransformation)));
    else
      icon->setText(QStringLiteral("▣"));
  } else {
    // A picture that failed to read also lands here and gets "▣" from the default case.
    icon->setText(icon_of(file.kind));
  }
  h->addWidget(icon);
  auto* name = new QLabel(QString::fromStdString(file.name), this);
  name->setTextFormat(Qt::PlainText);
  if (!file.ok) name->setProperty("error", true);
  h->addWidget(name);
  auto* size = new QLabel(
      QString::fromStdString(format_size(double(file.size)) + (file.truncated ? " · 已截断" : "")), this);
  size->setObjectName(QStringLiteral("twHint"));
  h->addWidget(size);
  remove_ = new QToolButton(this);
  remove_->setText(QStringLiteral("✕"));
  remove_->setToolTip(QStringLiteral("移除"));
  connect(remove_, &QToolButton::clicked, this, &AttachmentChip::removeRequested);
  h->addWidget(remove_);
}
}  // namespace tw::editor
