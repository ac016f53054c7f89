#pragma once
// The grid of records at the top of each picture pane: thumbnail, name, tooltip, and marks for
// the selected, picked and brush record. Items are updated in place, so a change to one record
// only redraws that one.
#include <QIcon>
#include <QListWidget>
#include <QtGlobal>
#include <string>
#include <vector>

namespace tw::editor {
struct GridEntry {
  std::string id;
  QString text, tip;
  QIcon icon;
  bool marked = false;  // brush / player sprite / picked
};

class RecordGrid : public QListWidget {
  Q_OBJECT
 public:
  explicit RecordGrid(QWidget* parent = nullptr, int iconSide = 40);
  void setEntries(const std::vector<GridEntry>& entries, const std::string& selected);
  // The item of a record (tests click it).
  QListWidgetItem* itemFor(const std::string& id) const;

 signals:
  void recordClicked(const std::string& id);

 private:
  struct Shown {
    std::string id;
    QString text, tip;
    qint64 iconKey = 0;
    bool selected = false;
  };
  std::vector<Shown> shown_;  // what each item shows, so unchanged items are not touched
};
}  // namespace tw::editor
