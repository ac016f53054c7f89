#pragma once
// Lays widgets out left to right and starts a new line when the next one does not fit, so a
// toolbar stays usable in a narrow window instead of clipping its controls.
#include <QLayout>
#include <QList>

namespace tw::editor {

class FlowLayout : public QLayout {
 public:
  explicit FlowLayout(QWidget* parent = nullptr, int spacing = 4);
  ~FlowLayout() override;

  // Forces the next item onto a new line.
  void addBreak();

  void addItem(QLayoutItem* item) override;
  int count() const override { return int(items_.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

 private:
  int arrange(const QRect& rect, bool apply) const;
  QList<QLayoutItem*> items_;
  QList<int> breaks_;  // indices of items that start a new line
  int spacing_;
};

}  // namespace tw::editor
