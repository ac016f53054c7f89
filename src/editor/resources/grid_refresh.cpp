/*
 * Coalesces redraw requests: the first deferred one starts a 120 ms single-shot timer and later
 * ones join it without restarting it, so steady edits still redraw.
 */
#include "editor/resources/grid_refresh.h"

#include <QWidget>

namespace tw::editor {

GridRefresh::GridRefresh(QWidget* pane, std::function<void()> redraw) : pane_(pane), redraw_(std::move(redraw)) {
  timer_.setSingleShot(true);
  timer_.setInterval(120);
  QObject::connect(&timer_, &QTimer::timeout, pane_, [this] {
    if (pane_->isVisible()) redraw_();
  });
}

void GridRefresh::request(bool now) {
  if (now) {
    timer_.stop();
    redraw_();
  } else if (!timer_.isActive()) {
    timer_.start();
  }
}

}  // namespace tw::editor
