/*
 * Keeps provider keys in an in-memory cache backed by QtKeychain jobs. A blocking read fills a
 * cache miss by running a job to its end; an asynchronous read relies on preload() having filled
 * the cache. Writes change the cache first, then start a job. Asynchronous jobs capture the shared
 * State rather than the store, so they can finish after the store is gone. Once a failure clears
 * available, no further jobs start and the cache alone serves the run.
 */
#include "platform/keychain_credential_store.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

namespace tw::platform {
namespace {
void prepare(QKeychain::Job& job, const std::string& provider) {
  job.setInsecureFallback(false);
  job.setKey(QString::fromStdString(provider));
}

// Runs a job to its end on a local event loop; returns its error.
QKeychain::Error run(QKeychain::Job& job) {
  // The caller owns the job and reads its result after the loop ends, so it must not delete itself
  // on finishing.
  job.setAutoDelete(false);
  QEventLoop loop;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
  job.start();
  loop.exec();
  return job.error();
}

// A missing entry or refused access is not counted here: that key reads as absent and other
// providers are still tried.
bool backend_missing(QKeychain::Error e) {
  return e == QKeychain::NoBackendAvailable || e == QKeychain::NotImplemented || e == QKeychain::OtherError;
}
}  // namespace

KeychainCredentialStore::KeychainCredentialStore(std::string service, Mode mode)
    : service_(std::move(service)), mode_(mode) {}

std::optional<std::string> KeychainCredentialStore::read(const std::string& provider) {
  State& st = *state_;
  if (auto it = st.cache.find(provider); it != st.cache.end()) return it->second;
  if (mode_ == Mode::Asynchronous) return std::nullopt;  // not loaded (yet): never wait
  std::optional<std::string> key;
  if (st.available) {
    QKeychain::ReadPasswordJob job(QString::fromStdString(service_));
    prepare(job, provider);
    const QKeychain::Error e = run(job);
    if (e == QKeychain::NoError && !job.textData().isEmpty())
      key = job.textData().toStdString();
    else if (backend_missing(e))
      st.available = false;
  }
  // An absent key is cached too, so the next read does not ask the keychain again.
  st.cache[provider] = key;
  return key;
}

void KeychainCredentialStore::preload(const std::vector<std::string>& providers, std::function<void()> done) {
  std::shared_ptr<State> st = state_;
  if (done) st->waiting.push_back(std::move(done));
  auto settle = [st] {
    if (st->pending != 0) return;
    // The list is moved out before the calls, so a callback may call preload() again without
    // changing the list being walked. Since pending is shared, overlapping preloads are all
    // released together when it reaches zero.
    auto waiting = std::move(st->waiting);
    st->waiting.clear();
    for (auto& w : waiting) w();
  };
  for (const std::string& provider : providers) {
    if (st->cache.count(provider) || !st->available) continue;
    st->cache[provider] = std::nullopt;  // asked once; a write meanwhile wins
    ++st->pending;
    auto* job = new QKeychain::ReadPasswordJob(QString::fromStdString(service_));
    prepare(*job, provider);
    job->setAutoDelete(true);
    QObject::connect(job, &QKeychain::Job::finished, [st, job, provider, settle] {
      const QKeychain::Error e = job->error();
      auto& slot = st->cache[provider];
      if (e == QKeychain::NoError && !job->textData().isEmpty() && !slot)
        slot = job->textData().toStdString();
      else if (backend_missing(e))
        st->available = false;
      --st->pending;
      settle();
    });
    job->start();
  }
  settle();
}

void KeychainCredentialStore::write(const std::string& provider, const std::string& key) {
  State& st = *state_;
  st.cache[provider] = key.empty() ? std::nullopt : std::optional<std::string>(key);
  if (!st.available) return;
  QKeychain::Job* job = nullptr;
  if (key.empty()) {
    job = new QKeychain::DeletePasswordJob(QString::fromStdString(service_));
  } else {
    auto* w = new QKeychain::WritePasswordJob(QString::fromStdString(service_));
    w->setTextData(QString::fromStdString(key));
    job = w;
  }
  prepare(*job, provider);
  if (mode_ == Mode::Blocking) {
    std::unique_ptr<QKeychain::Job> owned(job);
    QKeychain::Error e = run(*job);
    // Removing an entry that was never stored already gives the wanted result, so it must not
    // switch the keychain off.
    if (key.empty() && e == QKeychain::EntryNotFound) e = QKeychain::NoError;
    if (e != QKeychain::NoError) st.available = false;  // the key stays in memory for this run
    return;
  }
  // Nobody waits for this job, so it deletes itself.
  job->setAutoDelete(true);
  std::shared_ptr<State> shared = state_;
  const bool removing = key.empty();
  QObject::connect(job, &QKeychain::Job::finished, [shared, job, removing] {
    QKeychain::Error e = job->error();
    if (removing && e == QKeychain::EntryNotFound) e = QKeychain::NoError;
    if (e != QKeychain::NoError) shared->available = false;
  });
  job->start();
}

CredentialPlace KeychainCredentialStore::place() const {
  return state_->available ? CredentialPlace::SystemKeyring : CredentialPlace::SessionOnly;
}
}  // namespace tw::platform
