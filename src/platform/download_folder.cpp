#include "platform/download_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "core/util/user_error.h"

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
  QString path = QDir(dir).filePath(name);
  for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n) {
    QString numbered = stem + QStringLiteral(" (%1)").arg(n);
    if (!suffix.isEmpty()) numbered += QLatin1Char('.') + suffix;
    path = QDir(dir).filePath(numbered);
  }
  QSaveFile file(path);
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
          static_cast<qint64>(bytes.size()) ||
      !file.commit()) {
    throw UserError("下载失败: " + file.errorString().toStdString());
  }
  last_path_ = path.toStdString();
}
}  // namespace tw::platform
