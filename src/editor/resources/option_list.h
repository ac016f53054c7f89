#pragma once
// A button with the chosen option's thumbnail, label and "▾" that opens a grouped list of
// options (thumbnail, label, hint). Choosing reports the value and gives the focus back.
#include <QIcon>
#include <QToolButton>
#include <vector>

class QMenu;

namespace tw::editor {
struct OptionItem {
  QString label, value;
  QIcon thumb;
  QString hint;
};
struct OptionGroup {
  QString title;
  std::vector<OptionItem> options;
};

class OptionList : public QToolButton {
  Q_OBJECT
 public:
  explicit OptionList(QWidget* parent = nullptr);
  void setGroups(std::vector<OptionGroup> groups);
  void setValue(const QString& value);
  const QString& value() const { return value_; }
  void setPlaceholder(const QString& text) { placeholder_ = text, refresh(); }
  void setMaxHeight(int h) { maxHeight_ = h; }
  void open();
  QMenu* menu() const { return menu_; }

 signals:
  void chosen(const QString& value);

 private:
  void refresh();
  std::vector<OptionGroup> groups_;
  QString value_;
  QString placeholder_ = QStringLiteral("（未选择）");
  int maxHeight_ = 280;
  QMenu* menu_ = nullptr;
};
}  // namespace tw::editor
