/*
 * Runs the blocking calls of the storage service on a one-thread pool and hands each result to a
 * callback. An operation packs its arguments into a closure that turns exceptions into an ordinary
 * result; run queues the closure and posts the answer back through this object's event loop.
 * Preferences take a separate, direct path to the key-value store and likewise keep exceptions
 * from their callers.
 */
#include "editor/shell/service_storage.h"

#include <QCoreApplication>
#include <QPointer>
#include <exception>

#include "core/storage/key_value_store.h"
#include "core/storage/project_names.h"
#include "core/storage/storage_service.h"

namespace tw::editor {
namespace {
// Rethrowing is the way to reach the text of a captured exception, so e must hold one. The result
// is empty when what() is, which callers that use the text as their failure mark have to handle.
std::string failureText(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "未知错误";
  }
}

}  // namespace

ServiceStorage::ServiceStorage(StorageService& service, QObject* parent)
    : QObject(parent), service_(service) {
  // A single thread makes the pool a queue: a save asked for before an open has finished before
  // the open starts.
  pool_.setMaxThreadCount(1);
  pool_.setExpiryTimeout(-1);
}

ServiceStorage::~ServiceStorage() {
  // Queued closures hold this and use service_, so they must finish before the members go. Answers
  // still waiting in the event queue are dropped with the object, and their callbacks do not run.
  pool_.waitForDone();
}

// Answers arrive as queued calls, so events are processed during the wait; blocking alone would
// leave the callbacks undelivered.
void ServiceStorage::waitForIdle() {
  while (pool_.activeThreadCount() > 0 || !pool_.waitForDone(10)) QCoreApplication::processEvents();
  // The last operation may post its answer after the loop's last event pass; this pass delivers
  // it.
  QCoreApplication::processEvents();
}

// work runs on the pool thread and has to turn its failures into an R, since nothing here catches
// an exception. done runs later, on the thread this object lives in.
template <class R>
void ServiceStorage::run(std::function<R()> work, std::function<void(R)> done) {
  QPointer<ServiceStorage> self(this);
  pool_.start([self, work = std::move(work), done = std::move(done)] {
    R result = work();
    if (!self) return;
    QMetaObject::invokeMethod(
        self.data(), [done, result = std::move(result)]() mutable { done(std::move(result)); },
        Qt::QueuedConnection);
  });
}

bool ServiceStorage::hostPresent() const {
  return service_.host_present();
}
std::string ServiceStorage::runtimeLabel() const {
  return service_.runtime_label();
}
std::string ServiceStorage::pathPreview(const std::string& folder, const std::string& name) const {
  return project_path_preview(folder, name);
}

void ServiceStorage::listProjects(Done<std::vector<ProjectEntry>> done) {
  run<std::vector<ProjectEntry>>(
      [this] {
        std::vector<ProjectEntry> out;
        try {
          for (const RecentEntry& e : service_.list_projects()) out.push_back({e.key, e.name, e.path, e.at});
        } catch (...) {
          out.clear();  // a list that cannot be read shows as empty
        }
        return out;
      },
      std::move(done));
}

void ServiceStorage::projectFolder(Done<std::string> done) {
  // A failure and an empty folder look the same to the caller: both arrive as an empty string.
  run<std::string>(
      [this] {
        try {
          return service_.project_folder();
        } catch (...) {
          return std::string();
        }
      },
      std::move(done));
}

void ServiceStorage::pickFolder(const std::string& title, Done<std::string> done) {
  run<std::string>(
      [this, title] {
        try {
          return service_.pick_folder(title);
        } catch (...) {
          return std::string();
        }
      },
      std::move(done));
}

void ServiceStorage::storeNewProject(const ProjectDocument& doc, const std::string& folder,
                                     Done<SaveOutcome> done) {
  // The arguments are captured by value because this call returns before the worker uses them,
  // when the caller's references may no longer be valid.
  run<SaveOutcome>(
      [this, doc, folder] {
        SaveOutcome out;
        try {
          StoredProject stored = service_.store_new_project(doc, folder);
          out.key = stored.key;
          out.path = stored.path;
        } catch (...) {
          out.error = failureText(std::current_exception());
          // Success leaves error empty, so an exception without text gets a fixed message to
          // remain recognisable as a failure.
          if (out.error.empty()) out.error = "创建工程失败";
        }
        return out;
      },
      std::move(done));
}

void ServiceStorage::storeSave(const ProjectDocument& doc, bool saveAs, Done<SaveOutcome> done) {
  run<SaveOutcome>(
      [this, doc, saveAs] {
        SaveOutcome out;
        try {
          std::optional<StoredProject> stored = service_.store_save(doc, saveAs);
          // No stored project and no exception means the save was cancelled; key, path and error
          // then stay unset.
          if (!stored) {
            out.cancelled = true;
          } else {
            out.key = stored->key;
            out.path = stored->path;
          }
        } catch (...) {
          out.error = failureText(std::current_exception());
          if (out.error.empty()) out.error = "未知错误";
        }
        return out;
      },
      std::move(done));
}

void ServiceStorage::exportBytes(const std::string& fileName, const std::vector<std::uint8_t>& bytes,
                                 const std::string& label, const std::string& extension,
                                 Done<ExportOutcome> done) {
  run<ExportOutcome>(
      [this, fileName, bytes, label, extension] {
        ExportOutcome out;
        try {
          const auto written = service_.export_bytes(fileName, bytes, label, extension);
          // Three endings without an error: nothing written is a cancel, a write with a host
          // reports its path, and a write without a host leaves both cancelled and path unset.
          if (!written)
            out.cancelled = true;
          else if (service_.host_present())
            out.path = *written;
        } catch (...) {
          out.error = failureText(std::current_exception());
          if (out.error.empty()) out.error = "导出失败";
        }
        return out;
      },
      std::move(done));
}

void ServiceStorage::revealFile(const std::string& path, Done<std::string> done) {
  // The answer is the error text, so an empty string means success.
  run<std::string>(
      [this, path] {
        try {
          service_.reveal_in_folder(path);
          return std::string();
        } catch (...) {
          std::string error = failureText(std::current_exception());
          return error.empty() ? std::string("未知错误") : error;
        }
      },
      std::move(done));
}

void ServiceStorage::storeDelete(const std::string& key, Done<std::string> done) {
  run<std::string>(
      [this, key] {
        try {
          service_.store_delete(key);
          return std::string();
        } catch (...) {
          std::string error = failureText(std::current_exception());
          return error.empty() ? std::string("删除失败") : error;
        }
      },
      std::move(done));
}

void ServiceStorage::openProjectDialog(Done<OpenOutcome> done) {
  run<OpenOutcome>(
      [this] {
        OpenOutcome out;
        try {
          std::optional<OpenedProject> opened = service_.open_project_dialog();
          if (!opened) {
            out.cancelled = true;
          } else {
            out.project = std::move(opened->project);
            // The service can report an error without throwing; its text is passed on together
            // with whatever project came with it.
            out.error = opened->error;
          }
        } catch (...) {
          out.error = failureText(std::current_exception());
        }
        return out;
      },
      std::move(done));
}

void ServiceStorage::openProjectEntry(const std::string& key, Done<OpenOutcome> done) {
  run<OpenOutcome>(
      [this, key] {
        OpenOutcome out;
        try {
          OpenedProject opened = service_.open_project_entry(key);
          out.project = std::move(opened.project);
          out.error = opened.error;
        } catch (...) {
          out.error = failureText(std::current_exception());
        }
        return out;
      },
      std::move(done));
}

// Runs on the caller's thread and answers at once, unlike the queued project operations.
std::optional<std::string> StorePreferences::get(const std::string& key) const {
  try {
    return store_.get(key);
  } catch (...) {
    return std::nullopt;  // an unreadable preference counts as unset
  }
}

void StorePreferences::set(const std::string& key, const std::string& value) {
  try {
    store_.set(key, value);
  } catch (...) {
    // A preference that cannot be kept only lasts for this run.
  }
}

}  // namespace tw::editor
