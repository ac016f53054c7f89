/*
 * Puts the selected window on the open scene's picture, moves it there or takes it off again.
 * Three stacked pages cover the cases: placed, not yet placed, and no scene open. The refresh
 * method picks the page, fills it and stores the ids of window and scene; the button and spin box
 * handlers read those ids and send their edit through change. Both ids therefore have to be set
 * before an edit is made.
 */
#include "editor/windows/placement_section.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/model/queries.h"
#include "core/model/window_edits.h"
#include "editor/resources/pane_parts.h"
#include "editor/shell/editor_context.h"

namespace tw::editor {
PlacementSection::PlacementSection(EditorContext& ctx, QWidget* parent) : WindowSection(ctx, parent) {
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(heading(QStringLiteral("放到画面上"), this));
  pages_ = new QStackedWidget(this);
  v->addWidget(pages_);

  auto* placed = new QWidget(pages_);
  auto* pv = new QVBoxLayout(placed);
  pv->setContentsMargins(0, 0, 0, 0);
  auto* grid = new QGridLayout;
  grid->setSpacing(3);
  const auto& list = ui_anchors();
  // The anchors fill a grid of three by three in list order, so i = 5 lands in row 1, column 2.
  // Entries past the ninth get no button, and refresh uses the same limit.
  for (std::size_t i = 0; i < list.size() && i < 9; ++i) {
    auto* b = new QPushButton(qs(list[i].label), placed);
    b->setCheckable(true);
    b->setMinimumWidth(60);
    // The anchor the slot sits at stands out in either theme.
    b->setStyleSheet(
        QStringLiteral("QPushButton:checked { background: #ffd479; color: #1d1d27; font-weight: bold; }"));
    grid->addWidget(b, int(i / 3), int(i % 3));
    anchors_[i] = b;
    const std::string anchor = list[i].id;
    connect(b, &QPushButton::clicked, this, [this, anchor] {
      const std::string w = window_, s = scene_;
      change(QStringLiteral("摆放界面"),
             [&](const ProjectDocument& d) { return place_window(d, s, w, anchor); });
    });
  }
  pv->addLayout(grid);
  auto* cells = new QGridLayout;
  colLabel_ = new QLabel(placed);
  rowLabel_ = new QLabel(placed);
  col_ = new QSpinBox(placed);
  row_ = new QSpinBox(placed);
  cells->addWidget(colLabel_, 0, 0);
  cells->addWidget(col_, 0, 1);
  cells->addWidget(rowLabel_, 1, 0);
  cells->addWidget(row_, 1, 1);
  pv->addLayout(cells);
  // One handler serves both boxes and always sends the pair, so a change of column also passes on
  // the row as shown.
  auto move = [this] {
    const std::string w = window_, s = scene_;
    const int c = col_->value(), r = row_->value();
    change(QStringLiteral("移动界面"),
           [&](const ProjectDocument& d) { return move_window_slot(d, s, w, c, r); });
  };
  connect(col_, &QSpinBox::valueChanged, this, move);
  connect(row_, &QSpinBox::valueChanged, this, move);
  remove_ = new QPushButton(QStringLiteral("从场景移除"), placed);
  connect(remove_, &QPushButton::clicked, this, [this] {
    const std::string w = window_, s = scene_;
    change(QStringLiteral("从场景移除界面"),
           [&](const ProjectDocument& d) { return remove_window_slot(d, s, w); });
  });
  pv->addWidget(remove_, 0, Qt::AlignLeft);
  // The order of the addWidget calls fixes the page numbers that refresh uses: 0 placed, 1 not
  // placed, 2 no scene.
  pages_->addWidget(placed);

  auto* unplaced = new QWidget(pages_);
  auto* uv = new QVBoxLayout(unplaced);
  uv->setContentsMargins(0, 0, 0, 0);
  unplaced_ = hintLabel(QString(), unplaced);
  uv->addWidget(unplaced_);
  place_ = new QPushButton(unplaced);
  connect(place_, &QPushButton::clicked, this, [this] {
    const std::string w = window_, s = scene_;
    // No anchor is given here, so place_window's default decides the first position.
    change(QStringLiteral("放进场景"), [&](const ProjectDocument& d) { return place_window(d, s, w); });
  });
  uv->addWidget(place_, 0, Qt::AlignLeft);
  pages_->addWidget(unplaced);

  auto* none = new QWidget(pages_);
  auto* nv = new QVBoxLayout(none);
  nv->setContentsMargins(0, 0, 0, 0);
  nv->addWidget(hintLabel(QStringLiteral("先打开一个场景"), none));
  pages_->addWidget(none);
}

void PlacementSection::refresh(const UiWindowRecord& window, const SceneRecord* scene) {
  updating_ = true;
  window_ = window.id;
  scene_ = scene ? scene->id : std::string();
  const UiSlot* slot = scene ? window_slot(*scene, window.id) : nullptr;
  if (!scene) {
    pages_->setCurrentIndex(2);
  } else if (!slot) {
    pages_->setCurrentIndex(1);
    unplaced_->setText(QStringLiteral("「%1」还没用这块界面。放上去后它会固定在画面上（不随卷屏移动）。")
                           .arg(qs(scene->name)));
    place_->setText(QStringLiteral("放进「%1」").arg(qs(scene->name)));
  } else {
    pages_->setCurrentIndex(0);
    const CellSize size = window_size(window);
    const auto& list = ui_anchors();
    bool found = false;  // several anchors can give one position: the first is the active one
    for (std::size_t i = 0; i < list.size() && i < 9; ++i) {
      const CellPos at = anchor_position(window, list[i].id);
      const bool active = !found && at.c == slot->c && at.r == slot->r;
      found = found || active;
      // setChecked does not emit clicked, so marking a button places nothing. The buttons are not
      // exclusive: a slot moved to a cell that matches no anchor leaves all of them unchecked.
      anchors_[i]->setChecked(active);
    }
    // The highest cell is the one where the window still fits into 32 by 30 cells: a window of 10
    // by 4 may use columns 0–22 and rows 0–26.
    colLabel_->setText(QStringLiteral("列（0–%1）").arg(32 - size.w));
    rowLabel_->setText(QStringLiteral("行（0–%1）").arg(30 - size.h));
    // The range has to be set before the value, or setValue would be cut to the previous window's
    // limits. Narrowing it can itself change a box and emit valueChanged while the other box still
    // holds an old value; this is why updating_ must be set here.
    col_->setRange(0, 32 - size.w);
    row_->setRange(0, 30 - size.h);
    col_->setValue(slot->c);
    row_->setValue(slot->r);
  }
  // A stacked widget asks for the height of its tallest page. Fixing it to the current page avoids
  // a gap below the shorter ones, and it comes last because the height depends on the page and
  // texts just set.
  pages_->setFixedHeight(pages_->currentWidget()->sizeHint().height());
  updating_ = false;
}
}  // namespace tw::editor
