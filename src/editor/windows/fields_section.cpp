/*
 * Edits the basic properties of the selected window. Each widget's handler takes the id in window_
 * and passes change a label and a function that turns the current document into the edited one.
 * The refresh method fills the widgets from a window record and sets window_, so it has to come
 * before the first edit. While it runs, updating_ marks the widget signals as its own and not the
 * user's.
 */
#include "editor/windows/fields_section.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/model/queries.h"
#include "core/model/window_edits.h"
#include "core/model/window_kinds.h"
#include "core/model/window_text.h"
#include "editor/resources/palette_picker.h"
#include "editor/resources/pane_parts.h"
#include "editor/shell/editor_context.h"
#include "editor/windows/focus_gesture.h"

namespace tw::editor {
FieldsSection::FieldsSection(EditorContext& ctx, QWidget* parent) : WindowSection(ctx, parent) {
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  name_ = new QLineEdit(this);
  // The gesture is owned by the field and turns the renames of one focus session into one undo
  // step.
  new FocusGesture(name_, ctx_, QStringLiteral("重命名界面"));
  form->addRow(QStringLiteral("名称"), name_);
  kind_ = new QComboBox(this);
  for (const auto& k : window_kinds()) kind_->addItem(qs(k.label), qs(k.id));
  form->addRow(QStringLiteral("类型"), kind_);
  w_ = new QSpinBox(this);
  w_->setRange(4, 32);
  form->addRow(QStringLiteral("宽（格）"), w_);
  h_ = new QSpinBox(this);
  h_->setRange(2, 30);
  form->addRow(QStringLiteral("高（格）"), h_);
  v->addLayout(form);
  v->addWidget(heading(QStringLiteral("调色板"), this));
  palette_ = new PalettePicker("bg", this);
  v->addWidget(palette_);
  v->addWidget(heading(QStringLiteral("字体"), this));
  font_ = new QComboBox(this);
  // With this policy the width follows the twelve characters set below, so a long font description
  // does not widen the whole panel.
  font_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  font_->setMinimumContentsLength(12);
  for (const auto& f : window_fonts()) font_->addItem(qs(f.label + " — " + f.description), qs(f.id));
  v->addWidget(font_);
  fontNote_ = hintLabel(QString(), this);
  v->addWidget(fontNote_);

  connect(name_, &QLineEdit::textEdited, this, [this](const QString& t) {
    const std::string id = window_, name = ss(t);
    change(QStringLiteral("重命名界面"),
           [&](const ProjectDocument& d) { return set_window_name(d, id, name); });
  });
  connect(kind_, &QComboBox::activated, this, [this](int i) {
    const std::string id = window_, kind = ss(kind_->itemData(i).toString());
    change(QStringLiteral("修改界面类型"),
           [&](const ProjectDocument& d) { return set_window_kind(d, id, kind); });
  });
  // Only what the user changes is written: the other dimension keeps its stored value, and a
  // value the box clamped while showing it stays as stored.
  auto size = [this](bool width, int value) {
    // For example, a stored width of 40 is shown as 32; setting the height to 10 then passes on 40
    // and 10.
    const std::string id = window_;
    change(QStringLiteral("修改界面尺寸"), [&](const ProjectDocument& d) {
      const UiWindowRecord* r = find_ui_window(d, id);
      // If the window is gone, the document is handed back unchanged.
      return r ? set_window_size(d, id, width ? value : r->w, width ? r->h : value) : d;
    });
  };
  // valueChanged also reacts to setValue in refresh, unlike the activated and textEdited signals
  // used for the other fields. The lambda copies size, which holds only the section's pointer and
  // so may outlive the constructor.
  connect(w_, &QSpinBox::valueChanged, this, [size](int v) { size(true, v); });
  connect(h_, &QSpinBox::valueChanged, this, [size](int v) { size(false, v); });
  connect(palette_, &PalettePicker::chosenChanged, this, [this](int pal) {
    const std::string id = window_;
    change(QStringLiteral("修改界面调色板"),
           [&](const ProjectDocument& d) { return set_window_palette(d, id, pal); });
  });
  connect(font_, &QComboBox::activated, this, [this](int i) {
    const std::string id = window_, font = ss(font_->itemData(i).toString());
    change(QStringLiteral("修改界面字体"),
           [&](const ProjectDocument& d) { return set_window_font(d, id, font); });
  });
}

void FieldsSection::refresh(const UiWindowRecord& window, const SceneRecord* scene) {
  updating_ = true;
  window_ = window.id;
  scene_ = scene ? scene->id : std::string();
  // Rewriting an equal text would throw the cursor to the end while the user is typing.
  if (name_->text() != qs(window.name)) name_->setText(qs(window.name));
  kind_->setCurrentIndex(std::max(0, kind_->findData(qs(window.kind))));
  // The box limits the value to 4–32 and emits valueChanged if its own value changes, so this must
  // stay between the two updating_ lines.
  w_->setValue(window.w);
  h_->setValue(window.h);
  palette_->setState(ctx_.document(), window.pal);
  // The stored font goes through window_font first, and the id of the entry that returns is looked
  // up; index 0 is the fallback if the box has no such id.
  font_->setCurrentIndex(std::max(0, font_->findData(qs(window_font(window.font).id))));
  const bool dot = is_dot_matrix_font(window.font) && dot_matrix_drawable(window.text);
  fontNote_->setText(
      dot ? QStringLiteral("8×8 点阵字模，逐像素绘制，可写进 CHR 图案表")
          : QStringLiteral("文字里含中文，点阵字库只有英文数字 —— 这段会回退系统字体（不进图案表）"));
  updating_ = false;
}
}  // namespace tw::editor
