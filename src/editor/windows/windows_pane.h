/*
 * Declares the tab widget that holds the current selection and joins the preview, the list and the
 * inspector sections around it. Callers change the selection through select() and reach the child
 * widgets through accessors; the private refresh() brings those widgets in line with the document.
 */
#pragma once
// The "界面" tab: new windows, the screen preview of the current scene, the window picker and
// the selected window's inspector.
#include <QWidget>
#include <string>

#include "core/model/window_drawing.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace tw::editor {
class EditorContext;
class ScreenPreview;
class PlacementSection;
class FieldsSection;
class TextSection;
class ChoicesSection;

class WindowsPane : public QWidget {
  Q_OBJECT
 public:
  WindowsPane(EditorContext& ctx, QWidget* parent = nullptr);
  const std::string& selected() const { return selected_; }
  void select(const std::string& windowId);

  QComboBox* kindBox() const { return kind_; }
  QPushButton* newButton() const { return new_; }
  QLabel* countLabel() const { return count_; }
  ScreenPreview* preview() const { return preview_; }
  QListWidget* list() const { return list_; }
  QPushButton* deleteButton() const { return delete_; }
  QLabel* thumbnail() const { return thumb_; }
  PlacementSection* placement() const { return placement_; }
  FieldsSection* fields() const { return fields_; }
  TextSection* text() const { return text_; }
  ChoicesSection* choices() const { return choices_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  void refreshThumbnail(const UiWindowRecord& window);

  // Held by reference and passed on to the preview and the sections, so the context must outlive
  // the pane.
  EditorContext& ctx_;
  // After refresh() this names an existing window, or is empty when the document has none.
  std::string selected_;
  // True while refresh() writes to the widgets; the list's row handler then does nothing.
  bool updating_ = false;
  // Draws the thumbnail; the preview has a renderer of its own.
  WindowRenderer renderer_;
  // The child widgets belong to Qt's parent tree, which deletes them with the pane.
  QComboBox* kind_;
  QPushButton *new_, *delete_;
  QLabel *count_, *noScene_, *caption_, *thumb_, *title_, *idBadge_;
  ScreenPreview* preview_;
  QListWidget* list_;
  QWidget* inspector_;
  PlacementSection* placement_;
  FieldsSection* fields_;
  TextSection* text_;
  ChoicesSection* choices_;
};
}  // namespace tw::editor
