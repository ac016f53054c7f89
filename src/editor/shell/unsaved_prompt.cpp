/*
 * Asks the user what to do with unsaved work and blocks until one of three buttons is chosen. The
 * clicked button is compared by pointer, since exec() does not return a standard button value for
 * custom buttons.
 */
#include "editor/shell/unsaved_prompt.h"

#include <QMessageBox>
#include <QPushButton>

namespace tw::editor {
UnsavedChoice askUnsaved(QWidget* parent, const QString& message) {
  QMessageBox box(parent);
  box.setWindowTitle(QStringLiteral("有未保存的修改"));
  box.setIcon(QMessageBox::Warning);
  box.setText(message);
  auto* save = box.addButton(QStringLiteral("保存"), QMessageBox::AcceptRole);
  auto* discard = box.addButton(QStringLiteral("不保存"), QMessageBox::DestructiveRole);
  auto* cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
  box.setDefaultButton(save);
  // Esc and closing the box count as this button, so neither discards work.
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == save) return UnsavedChoice::Save;
  if (box.clickedButton() == discard) return UnsavedChoice::Discard;
  return UnsavedChoice::Cancel;
}
}  // namespace tw::editor
