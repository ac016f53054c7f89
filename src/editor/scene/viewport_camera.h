#pragma once
// The viewport's camera: the scene is laid out in scene pixels with its centre at the origin and
// y pointing up on screen. No Qt here, so the geometry is testable on its own.
#include <optional>

namespace tw::editor {

struct ViewCell {
  int c = 0, r = 0;
  bool operator==(const ViewCell&) const = default;
};

class ViewportCamera {
 public:
  static constexpr double kMinZoom = 0.6;
  static constexpr double kMaxZoom = 24;
  static constexpr double kWheelStep = 1.12;
  static constexpr double kCommandStep = 1.25;

  void setScene(int cols, int rows) { cols_ = cols; rows_ = rows; }
  void setView(double width, double height) { vw_ = width; vh_ = height; }

  double zoom() const { return zoom_; }
  double centreX() const { return cx_; }
  double centreY() const { return cy_; }
  bool autoFit() const { return auto_fit_; }
  void setAutoFit(bool on) { auto_fit_ = on; }

  // zoom = min(view / scene) * 0.94, camera at the scene centre.
  void fit();
  // Wheel: multiply (up) or divide (down) by 1.12 keeping the scene point under the pointer fixed.
  void wheel(double px, double py, bool up);
  // Commands: by 1.25 around the view centre.
  void zoomBy(bool in);
  // Pans by a pointer delta in screen pixels.
  void pan(double dx, double dy);
  // Centres on a scene-pixel rectangle (left, top from the scene's top-left), clamped so the view
  // stays inside the scene on axes where the scene is larger than the view.
  void centreOn(double left, double top, double width, double height);

  // Screen -> scene point (origin at the scene centre, y up).
  void toScene(double px, double py, double& x, double& y) const;
  // Scene pixel measured from the scene's top-left (x right, y down) -> screen.
  void fromSceneTopLeft(double sx, double sy, double& px, double& py) const;
  // The cell under a screen point; none outside the grid unless clamp is set.
  std::optional<ViewCell> cellAt(double px, double py, bool clamp = false) const;

 private:
  void setZoomAround(double z, double px, double py);
  int cols_ = 32, rows_ = 30;
  double vw_ = 1, vh_ = 1;
  double cx_ = 0, cy_ = 0;
  double zoom_ = 1;
  bool auto_fit_ = true;
};

}  // namespace tw::editor
