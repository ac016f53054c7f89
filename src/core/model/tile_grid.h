#pragma once
// The tile ids of a scene, row by row (index = row * cols + col), shared per row between
// document copies: painting one cell copies one row, not the scene.
#include <string>
#include <vector>

#include "core/util/cow.h"

namespace tw {
class TileGrid {
 public:
  TileGrid() = default;
  TileGrid(int cols, int rows, const std::string& fill);
  // From a flat row-major list of exactly cols * rows ids.
  static TileGrid from_flat(int cols, int rows, const std::vector<std::string>& flat);

  int cols() const { return cols_; }
  int rows() const { return rows_; }
  std::size_t size() const { return static_cast<std::size_t>(cols_) * rows_; }

  const std::string& at(int c, int r) const { return (*rows_data_[r])[c]; }
  const std::string& at(std::size_t index) const { return at(int(index % cols_), int(index / cols_)); }
  void set(int c, int r, const std::string& id);
  void set(std::size_t index, const std::string& id) { set(int(index % cols_), int(index / cols_), id); }
  bool in_range(int c, int r) const { return c >= 0 && r >= 0 && c < cols_ && r < rows_; }

  const std::vector<std::string>& row(int r) const { return *rows_data_[r]; }
  std::vector<std::string>& edit_row(int r) { return rows_data_[r].edit(); }
  bool same_row(const TileGrid& other, int r) const { return rows_data_[r].same(other.rows_data_[r]); }

  std::vector<std::string> flat() const;
  bool operator==(const TileGrid& other) const;

 private:
  int cols_ = 0;
  int rows_ = 0;
  std::vector<Cow<std::vector<std::string>>> rows_data_;
};
}  // namespace tw
