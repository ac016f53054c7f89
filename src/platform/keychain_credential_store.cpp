#include "platform/keychain_credential_store.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

namespace tw::platform {
namespace {
// Runs a job to its end on a local event loop; returns its error.
QKeychain::Error run(QKeychain::Job& job) {
  job.setAutoDelete(false);
  job.setInsecureFallback(false);
  QEventLoop loop;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
  job.start();
  loop.exec();
  return job.error();
}

bool backend_missing(QKeychain::Error e) {
  return e == QKeychain::NoBackendAvailable || e == QKeychain::NotImplemented || e == QKeychain::OtherError;
}
}  // namespace

KeychainCredentialStore::KeychainCredentialStore(std::string service) : service_(std::move(service)) {}

std::optional<std::string> KeychainCredentialStore::read(const std::string& provider) {
  if (auto it = cache_.find(provider); it != cache_.end()) return it->second;
  std::optional<std::string> key;
  if (available_) {
    QKeychain::ReadPasswordJob job(QString::fromStdString(service_));
    job.setKey(QString::fromStdString(provider));
    const QKeychain::Error e = run(job);
    if (e == QKeychain::NoError && !job.textData().isEmpty())
      key = job.textData().toStdString();
    else if (backend_missing(e))
      available_ = false;
  }
  cache_[provider] = key;
  return key;
}

void KeychainCredentialStore::write(const std::string& provider, const std::string& key) {
  cache_[provider] = key.empty() ? std::nullopt : std::optional<std::string>(key);
  if (!available_) return;
  QKeychain::Error e;
  if (key.empty()) {
    QKeychain::DeletePasswordJob job(QString::fromStdString(service_));
    job.setKey(QString::fromStdString(provider));
    e = run(job);
    if (e == QKeychain::EntryNotFound) e = QKeychain::NoError;
  } else {
    QKeychain::WritePasswordJob job(QString::fromStdString(service_));
    job.setKey(QString::fromStdString(provider));
    job.setTextData(QString::fromStdString(key));
    e = run(job);
  }
  if (e != QKeychain::NoError) available_ = false;  // the key stays in memory for this run
}

CredentialPlace KeychainCredentialStore::place() const {
  return available_ ? CredentialPlace::SystemKeyring : CredentialPlace::SessionOnly;
}
}  // namespace tw::platform
