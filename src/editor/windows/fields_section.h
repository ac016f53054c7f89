/*
 * Declares the form for a window's basic properties: refresh copies a record into the widgets, and
 * their signals carry the user's edits back through the base class.
 */
#pragma once
// The selected window's name, kind, size, palette and font.
#include "editor/windows/window_section.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace tw::editor {
class PalettePicker;

class FieldsSection : public WindowSection {
  Q_OBJECT
 public:
  FieldsSection(EditorContext& ctx, QWidget* parent);
  void refresh(const UiWindowRecord& window, const SceneRecord* scene) override;
  QLineEdit* nameEdit() const { return name_; }
  QSpinBox* widthBox() const { return w_; }
  QSpinBox* heightBox() const { return h_; }
  QComboBox* fontBox() const { return font_; }
  QLabel* fontNote() const { return fontNote_; }

 private:
  // The widgets are owned by Qt's parent tree, so the section never deletes them.
  QLineEdit* name_;
  QComboBox *kind_, *font_;
  QSpinBox *w_, *h_;
  PalettePicker* palette_;
  QLabel* fontNote_;
};
}  // namespace tw::editor
