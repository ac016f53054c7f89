#pragma once
// Toasts: short messages floating over the window's top edge, one under another. Each
// disappears after 2600 ms; the same text again within 400 ms is not shown. While a modal dialog
// is open the toast floats over that dialog instead, so the dialog never hides it.
#include <QPointer>
#include <QWidget>

#include "core/editing/toast_filter.h"
#include "editor/shell/editor_context.h"

class QLabel;

namespace tw::editor {

class ToastOverlay : public QWidget {
  Q_OBJECT
 public:
  // Covers the parent; transparent to the pointer outside the toasts.
  explicit ToastOverlay(QWidget* parent);
  void showToast(const QString& text, ToastKind kind = ToastKind::Info);
  // The texts currently visible, over this window and over its modal dialogs (tests).
  QStringList visibleTexts() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void relayout();
  void addLabel(const QString& text, ToastKind kind);
  // The overlay to draw on: this one, or the one over the modal dialog in front of the window.
  ToastOverlay* target();
  ToastFilter filter_;
  QList<QPointer<ToastOverlay>> dialogOverlays_;
  int top_ = 64;           // below the main window's top bar
  QList<QLabel*> labels_;  // oldest first
};

// Finds the overlay of a window (the shell installs one per main window).
ToastOverlay* toastOverlayOf(QWidget* anyWidgetInWindow);

}  // namespace tw::editor
