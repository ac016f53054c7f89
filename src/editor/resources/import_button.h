#pragma once
// "⇩ 导入图片": picks picture files and converts them off the interface thread; the results
// come back together, in the order the files were chosen.
#include <QFutureWatcher>
#include <QPushButton>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/model/import_picture.h"

namespace tw::editor {

struct ImportOutcome {
  QString file;                            // the file name shown in messages
  std::optional<ImportedPicture> picture;  // empty on failure
  QString error;                           // the failure's message (may be empty)
};

class ImportButton : public QPushButton {
  Q_OBJECT
 public:
  explicit ImportButton(QWidget* parent = nullptr, const QString& label = QStringLiteral("导入图片"));
  void setKind(const std::string& kind) { kind_ = kind; }
  void setMultiple(bool multiple) { multiple_ = multiple; }
  // Where the palettes come from when a conversion starts.
  void setPalettes(std::function<Palettes()> palettes) { palettes_ = std::move(palettes); }
  // Replaces the file dialog (tests).
  void setChooser(std::function<QStringList()> chooser) { chooser_ = std::move(chooser); }
  void setHint(const QString& hint) { setToolTip(hint); }

  void choose();
  void convert(const QStringList& paths);
  bool busy() const { return watcher_.isRunning(); }

 signals:
  void converted(const QList<tw::editor::ImportOutcome>& outcomes);

 private:
  void finished();
  QString label_;
  std::string kind_ = "bg";
  bool multiple_ = true;
  std::function<Palettes()> palettes_;
  std::function<QStringList()> chooser_;
  QFutureWatcher<QList<ImportOutcome>> watcher_;
};

// Messages shared by the panes' import handling.
struct ImportSummary {
  int ok = 0, failed = 0;
  QString firstNote;  // "{file}：{message}" of the first failure
  QStringList notes;  // "{file}：{message}" of every failure, in file order

  // The error toast when no file could be used: "没有可用图片", or "导入失败：" followed by the
  // failures ("a.png：找不到这个文件；b.txt：读不出来…").
  QString failureText() const;
  // The done message followed by "（{failed} 张失败：{notes}）" when some files failed; a long
  // list names the first three and ends in "等".
  QString doneText(const QString& done) const;
  // The status-bar line naming every failed file ("没导入的 2 个文件：…"); empty without failures.
  QString statusText() const;
};
ImportSummary summarise(const QList<ImportOutcome>& outcomes);
std::vector<ImportedPicture> successes(const QList<ImportOutcome>& outcomes);
}  // namespace tw::editor
