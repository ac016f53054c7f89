#pragma once
// Reads attached reference files in child processes ("tilwick-cli ai ref --json FILE", one file
// at a time, in order), so no PDF or spreadsheet library can freeze or crash the editor. A
// reader is killed at its deadline (30 s, 60 s for a PDF); cancel() kills the running one and
// drops the rest.
#include <QMetaType>
#include <QObject>
#include <QStringList>
#include <memory>

#include "core/assistant/reference_file.h"

class QProcess;
class QTimer;

namespace tw::editor {
class ReferenceReaderProcess final : public QObject {
  Q_OBJECT
 public:
  explicit ReferenceReaderProcess(QObject* parent = nullptr);
  ~ReferenceReaderProcess() override;

  // Queues files to read after those already waiting.
  void read(const QStringList& paths);
  void cancel();
  bool busy() const;

  // The reading program (default: tilwick-cli beside the running program) and, for tests, the
  // deadlines in milliseconds (0: the standard ones by kind).
  void setProgram(const QString& program) { program_ = program; }
  void setDeadlineMs(int ms) { deadlineMs_ = ms; }
  static QString defaultProgram();
  // The deadline of a file by its kind.
  static int deadlineFor(const QString& path);

 signals:
  // Each file read, good or failed (never for a cancelled one).
  void fileRead(const tw::ReferenceFile& file);
  void busyChanged(bool busy);

 private:
  void startNext();
  void finishCurrent(bool timedOut);

  QString program_;
  int deadlineMs_ = 0;
  QStringList queue_;
  QString current_;
  QProcess* process_ = nullptr;
  QTimer* deadline_ = nullptr;
};
}  // namespace tw::editor

Q_DECLARE_METATYPE(tw::ReferenceFile)
