#pragma once
// One card per palette of a kind ("bg" or "spr"): its number, four swatches, its name and
// whether it is in use. Colours the picture does not use are dimmed when a set is given.
#include <QWidget>
#include <optional>
#include <set>

#include "core/model/document.h"

class QLabel;

namespace tw::editor {
class PaletteCard;

class PalettePicker : public QWidget {
  Q_OBJECT
 public:
  PalettePicker(const std::string& kind, QWidget* parent = nullptr);
  // used: colour positions 1..3 the picture uses (position 0 always counts as used).
  void setState(const ProjectDocument& doc, int chosen, std::optional<std::set<int>> used = std::nullopt);
  int chosen() const { return chosen_; }
  PaletteCard* card(int i) const { return cards_[i]; }

 signals:
  void chosenChanged(int pal);

 private:
  std::string kind_;
  int chosen_ = 0;
  PaletteCard* cards_[4];
};

class PaletteCard : public QWidget {
  Q_OBJECT
 public:
  PaletteCard(int number, QWidget* parent);
  void setPalette(const std::array<int, 4>& entries, bool chosen, const std::set<int>& used);
  QSize sizeHint() const override { return {220, 44}; }
  QSize minimumSizeHint() const override { return {180, 44}; }

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  bool event(QEvent*) override;

 private:
  QRect swatch(int i) const;
  int textLeft() const;  // where the name and state start, right of the swatches
  int number_;
  std::array<int, 4> entries_{};
  bool chosen_ = false;
  std::set<int> used_;
};

// The set of colour positions (1..3) a grid uses.
std::set<int> usedColours(const PixelGrid& grid);
}  // namespace tw::editor
