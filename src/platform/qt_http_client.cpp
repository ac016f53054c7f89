/*
 * Runs HTTP requests over Qt's network manager and reports them through the caller's handlers.
 * post() builds a call object, which checks the address, sends the request and connects the
 * reply's signals to its own methods. The head is reported once, then the body in pieces, then one
 * outcome through done(). The signal slots hold weak pointers, so the caller's shared pointer
 * keeps the call alive. Cancelling, timeouts and the size limit share one path: stop() records the
 * reason and aborts, and finished() turns it into the outcome.
 */
#include "platform/qt_http_client.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <algorithm>

namespace tw::platform {
namespace {
class QtCall final : public HttpCall, public std::enable_shared_from_this<QtCall> {
 public:
  explicit QtCall(HttpHandlers handlers) : handlers_(std::move(handlers)) {}
  // Dropping the last reference to an unfinished call aborts the transfer without an onDone.
  ~QtCall() override {
    if (reply_) {
      reply_->disconnect();
      reply_->abort();
      reply_->deleteLater();
    }
  }

  void start(QNetworkAccessManager& manager, const HttpRequest& request) {
    limit_ = request.bodyLimit;
    QUrl url(QString::fromStdString(request.url), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty()) {
      refuse("地址无效：只支持 http:// 或 https://");
      return;
    }
    QNetworkRequest r(url);
    if (request.httpsRedirects) {
      // With this policy Qt holds each redirect until redirectAllowed() is emitted, which the slot
      // below does. In the other branch Qt itself refuses a change of origin.
      r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
      r.setMaximumRedirectsAllowed(5);
    } else {
      r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    }
    // Manual in both directions keeps the manager's cookie jar out of it: no cookie is stored from
    // one call or sent with another.
    r.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    r.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    for (const auto& [name, value] : request.headers)
      r.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    // Any method other than GET goes out as a POST; a GET ignores the body.
    reply_ =
        request.method == "GET" ? manager.get(r) : manager.post(r, QByteArray::fromStdString(request.body));
    if (request.httpsRedirects) {
      std::weak_ptr<QtCall> self = shared_from_this();
      QObject::connect(reply_, &QNetworkReply::redirected, reply_, [self, url](const QUrl& to) {
        auto c = self.lock();
        if (!c || !c->reply_) return;
        // The comparison is with the address first requested, not the previous hop. A plain http
        // target passes only on that same origin; an https target passes on any host if it carries
        // no user info.
        const bool sameOrigin =
            to.scheme() == url.scheme() && to.host() == url.host() && to.port() == url.port();
        const bool https = to.scheme().toLower() == QLatin1String("https") && to.userInfo().isEmpty() &&
                           !to.host().isEmpty();
        if (sameOrigin || https) {
          emit c->reply_->redirectAllowed();
        } else {
          c->redirectRefused_ = true;
          c->reply_->abort();
        }
      });
    }
    if (request.totalMs > 0) {
      // This timer is never restarted, so it bounds the whole call, while timer_ below restarts on
      // progress and bounds only silence. Both are children of the reply and are deleted with it.
      auto* total = new QTimer(reply_);
      total->setSingleShot(true);
      std::weak_ptr<QtCall> self = shared_from_this();
      QObject::connect(total, &QTimer::timeout, reply_, [self] {
        if (auto c = self.lock()) c->stop(HttpFailure::Timeout);
      });
      total->start(request.totalMs);
    }
    timer_ = new QTimer(reply_);
    timer_->setSingleShot(true);
    timer_->setInterval(std::max(1, request.inactivityMs));
    std::weak_ptr<QtCall> weak = shared_from_this();
    auto with = [weak](auto fn) {
      return [weak, fn]() {
        // The locked pointer keeps the call alive while fn runs, even if a handler drops the
        // caller's last reference.
        if (auto self = weak.lock()) fn(*self);
      };
    };
    QObject::connect(timer_, &QTimer::timeout, reply_, with([](QtCall& c) { c.stop(HttpFailure::Timeout); }));
    QObject::connect(reply_, &QNetworkReply::metaDataChanged, reply_, with([](QtCall& c) { c.head(); }));
    QObject::connect(reply_, &QNetworkReply::readyRead, reply_, with([](QtCall& c) { c.read(); }));
    QObject::connect(reply_, &QNetworkReply::uploadProgress, reply_,
                     with([](QtCall& c) { c.timer_->start(); }));
    QObject::connect(reply_, &QNetworkReply::finished, reply_, with([](QtCall& c) { c.finished(); }));
    timer_->start();
  }

  void cancel() override { stop(HttpFailure::Cancelled); }

 private:
  void refuse(const std::string& reason) {
    // Never from inside post(): the caller gets its call object first.
    std::weak_ptr<QtCall> weak = weak_from_this();
    QTimer::singleShot(0, [weak, reason] {
      if (auto self = weak.lock()) self->done({HttpFailure::Refused, reason});
    });
  }

  void stop(HttpFailure why) {
    if (ended_ || !reply_) return;
    // Must be set before abort(), which emits finished() synchronously; finished() reads it to
    // choose the outcome.
    stopped_ = why;
    reply_->abort();  // finished() follows at once
  }

  // Reached from metaDataChanged, read() and finished(), whichever first finds a status; headed_
  // keeps onHead to a single call.
  void head() {
    if (headed_ || !reply_) return;
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) return;
    const int code = status.toInt();
    // A 3xx without a redirect target, such as 304, is passed on as an ordinary answer.
    if (code >= 300 && code < 400 && reply_->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid())
      return;  // followed (same origin) or refused; the final answer comes later
    headed_ = true;
    HttpHead h;
    h.status = code;
    h.contentType = reply_->header(QNetworkRequest::ContentTypeHeader).toString().toStdString();
    if (handlers_.onHead) handlers_.onHead(h);
  }

  void read() {
    if (ended_ || stopped_ != HttpFailure::None) return;
    timer_->start();
    head();
    // Until the head is reported the bytes stay in the reply, so onData cannot come before onHead.
    if (!headed_) return;
    const QByteArray bytes = reply_->readAll();
    received_ += bytes.size();
    // Tested before delivery: with a limit of 1000 and 900 bytes received, a piece of 200 ends the
    // call and none of it reaches onData.
    if (received_ > limit_) {
      stop(HttpFailure::TooLarge);
      return;
    }
    auto keep = shared_from_this();
    if (!bytes.isEmpty() && handlers_.onData)
      handlers_.onData(std::string_view(bytes.constData(), bytes.size()));
  }

  void finished() {
    if (ended_) return;
    timer_->stop();
    if (redirectRefused_) {
      done({HttpFailure::Transport, "重定向到了不允许的地址"});
      return;
    }
    if (stopped_ != HttpFailure::None) {
      done({stopped_, {}});
      return;
    }
    head();
    if (headed_) {
      // Drains what arrived since the last readyRead. If this passes the limit or onData cancels,
      // abort() on a finished reply emits no second finished(), so the outcome is reported right
      // here.
      read();
      if (stopped_ != HttpFailure::None) {
        done({stopped_, {}});
        return;
      }
      const auto err = reply_->error();
      // An HTTP status is an answer; only a broken transfer after it is a transport failure.
      // Content, protocol and server errors only restate the HTTP status (Qt maps 400 to a
      // protocol error); network and proxy errors (below 200) are failures of the transfer.
      const bool status_error = int(err) >= 200;
      // For example, a 404 (Qt error 203) ends as None with the status in the head, while a
      // connection closed midway (error 2) is a Transport failure.
      if (err == QNetworkReply::NoError || status_error) {
        done({HttpFailure::None, {}});
        return;
      }
    }
    done({HttpFailure::Transport, reply_->errorString().toStdString()});
  }

  // The only place that calls onDone. Setting ended_ first turns later calls into no-ops, and
  // emptying handlers_ releases what they capture, which could otherwise hold the call itself in a
  // cycle. The reply is deleted later because this may run inside one of its signals.
  void done(const HttpOutcome& outcome) {
    if (ended_) return;
    ended_ = true;
    auto keep = shared_from_this();
    auto onDone = std::move(handlers_.onDone);
    handlers_ = {};
    if (reply_) {
      reply_->disconnect();
      reply_->deleteLater();
      reply_ = nullptr;
    }
    if (onDone) onDone(outcome);
  }

  HttpHandlers handlers_;
  // The manager owns its replies, so destroying the client first deletes this one; QPointer then
  // reads null and the destructor leaves it alone.
  QPointer<QNetworkReply> reply_;
  QTimer* timer_ = nullptr;
  std::int64_t limit_ = kHttpBodyLimit;
  std::int64_t received_ = 0;
  bool headed_ = false;
  bool ended_ = false;
  bool redirectRefused_ = false;
  HttpFailure stopped_ = HttpFailure::None;
};
}  // namespace

QtHttpClient::QtHttpClient() : manager_(std::make_unique<QNetworkAccessManager>()) {
  manager_->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

QtHttpClient::~QtHttpClient() = default;

std::shared_ptr<HttpCall> QtHttpClient::post(const HttpRequest& request, HttpHandlers handlers) {
  auto call = std::make_shared<QtCall>(std::move(handlers));
  // A separate step from construction, because start() uses shared_from_this(), which needs an
  // existing shared pointer.
  call->start(*manager_, request);
  return call;
}

// Sleeps between events, so done() is tested again only after some event has been handled.
void run_until(const std::function<bool()>& done) {
  QEventLoop loop;
  while (!done()) loop.processEvents(QEventLoop::WaitForMoreEvents);
}
}  // namespace tw::platform
