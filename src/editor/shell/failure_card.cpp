/*
 * Keeps the interface usable when building or updating a view throws. GuardedView runs its factory
 * in rebuild() and shows either the resulting view or, through fail(), a card with the error text;
 * the card's retry signal leads back to rebuild(). guarded() covers later updates by finding the
 * GuardedView around a widget and handing it the error. view_ and card_ are never both set.
 */
#include "editor/shell/failure_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

namespace tw::editor {
namespace {
// catch (...) gives no access to the exception's type, so it is thrown again here to read what().
// The pointer must not be null.
QString describe(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return QString::fromUtf8(ex.what());
  } catch (...) {
    return QStringLiteral("未知错误");
  }
}
}  // namespace

FailureCard::FailureCard(const QString& title, const QString& hint, const QString& details, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("twFailureCard"));
  auto* outer = new QVBoxLayout(this);
  outer->addStretch();
  auto* card = new QWidget(this);
  card->setObjectName(QStringLiteral("twCard"));
  card->setMaximumWidth(560);
  auto* v = new QVBoxLayout(card);
  v->setContentsMargins(24, 20, 24, 20);
  auto* heading =
      new QLabel(QStringLiteral("⚠ ") + (title.isEmpty() ? QStringLiteral("界面渲染出错") : title), card);
  heading->setObjectName(QStringLiteral("twSection"));
  v->addWidget(heading);
  if (!hint.isEmpty()) {
    auto* h = new QLabel(hint, card);
    h->setObjectName(QStringLiteral("twHint"));
    h->setWordWrap(true);
    v->addWidget(h);
  }
  auto* text = new QPlainTextEdit(details, card);
  text->setObjectName(QStringLiteral("twFailureDetails"));
  text->setReadOnly(true);
  text->setMinimumHeight(90);
  v->addWidget(text);
  auto* retryButton = new QPushButton(QStringLiteral("重试"), card);
  retryButton->setProperty("primary", true);
  connect(retryButton, &QPushButton::clicked, this, &FailureCard::retry);
  buttons_ = new QHBoxLayout;
  buttons_->addStretch();
  buttons_->addWidget(retryButton);
  v->addLayout(buttons_);
  outer->addWidget(card, 0, Qt::AlignHCenter);
  outer->addStretch();
}

void FailureCard::addButton(const QString& text, const std::function<void()>& action) {
  auto* b = new QPushButton(text, this);
  connect(b, &QPushButton::clicked, this, action);
  // Goes just before the retry button, which stays last: with the stretch and retry present,
  // count() is 2 and the new button gets index 1.
  buttons_->insertWidget(buttons_->count() - 1, b);
}

GuardedView::GuardedView(Factory factory, QString title, QString hint, QWidget* parent)
    : QWidget(parent), factory_(std::move(factory)), title_(std::move(title)), hint_(std::move(hint)) {
  setObjectName(QStringLiteral("twGuardedView"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  rebuild();
}

void GuardedView::clear() {
  // deleteLater, because the caller may still be running inside code of the widget being replaced.
  if (view_) view_->deleteLater();
  if (card_) card_->deleteLater();
  view_ = card_ = nullptr;
}

QWidget* GuardedView::rebuild() {
  clear();
  try {
    // A throw leaves view_ null, as clear() set it, so failed() reports true.
    view_ = factory_(this);
    if (view_) layout_->addWidget(view_);
  } catch (...) {
    fail(describe(std::current_exception()));
  }
  return view_;
}

void GuardedView::fail(const QString& details) {
  clear();
  auto* card = new FailureCard(title_, hint_, details, this);
  card_ = card;
  layout_->addWidget(card);
  connect(card, &FailureCard::retry, this, [this] {
    // Queued, so the click that raised the signal is finished before the card is replaced.
    QMetaObject::invokeMethod(
        this, [this] { rebuild(); }, Qt::QueuedConnection);
  });
}

bool guarded(QWidget* from, const std::function<void()>& fn) {
  try {
    fn();
    return true;
  } catch (...) {
    const QString details = describe(std::current_exception());
    for (QWidget* w = from; w; w = w->parentWidget()) {
      if (auto* g = qobject_cast<GuardedView*>(w)) {
        // Queued with g as context: the swap waits until the failing update has unwound, and is
        // dropped if g is destroyed first.
        QMetaObject::invokeMethod(
            g, [g, details] { g->fail(details); }, Qt::QueuedConnection);
        return false;
      }
    }
    return false;
  }
}

}  // namespace tw::editor
