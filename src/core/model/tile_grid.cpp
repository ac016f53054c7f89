/*
 * Builds, edits and compares a grid whose rows are separate copy-on-write vectors, so an edit
 * through set detaches one row and leaves the others shared.
 */
#include "core/model/tile_grid.h"

namespace tw {
TileGrid::TileGrid(int cols, int rows, const std::string& fill) : cols_(cols), rows_(rows) {
  rows_data_.reserve(rows);
  for (int r = 0; r < rows; ++r) rows_data_.emplace_back(std::vector<std::string>(cols, fill));
}

TileGrid TileGrid::from_flat(int cols, int rows, const std::vector<std::string>& flat) {
  TileGrid g;
  g.cols_ = cols;
  g.rows_ = rows;
  g.rows_data_.reserve(rows);
  for (int r = 0; r < rows; ++r) {
    // The row is widened before multiplying so the offset is not computed in int. flat must hold
    // at least cols * rows ids, as nothing here checks its length.
    auto first = flat.begin() + static_cast<std::ptrdiff_t>(r) * cols;
    g.rows_data_.emplace_back(std::vector<std::string>(first, first + cols));
  }
  return g;
}

void TileGrid::set(int c, int r, const std::string& id) {
  if (at(c, r) == id) return;  // keeps the row shared when nothing changes
  rows_data_[r].edit()[c] = id;
}

std::vector<std::string> TileGrid::flat() const {
  std::vector<std::string> out;
  out.reserve(size());
  for (const auto& row : rows_data_) out.insert(out.end(), row->begin(), row->end());
  return out;
}

bool TileGrid::operator==(const TileGrid& other) const {
  if (cols_ != other.cols_ || rows_ != other.rows_) return false;
  // Rows sharing storage are equal without comparing strings; only separately stored rows are
  // compared by content.
  for (int r = 0; r < rows_; ++r)
    if (!rows_data_[r].same(other.rows_data_[r]) && *rows_data_[r] != *other.rows_data_[r]) return false;
  return true;
}
}  // namespace tw
