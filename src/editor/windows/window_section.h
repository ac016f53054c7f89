#pragma once
// A part of the windows tab's inspector: it shows the selected window and changes it through
// the session's edit path.
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "core/model/document.h"

namespace tw::editor {
class EditorContext;

inline QString qs(const std::string& s) {
  return QString::fromStdString(s);
}
inline std::string ss(const QString& s) {
  return s.toStdString();
}

class WindowSection : public QWidget {
 public:
  WindowSection(EditorContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {}
  // The window and the current scene (nullptr without one) to show.
  virtual void refresh(const UiWindowRecord& window, const SceneRecord* scene) = 0;

 protected:
  // One undo step named label: doc = edit(doc) (inside a focus gesture it joins that step).
  void change(const QString& label, const std::function<ProjectDocument(const ProjectDocument&)>& edit);

  EditorContext& ctx_;
  std::string window_, scene_;  // ids of what refresh() showed last
  bool updating_ = false;       // true while refresh() writes into the widgets
};
}  // namespace tw::editor
