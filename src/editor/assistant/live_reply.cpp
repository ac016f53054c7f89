/*
 * Shows a running request as it arrives: a status line, a box of streamed text and a list of
 * numbered steps. Text pieces gather in a buffer that a single-shot timer empties into the box,
 * while status and step changes go straight to their labels. Steps live in three parallel lists
 * (label, pending flag, title) that share one index, so they must grow together.
 */
#include "editor/assistant/live_reply.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/util/jsnum.h"
#include "editor/assistant/chat_bubble.h"

namespace tw::editor {
namespace {
constexpr int kFrameMs = 16;
}

LiveReply::LiveReply(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("twLiveReply"));
  auto* h = new QHBoxLayout(this);
  h->setContentsMargins(0, 0, 0, 0);
  auto* mark = new QLabel(chatMark(ChatSpeaker::Bot), this);
  mark->setObjectName(QStringLiteral("twChatMark"));
  mark->setFixedWidth(22);
  mark->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  h->addWidget(mark, 0, Qt::AlignTop);
  auto* v = new QVBoxLayout;
  v->setSpacing(3);
  status_ = new QLabel(QStringLiteral("思考中…"), this);
  status_->setObjectName(QStringLiteral("twLiveStatus"));
  status_->setTextFormat(Qt::PlainText);
  status_->setWordWrap(true);
  v->addWidget(status_);

  box_ = new QWidget(this);
  auto* bv = new QVBoxLayout(box_);
  bv->setContentsMargins(0, 0, 0, 0);
  bv->setSpacing(2);
  auto* head = new QHBoxLayout;
  auto* title = new QLabel(QStringLiteral("思考过程"), box_);
  title->setObjectName(QStringLiteral("twHint"));
  length_ = new QLabel(QStringLiteral("0 字"), box_);
  length_->setObjectName(QStringLiteral("twHint"));
  toggle_ = new QToolButton(box_);
  toggle_->setText(QStringLiteral("收起"));
  toggle_->setObjectName(QStringLiteral("twLiveToggle"));
  head->addWidget(title);
  head->addWidget(length_);
  head->addStretch();
  head->addWidget(toggle_);
  bv->addLayout(head);
  live_ = new QPlainTextEdit(box_);
  live_->setObjectName(QStringLiteral("twLiveText"));
  live_->setReadOnly(true);
  live_->setMaximumHeight(72);
  live_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  live_->setFocusPolicy(Qt::NoFocus);
  bv->addWidget(live_);
  // Folding hides only the text; the heading, the length and this button stay, and new text still
  // goes into the hidden box.
  connect(toggle_, &QToolButton::clicked, this, [this] {
    const bool open = !live_->isVisible();
    live_->setVisible(open);
    toggle_->setText(open ? QStringLiteral("收起") : QStringLiteral("展开"));
  });
  // The box stays hidden until flush() has something to show, so a request without streamed text
  // shows only status and steps.
  box_->setVisible(false);
  v->addWidget(box_);

  steps_ = new QVBoxLayout;
  steps_->setSpacing(1);
  v->addLayout(steps_);
  h->addLayout(v, 1);

  frame_.setSingleShot(true);
  frame_.setInterval(kFrameMs);
  connect(&frame_, &QTimer::timeout, this, &LiveReply::flush);
}

void LiveReply::setStatus(const QString& text) {
  status_->setText(text.isEmpty() ? QStringLiteral("思考中…") : text);
}

// Separators are added where the kind changes, not for each piece. Reasoning "ab" followed by
// content "cd" shows as "ab", an empty line, "cd", and counts 4 characters, because the separator
// is left out of the length.
void LiveReply::addDelta(ChatDeltaKind kind, const std::string& text) {
  if (text.empty()) return;
  // The reply text follows the reasoning after an empty line.
  if (kind == ChatDeltaKind::Content && !contentStarted_) {
    contentStarted_ = true;
    if (any_) waiting_ += QStringLiteral("\n\n");
  } else if (kind == ChatDeltaKind::Reasoning && last_ == ChatDeltaKind::Content && any_) {
    waiting_ += QStringLiteral("\n\n");
    // Reset so that the next content piece is again set apart from this new stretch of reasoning.
    contentStarted_ = false;
  }
  last_ = kind;
  any_ = true;
  waiting_ += QString::fromStdString(text);
  // Counted in code points rather than UTF-8 bytes or UTF-16 units, so a Chinese character or an
  // emoji outside the basic plane adds 1.
  chars_ += js::code_points(text);
  // A running timer is not restarted; otherwise a stream with pieces closer than 16 ms would keep
  // pushing the repaint back.
  if (!frame_.isActive()) frame_.start();
}

void LiveReply::flush() {
  frame_.stop();
  if (waiting_.isEmpty()) return;
  box_->setVisible(true);
  QScrollBar* bar = live_->verticalScrollBar();
  // Must be read before the insertion, which raises the maximum. A reader who has scrolled up
  // keeps the place; within 2 units of the end the view follows the text.
  const bool atEnd = bar->value() >= bar->maximum() - 2;
  // A cursor of its own appends the text without moving the widget's cursor or dropping a
  // selection the user has made.
  QTextCursor end(live_->document());
  end.movePosition(QTextCursor::End);
  end.insertText(waiting_);
  waiting_.clear();
  if (atEnd) bar->setValue(bar->maximum());
  length_->setText(QStringLiteral("%1 字").arg(chars_));
  ++repaints_;
}

void LiveReply::addPendingStep(const std::string& name, const Json& args) {
  const QString title = stepTitle(name, args);
  auto* label = new QLabel(QStringLiteral("%1. %2  · 执行中").arg(stepLabels_.size() + 1).arg(title), this);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setObjectName(QStringLiteral("twHint"));
  steps_->addWidget(label);
  stepLabels_.push_back(label);
  pending_.push_back(true);
  stepTitles_.push_back(title);
}

// Steps are matched by order, not by name: the result goes to the oldest pending entry and keeps
// the title that entry was given. With flags {done, pending, pending} it fills index 1, shown as
// number 2.
void LiveReply::finishStep(const AgentStep& step) {
  std::size_t i = 0;
  while (i < pending_.size() && !pending_[i]) ++i;
  if (i == pending_.size()) {
    addPendingStep(step.name, step.args);
    i = pending_.size() - 1;
  }
  pending_[i] = false;
  QLabel* label = stepLabels_[i];
  // The two-argument arg() fills both places at once, so a percent sign followed by a digit in the
  // title is not taken for a placeholder.
  label->setText(QStringLiteral("%1. %2%3")
                     .arg(i + 1)
                     .arg(stepTitles_[i], step.ok ? QString() : QStringLiteral("  · 失败")));
  label->setObjectName(step.ok ? QStringLiteral("twChatText") : QStringLiteral("twChatError"));
  label->setProperty("error", !step.ok);
  // Style sheet rules that depend on the object name or a property are not applied again by
  // themselves; polishing anew makes the changed look appear.
  label->style()->unpolish(label);
  label->style()->polish(label);
}

QString LiveReply::status() const {
  return status_->text();
}

QString LiveReply::liveText() const {
  return live_->toPlainText();
}

QString LiveReply::lengthText() const {
  return length_->text();
}

QStringList LiveReply::stepTexts() const {
  QStringList out;
  for (const QLabel* l : stepLabels_) out << l->text();
  return out;
}
}  // namespace tw::editor
