#pragma once
// The grid of records at the top of each picture pane: thumbnail, name, tooltip, and marks for
// the selected, picked and brush record. Items are updated in place, so a change to one record
// only redraws that one. Thumbnails keep their true colours: the selection is an outline, and a
// name that does not fit breaks onto a second line and ends in "…" there, never mid-glyph.
#include <QIcon>
#include <QListWidget>
#include <QtGlobal>
#include <string>
#include <vector>

class QFontMetrics;

namespace tw::editor {
struct GridEntry {
  std::string id;
  QString text, tip;
  QIcon icon;
  bool marked = false;  // brush / player sprite / picked
  QString badge;        // a small tag on the thumbnail ("主角"), empty for none
};

// The label under a thumbnail: whole characters on the first line while they fit `width`, the
// rest on a second line ending in "…" when it is too long.
QStringList gridLabelLines(const QString& text, const QFontMetrics& fm, int width);

class RecordGrid : public QListWidget {
  Q_OBJECT
 public:
  explicit RecordGrid(QWidget* parent = nullptr, int iconSide = 40);
  void setEntries(const std::vector<GridEntry>& entries, const std::string& selected);
  // The item of a record (tests click it).
  QListWidgetItem* itemFor(const std::string& id) const;

 signals:
  void recordClicked(const std::string& id);

 protected:
  void changeEvent(QEvent* e) override;

 private:
  void fitCells();
  struct Shown {
    std::string id;
    QString text, tip, badge;
    qint64 iconKey = 0;
    bool selected = false;
  };
  std::vector<Shown> shown_;  // what each item shows, so unchanged items are not touched
};
}  // namespace tw::editor
