#pragma once
// Which cells of a scene block movement, and the solid test for a pixel box. Cells left of
// column 0, right of the last column or above row 0 are solid; cells below the last row are not.
#include <cstdint>
#include <vector>

namespace tw {
struct ProjectDocument;
struct SceneRecord;
}  // namespace tw

namespace tw::game {

inline constexpr int kCellSize = 8;

class SolidMap {
 public:
  SolidMap() = default;
  SolidMap(int cols, int rows);
  // A cell is solid when its image has the blocking flag or its animation is marked solid.
  static SolidMap from_scene(const ProjectDocument& doc, const SceneRecord& scene);

  int cols() const { return cols_; }
  int rows() const { return rows_; }
  void set_solid(int c, int r, bool solid);
  // Top-down play: the rows below the map block too, so nobody walks out at the bottom.
  void set_solid_below(bool solid) { solid_below_ = solid; }
  bool solid_below() const { return solid_below_; }
  bool cell_solid(double c, double r) const;
  // The box (x, y, w × h pixels) covers cells floor(x/8)..floor((x+w-1)/8) and likewise in y.
  bool blocked(double x, double y, double w, double h) const;

 private:
  int cols_ = 0;
  int rows_ = 0;
  bool solid_below_ = false;
  std::vector<std::uint8_t> cells_;
};

}  // namespace tw::game
