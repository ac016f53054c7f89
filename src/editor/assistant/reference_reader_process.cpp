/*
 * Runs a queue of files through one child process at a time and reports each result as a signal.
 * read() fills the queue, startNext() launches the program, and finishCurrent() collects the
 * output or the timeout and moves on to the next file. A non-null process_ marks the file in
 * progress; clearing it first lets later events for that file be ignored.
 */
#include "editor/assistant/reference_reader_process.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include "core/util/json.h"
#include "platform/reference/reference_reader.h"

namespace tw::editor {
namespace {
// Builds a failed entry from the path alone, so that a file whose reader gave no usable answer
// still shows its name, kind and size.
ReferenceFile failed(const QString& path, const std::string& message) {
  ReferenceFile f;
  f.name = QFileInfo(path).fileName().toStdString();
  f.kind = reference_kind(f.name, "");
  f.size = QFileInfo(path).size();
  return failed_reference(f, message);
}
}  // namespace

ReferenceReaderProcess::ReferenceReaderProcess(QObject* parent)
    : QObject(parent), program_(defaultProgram()), deadline_(new QTimer(this)) {
  deadline_->setSingleShot(true);
  connect(deadline_, &QTimer::timeout, this, [this] { finishCurrent(true); });
}

ReferenceReaderProcess::~ReferenceReaderProcess() {
  queue_.clear();
  if (process_) {
    // Disconnected first, because waiting for the end can emit finished and would call back into
    // an object being destroyed.
    process_->disconnect(this);
    process_->kill();
    process_->waitForFinished(1000);
  }
}

QString ReferenceReaderProcess::defaultProgram() {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/tilwick-cli");
}

int ReferenceReaderProcess::deadlineFor(const QString& path) {
  const ReferenceKind kind = reference_kind(QFileInfo(path).fileName().toStdString(), "");
  return (kind == ReferenceKind::Pdf ? kReferencePdfSeconds : kReferenceSheetSeconds) * 1000;
}

bool ReferenceReaderProcess::busy() const {
  return process_ != nullptr || !queue_.isEmpty();
}

void ReferenceReaderProcess::read(const QStringList& paths) {
  if (paths.isEmpty()) return;
  const bool was = busy();
  queue_ += paths;
  if (!was) emit busyChanged(true);
  if (!process_) startNext();
}

void ReferenceReaderProcess::cancel() {
  const bool was = busy();
  queue_.clear();
  deadline_->stop();
  if (process_) {
    QProcess* p = process_;
    process_ = nullptr;
    // Without this the kill would arrive as a finished reading and report a cancelled file. The
    // process deletes itself once it has really ended, so the interface does not wait for it.
    p->disconnect(this);
    p->kill();
    connect(p, &QProcess::finished, p, &QObject::deleteLater);
  }
  if (was) emit busyChanged(false);
}

void ReferenceReaderProcess::startNext() {
  if (queue_.isEmpty()) {
    emit busyChanged(false);
    return;
  }
  current_ = queue_.takeFirst();
  process_ = new QProcess(this);
  // Only standard output is parsed; messages on the error channel must not mix with the JSON.
  process_->setProcessChannelMode(QProcess::SeparateChannels);
  process_->setStandardInputFile(QProcess::nullDevice());
  connect(process_, &QProcess::finished, this, [this] { finishCurrent(false); });
  // A program that cannot start never emits finished, so this is its only way to an answer. Later
  // errors such as a crash are followed by finished and are left to it.
  connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
    if (e == QProcess::FailedToStart) finishCurrent(false);
  });
  deadline_->start(deadlineMs_ > 0 ? deadlineMs_ : deadlineFor(current_));
  process_->start(program_,
                  {QStringLiteral("ai"), QStringLiteral("ref"), QStringLiteral("--json"), current_});
}

void ReferenceReaderProcess::finishCurrent(bool timedOut) {
  if (!process_) return;
  QProcess* p = process_;
  process_ = nullptr;
  deadline_->stop();
  // The same process may still emit signals, for instance after the kill below; they must not end
  // the next file's reading.
  p->disconnect(this);
  const QString path = current_;
  const std::string name = QFileInfo(path).fileName().toStdString();
  ReferenceFile file;
  if (timedOut) {
    p->kill();
    connect(p, &QProcess::finished, p, &QObject::deleteLater);
    const ReferenceKind kind = reference_kind(name, "");
    file = failed(path, kind == ReferenceKind::Pdf     ? platform::pdf_timeout_text(name)
                        : kind == ReferenceKind::Sheet ? platform::sheet_timeout_text(name)
                                                       : name + " 读取超时，请再试一次。");
  } else {
    const QByteArray out = p->readAllStandardOutput();
    // Deleted later because this may be running inside a signal of that very process.
    p->deleteLater();
    try {
      // The exit code is not consulted: empty, broken or file-less output throws and becomes a
      // failed entry.
      const Json j = parse_json(out.toStdString());
      if (!j.contains("files") || !j["files"].is_array() || j["files"].empty())
        throw std::runtime_error("empty");
      file = reference_from_json(j["files"][0]);
    } catch (const std::exception&) {
      file = failed(path, name + " 读取失败：读取程序意外退出");
    }
  }
  emit fileRead(file);
  startNext();
}
}  // namespace tw::editor
