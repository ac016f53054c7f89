/*
 * Maps between widget pixels and a scene coordinate system centred on the scene with y pointing
 * up. The centre and zoom define the view, and the scene and view sizes must be set before the
 * conversions make sense.
 */
#include "editor/scene/viewport_camera.h"

#include <algorithm>
#include <cmath>

namespace tw::editor {

void ViewportCamera::fit() {
  double sw = cols_ * 8.0, sh = rows_ * 8.0;
  // A 256 x 240 scene in a 512 x 480 view gets 2 x 0.94 = 1.88, leaving a margin.
  zoom_ = std::clamp(std::min(vw_ / sw, vh_ / sh) * 0.94, 1e-3, kMaxZoom);
  cx_ = cy_ = 0;
}

void ViewportCamera::setZoomAround(double z, double px, double py) {
  double x0, y0;
  toScene(px, py, x0, y0);
  zoom_ = std::clamp(z, kMinZoom, kMaxZoom);
  double x1, y1;
  toScene(px, py, x1, y1);
  // Shifts the centre so the scene point under the pointer stays put: 100 pixels right of centre,
  // going from zoom 1 to 2 moves it by 50.
  cx_ += x0 - x1;
  cy_ += y0 - y1;
}

void ViewportCamera::wheel(double px, double py, bool up) {
  auto_fit_ = false;
  setZoomAround(up ? zoom_ * kWheelStep : zoom_ / kWheelStep, px, py);
}

void ViewportCamera::zoomBy(bool in) {
  auto_fit_ = false;
  setZoomAround(in ? zoom_ * kCommandStep : zoom_ / kCommandStep, vw_ / 2, vh_ / 2);
}

void ViewportCamera::pan(double dx, double dy) {
  auto_fit_ = false;
  cx_ -= dx / zoom_;
  cy_ += dy / zoom_;
}

void ViewportCamera::centreOn(double left, double top, double width, double height) {
  auto_fit_ = false;
  double sw = cols_ * 8.0, sh = rows_ * 8.0;
  double halfw = vw_ / 2 / zoom_, halfh = vh_ / 2 / zoom_;
  // Target centre in centred coordinates (y up).
  double tx = left + width / 2 - sw / 2;
  double ty = sh / 2 - (top + height / 2);
  // Stops at the scene's edge; an axis that fits entirely is centred.
  cx_ = sw > 2 * halfw ? std::clamp(tx, -sw / 2 + halfw, sw / 2 - halfw) : 0;
  cy_ = sh > 2 * halfh ? std::clamp(ty, -sh / 2 + halfh, sh / 2 - halfh) : 0;
}

void ViewportCamera::toScene(double px, double py, double& x, double& y) const {
  x = cx_ + (px - vw_ / 2) / zoom_;
  y = cy_ - (py - vh_ / 2) / zoom_;
}

void ViewportCamera::fromSceneTopLeft(double sx, double sy, double& px, double& py) const {
  double x = sx - cols_ * 4.0, y = rows_ * 4.0 - sy;
  px = vw_ / 2 + (x - cx_) * zoom_;
  py = vh_ / 2 - (y - cy_) * zoom_;
}

std::optional<ViewCell> ViewportCamera::cellAt(double px, double py, bool clamp) const {
  double x, y;
  toScene(px, py, x, y);
  // Floor, not truncation, keeps points just left of the map at -1 instead of column 0.
  int c = static_cast<int>(std::floor((x + cols_ * 8.0 / 2) / 8));
  int r = static_cast<int>(std::floor((rows_ * 8.0 / 2 - y) / 8));
  if (clamp) return ViewCell{std::clamp(c, 0, cols_ - 1), std::clamp(r, 0, rows_ - 1)};
  if (c < 0 || r < 0 || c >= cols_ || r >= rows_) return std::nullopt;
  return ViewCell{c, r};
}

}  // namespace tw::editor
