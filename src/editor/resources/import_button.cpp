/*
 * Turns chosen picture files into imported pictures without blocking the interface. choose()
 * obtains the paths and passes them to convert(), which decodes them in a QtConcurrent task; the
 * watcher then calls finished(), which emits the outcomes together. The functions after the button
 * sort those outcomes into usable pictures and failure messages for the panes.
 */
#include "editor/resources/import_button.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include "core/util/user_error.h"
#include "platform/picture_decoder.h"

namespace tw::editor {

ImportButton::ImportButton(QWidget* parent, const QString& label) : QPushButton(parent), label_(label) {
  setObjectName(QStringLiteral("twImportButton"));
  setText(QStringLiteral("⇩ ") + label_);
  setToolTip(QStringLiteral(
      "把图片压成 8×8 "
      "四色图案（尺寸与颜色都会被压缩，属于有损转换）：白底会自动抠成透明，调色板自动挑最接近的一条"));
  connect(this, &QPushButton::clicked, this, &ImportButton::choose);
  connect(&watcher_, &QFutureWatcherBase::finished, this, &ImportButton::finished);
}

void ImportButton::choose() {
  if (busy()) return;
  QStringList paths;
  if (chooser_) {
    paths = chooser_();
  } else if (multiple_) {
    paths = QFileDialog::getOpenFileNames(this, label_, QString(),
                                          QString::fromStdString(platform::picture_file_filter()));
  } else {
    QString one = QFileDialog::getOpenFileName(this, label_, QString(),
                                               QString::fromStdString(platform::picture_file_filter()));
    if (!one.isEmpty()) paths << one;
  }
  if (!paths.isEmpty()) convert(paths);
}

void ImportButton::convert(const QStringList& paths) {
  // Checked here as well as in choose() because convert() can be called directly; a second
  // setFuture() would make the watcher drop the running conversion.
  if (busy() || paths.isEmpty()) return;
  // The palettes and kind are fetched on the interface thread and captured by value, so the task
  // does not reach into the button while it runs.
  Palettes palettes = palettes_ ? palettes_() : Palettes{};
  std::string kind = kind_;
  setText(QStringLiteral("转换中…"));
  setEnabled(false);
  watcher_.setFuture(QtConcurrent::run([paths, palettes, kind] {
    QList<ImportOutcome> out;
    // Each path yields one outcome, in order, and a failure is recorded in its own outcome, so one
    // bad file does not stop the rest.
    for (const QString& path : paths) {
      ImportOutcome o;
      const QFileInfo info(path);
      o.file = info.fileName();
      // Say why a file could not be used, in the user's terms.
      if (!info.exists()) {
        o.error = QStringLiteral("找不到这个文件");
      } else if (info.isDir()) {
        o.error = QStringLiteral("这是一个文件夹，不是图片");
      } else if (!info.isReadable()) {
        o.error = QStringLiteral("没有权限读取这个文件");
      } else if (info.size() == 0) {
        o.error = QStringLiteral("文件是空的");
      } else {
        try {
          o.picture =
              platform::import_picture_file(std::filesystem::path(path.toStdU16String()), palettes, kind);
        } catch (const UserError& e) {
          o.error = QString::fromStdString(e.what());
        } catch (const std::exception&) {
          // An empty error is replaced just below by the general message about unsupported or
          // damaged files, so the technical text is not shown.
          o.error.clear();
        }
        if (!o.picture && (o.error.isEmpty() || o.error == QStringLiteral("读不出来")))
          o.error = QStringLiteral("读不出来（不是 PNG / JPEG / WebP / GIF / BMP 图片，或文件已损坏）");
      }
      out << o;
    }
    return out;
  }));
}

void ImportButton::finished() {
  // The button is restored before the signal goes out, so receivers find it enabled again.
  setText(QStringLiteral("⇩ ") + label_);
  setEnabled(true);
  emit converted(watcher_.result());
}

// Counts each outcome once, by whether it has a picture, so ok + failed equals the number of
// files. Failures without a message get a short default.
ImportSummary summarise(const QList<ImportOutcome>& outcomes) {
  ImportSummary s;
  for (const auto& o : outcomes) {
    if (o.picture) {
      ++s.ok;
      continue;
    }
    ++s.failed;
    s.notes << o.file + QStringLiteral("：") + (o.error.isEmpty() ? QStringLiteral("读不出来") : o.error);
    if (s.firstNote.isEmpty()) s.firstNote = s.notes.front();
  }
  return s;
}

namespace {
constexpr int kNamedFailures = 3;  // a toast names at most this many files
// Five notes give the first three followed by "；等"; exactly three are joined with no ending.
QString joinNotes(const QStringList& notes) {
  QString text = notes.mid(0, kNamedFailures).join(QStringLiteral("；"));
  if (notes.size() > kNamedFailures) text += QStringLiteral("；等");
  return text;
}
}  // namespace

QString ImportSummary::failureText() const {
  return notes.isEmpty() ? QStringLiteral("没有可用图片") : QStringLiteral("导入失败：") + joinNotes(notes);
}

QString ImportSummary::doneText(const QString& done) const {
  // The notes are substituted last, so a "%1" inside a file name is not taken for a placeholder.
  return failed ? done + QStringLiteral("（%1 张失败：%2）").arg(failed).arg(joinNotes(notes)) : done;
}

QString ImportSummary::statusText() const {
  return notes.isEmpty()
             ? QString()
             : QStringLiteral("没导入的 %1 个文件：").arg(notes.size()) + notes.join(QStringLiteral("；"));
}

// Keeps the file order and skips the failures, so the result can be shorter than the input.
std::vector<ImportedPicture> successes(const QList<ImportOutcome>& outcomes) {
  std::vector<ImportedPicture> out;
  for (const auto& o : outcomes)
    if (o.picture) out.push_back(*o.picture);
  return out;
}

}  // namespace tw::editor
