/*
 * Shows toasts as child labels of an overlay widget stacked above its parent's contents. showToast
 * passes the text through the filter, target() picks this overlay or one created on the active
 * modal dialog, and addLabel builds the label there and starts its timer. Each change to labels_,
 * and each resize or new child of the parent, leads to relayout(), which restacks the labels and
 * fits the overlay around them.
 */
#include "editor/shell/toast_overlay.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <algorithm>

#include "core/util/clock.h"
#include "editor/shell/theme.h"

namespace tw::editor {

// The parent must not be null: its events are filtered here and relayout() reads its size.
ToastOverlay::ToastOverlay(QWidget* parent) : QWidget(parent), filter_(app_clock()) {
  setObjectName(QStringLiteral("twToasts"));
  // Qt applies this to child widgets as well, so clicks on a toast reach what lies beneath.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  parent->installEventFilter(this);
  relayout();
}

bool ToastOverlay::eventFilter(QObject* watched, QEvent* event) {
  // A child added later would be stacked above the overlay, so that event also leads to relayout()
  // and its raise().
  if (watched == parent() && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded))
    relayout();
  return QWidget::eventFilter(watched, event);
}

void ToastOverlay::relayout() {
  auto* p = parentWidget();
  // At most 460 wide, with 20 free on each side of a narrower parent: a parent of 400 gives w =
  // 360 at x = 20.
  const int w = std::min(460, p->width() - 40);
  int y = 0;
  for (QLabel* label : labels_) {
    // Style sheet padding and font must be applied before the height is measured.
    label->ensurePolished();
    int h = label->heightForWidth(w);
    if (h <= 0) h = label->sizeHint().height();
    label->setGeometry(0, y, w, h);
    y += h + 6;
  }
  // The last gap is taken off again: two toasts 40 high leave y at 92 and a height of 86. With no
  // labels y is 0, and max keeps the height from becoming -6.
  setGeometry((p->width() - w) / 2, top_, w, std::max(0, y - 6));
  raise();
}

ToastOverlay* ToastOverlay::target() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || modal == window()) return this;
  auto* overlay = modal->findChild<ToastOverlay*>(QStringLiteral("twToasts"), Qt::FindDirectChildrenOnly);
  if (!overlay) {
    overlay = new ToastOverlay(modal);  // owned by the dialog, gone with it
    // The constructor has already laid out with the default top_; the relayout() in addLabel puts
    // this value into effect.
    overlay->top_ = 12;
    dialogOverlays_.push_back(overlay);
  }
  return overlay;
}

void ToastOverlay::showToast(const QString& text, ToastKind kind) {
  // Only the overlay that was called filters, as target() receives addLabel directly. A repeat is
  // thus recognised even when a dialog opened in between.
  if (!filter_.admit(text.toStdString())) return;
  target()->addLabel(text, kind);
}

void ToastOverlay::addLabel(const QString& text, ToastKind kind) {
  const ThemeColours c = themeColours(currentTheme());
  const QColor edge = kind == ToastKind::Ok ? c.ok : kind == ToastKind::Error ? c.error : c.accent;
  const QString icon = kind == ToastKind::Ok      ? QStringLiteral("✓  ")
                       : kind == ToastKind::Error ? QStringLiteral("⚠  ")
                                                  : QStringLiteral("ℹ  ");
  auto* label = new QLabel(icon + text, this);
  label->setObjectName(kind == ToastKind::Ok      ? QStringLiteral("twToastOk")
                       : kind == ToastKind::Error ? QStringLiteral("twToastError")
                                                  : QStringLiteral("twToastInfo"));
  // Keeps the text without its icon, for visibleTexts().
  label->setProperty("toastText", text);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet(
      QStringLiteral("QLabel { background: %1; color: %2; border: 1px solid %3; border-left: 4px solid %3;"
                     " border-radius: 8px; padding: 8px 14px; font-size: 13px; }")
          .arg(c.panel.name(), c.text.name(), edge.name()));
  labels_.push_back(label);
  label->show();
  // A child created after its parent became visible stays hidden until shown, as with a new dialog
  // overlay.
  show();
  relayout();
  // The label is the timer's context object, so if its dialog is destroyed first the callback is
  // dropped and touches neither pointer.
  QTimer::singleShot(ToastFilter::kLifetimeMs, label, [this, label] {
    labels_.removeOne(label);
    label->deleteLater();
    relayout();
  });
}

QStringList ToastOverlay::visibleTexts() const {
  QStringList out;
  for (auto* label : findChildren<QLabel*>()) out << label->property("toastText").toString();
  // The QPointer is null once the dialog has deleted its overlay.
  for (const auto& overlay : dialogOverlays_)
    if (overlay) out << overlay->visibleTexts();
  return out;
}

ToastOverlay* toastOverlayOf(QWidget* w) {
  if (!w) return nullptr;
  return w->window()->findChild<ToastOverlay*>(QStringLiteral("twToasts"));
}

}  // namespace tw::editor
