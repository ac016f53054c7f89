/*
 * Wraps an AiSettingsPage in a scroll area above a footer with a hint and a close button. The page
 * does the editing and saving; the dialog only passes the page's saved signal on to the toast
 * callback and its own finished signal back to the page's cancelTest().
 */
#include "editor/assistant/ai_settings_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "editor/assistant/ai_settings_page.h"

namespace tw::editor {
AiSettingsDialog::AiSettingsDialog(std::function<void(const QString&)> toast, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("twAiSettingsDialog"));
  setWindowTitle(QStringLiteral("AI 大模型设置"));
  setFixedWidth(640);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(18, 14, 18, 14);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  page_ = new AiSettingsPage(scroll);
  scroll->setWidget(page_);
  v->addWidget(scroll, 1);
  auto* footer = new QHBoxLayout;
  auto* note = new QLabel(
      QStringLiteral(
          "支持任意 OpenAI 兼容接口；想让 AI 看截图，选带「看图」的服务商。改动从下一条消息开始生效。"),
      this);
  note->setObjectName(QStringLiteral("twHint"));
  note->setWordWrap(true);
  auto* close = new QPushButton(QStringLiteral("关闭"), this);
  close->setObjectName(QStringLiteral("twAiClose"));
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  footer->addWidget(note, 1);
  footer->addWidget(close);
  v->addLayout(footer);
  // An empty callback is allowed; the save then goes unreported here.
  connect(page_, &AiSettingsPage::saved, this, [toast = std::move(toast)](const QString& model) {
    if (toast) toast(QStringLiteral("模型已更新：") + model);
  });
  // Closing ends a running test at once.
  connect(this, &QDialog::finished, page_, &AiSettingsPage::cancelTest);
  // The width is already fixed at 640, so only the height of 760 takes effect, as a starting size.
  resize(640, 760);
}
}  // namespace tw::editor
