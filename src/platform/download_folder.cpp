#include "platform/download_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/util/user_error.h"
#include "platform/files/atomic_write.h"
#include "platform/files/file_error.h"

namespace tw::platform {
namespace {
// Only the last part of the name is kept, and characters that cannot stand in a file name
// become "_", so a name from outside can never point elsewhere.
QString clean_file_name(const std::string& name) {
  QString text = QString::fromStdString(name).trimmed();
  for (QChar& c : text) {
    if (c.unicode() < 0x20 || QStringLiteral("<>:\"/\\|?*").contains(c)) c = QLatin1Char('_');
  }
  while (text.startsWith(QLatin1Char('.')) || text.startsWith(QLatin1Char(' '))) text.remove(0, 1);
  while (text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char(' '))) text.chop(1);
  return text.isEmpty() ? QStringLiteral("download") : text;
}
}  // namespace

DownloadFolder::DownloadFolder(std::string folder) : folder_(std::move(folder)) {}

void DownloadFolder::offer(const std::string& file_name, const std::vector<std::uint8_t>& bytes) {
  QString dir = folder_.empty() ? QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)
                                : QString::fromStdString(folder_);
  if (dir.isEmpty()) throw UserError("下载失败: 找不到下载文件夹");
  if (!QDir().mkpath(dir)) throw UserError("下载失败: 无法创建下载文件夹 " + dir.toStdString());
  QString name = clean_file_name(file_name);
  QFileInfo info(name);
  QString stem = info.completeBaseName(), suffix = info.suffix();
  if (stem.isEmpty()) stem = name, suffix.clear();
  // The first free name; a file that appears meanwhile is never replaced, the next name is tried.
  const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  QString path = QDir(dir).filePath(name);
  for (int n = 2;; ++n) {
    try {
      files::write_file_atomically(path.toStdString(), data, files::Replace::never);
      break;
    } catch (const files::FileError& e) {
      if (e.kind() != files::FileFailure::exists) throw UserError("下载失败: " + e.reason());
    }
    QString numbered = stem + QStringLiteral(" (%1)").arg(n);
    if (!suffix.isEmpty()) numbered += QLatin1Char('.') + suffix;
    path = QDir(dir).filePath(numbered);
  }
  last_path_ = path.toStdString();
}
}  // namespace tw::platform
