/*
 * Wraps an asynchronous model request in a function that blocks until the piece is there. It
 * fetches the settings, starts the request, runs a local event loop on the calling thread until
 * the callback stores a result, and copies that result into the writer's format.
 */
#include "editor/assistant/model_music_writer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <optional>

#include "core/assistant/model_music.h"
#include "editor/assistant/ai_services.h"
#include "platform/qt_http_client.h"

namespace tw::editor {
namespace {
AiSettings settings_now() {
  AiSettings s;
  QCoreApplication* app = QCoreApplication::instance();
  // A blocking queued call to one's own thread would deadlock, so the interface thread loads
  // directly. Other threads wait, which keeps the captured reference to s valid.
  if (!app || QThread::currentThread() == app->thread())
    s = aiServices().load();
  else
    QMetaObject::invokeMethod(
        app, [&s] { s = aiServices().load(); }, Qt::BlockingQueuedConnection);
  return s;
}
}  // namespace

MusicWriter model_music_writer() {
  return [](const std::string& description, const std::string& kind, const std::atomic<bool>& cancel) {
    const AiSettings settings = settings_now();
    platform::QtHttpClient http;  // lives on this thread
    std::optional<MusicResult> result;
    auto call = write_music(http, settings, description, kind, [&](const MusicResult& m) { result = m; });
    QEventLoop loop;
    QTimer poll;
    bool cancelled = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (cancel.load() && !cancelled && call) {
        cancelled = true;
        call->cancel();
      }
    });
    // The timer also wakes the waiting loop, so a cancel flag set by another thread is noticed
    // within about 50 ms even when the network is silent.
    poll.start(50);
    while (!result) loop.processEvents(QEventLoop::WaitForMoreEvents);
    WrittenMusic out;
    out.music.name = result->name;
    out.music.bpm = result->bpm;
    out.music.tracks = result->tracks;
    out.music.seed = generator_seed(description, kind);
    out.source = result->source == "ai" ? "model" : "local";
    return out;
  };
}
}  // namespace tw::editor
