#include "host/atomic_write.h"

#include <QSaveFile>
#include <QString>

#include "host/host_paths.h"

namespace tw::host {
bool write_file_atomically(const std::filesystem::path& target, std::string_view bytes, std::string& error) {
  // QSaveFile writes a temporary file beside the target, syncs it to the disk on commit and
  // then renames it over the target; it never falls back to writing the target in place.
  QSaveFile file(QString::fromStdString(utf8_path(target)));
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) {
    error = file.errorString().toStdString();
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    qint64 n = file.write(bytes.data() + done, static_cast<qint64>(bytes.size() - done));
    if (n <= 0) {
      error = file.errorString().toStdString();
      file.cancelWriting();
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  if (!file.commit()) {
    error = file.errorString().toStdString();
    return false;
  }
  return true;
}
}  // namespace tw::host
