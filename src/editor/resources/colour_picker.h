#pragma once
// A button showing one console colour; pressing it opens the 64-colour table below (or above)
// it. Choosing reports the index and closes; clicking outside, Escape or scrolling closes.
#include <QToolButton>

class QFrame;

namespace tw::editor {
class ColourPicker : public QToolButton {
  Q_OBJECT
 public:
  explicit ColourPicker(QWidget* parent = nullptr, const QString& label = {}, const QString& hint = {});
  void setColour(int index);
  int colour() const { return index_; }
  void openPanel();
  QFrame* panel() const { return panel_; }

 signals:
  void colourChosen(int index);

 private:
  void refresh();
  QString label_, hint_;
  int index_ = 0;
  QFrame* panel_ = nullptr;
};
}  // namespace tw::editor
