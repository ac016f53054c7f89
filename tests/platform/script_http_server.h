#pragma once
// A real HTTP server on 127.0.0.1 (port 0) for client tests: each connection plays the next
// script (the last one repeats) and every request is recorded as received.
#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>
#include <vector>

namespace tw::test {
struct Script {
  std::vector<QByteArray> pieces;  // written one per event-loop turn, each flushed
  bool stall = false;              // after the pieces: keep the connection open, silent
};

// "HTTP/1.1 {status}" with a content type; length given unless chunked is false.
inline QByteArray http_head(int status, const QByteArray& type, qint64 length = -1) {
  QByteArray h = "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: " + type + "\r\n";
  if (length >= 0) h += "Content-Length: " + QByteArray::number(length) + "\r\n";
  h += "Connection: close\r\n\r\n";
  return h;
}

inline Script answer(int status, const QByteArray& type, const QByteArray& body) {
  return Script{{http_head(status, type, body.size()) + body}, false};
}

class ScriptServer {
 public:
  explicit ScriptServer(std::vector<Script> scripts) : scripts_(std::move(scripts)) {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) accept(s);
    });
  }
  // Replaces the scripts (for answers that name the server's own address).
  void set_scripts(std::vector<Script> scripts) { scripts_ = std::move(scripts); }
  QByteArray base() const { return "http://127.0.0.1:" + QByteArray::number(server_.serverPort()); }
  int connections() const { return connections_; }
  // Each request: head and body as received.
  const std::vector<QByteArray>& requests() const { return requests_; }

 private:
  void accept(QTcpSocket* socket) {
    const Script script =
        scripts_.empty() ? Script{} : scripts_[std::min<std::size_t>(connections_, scripts_.size() - 1)];
    ++connections_;
    auto buffer = std::make_shared<QByteArray>();
    auto started = std::make_shared<bool>(false);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer, started, script] {
      *buffer += socket->readAll();
      const qsizetype end = buffer->indexOf("\r\n\r\n");
      if (*started || end < 0) return;
      qint64 length = 0;
      for (const QByteArray& line : buffer->left(end).split('\n'))
        if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
      if (buffer->size() < end + 4 + length) return;
      *started = true;
      requests_.push_back(*buffer);
      play(socket, script, 0);
    });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  }

  void play(QTcpSocket* socket, const Script& script, std::size_t at) {
    if (at < script.pieces.size()) {
      socket->write(script.pieces[at]);
      socket->flush();
      QTimer::singleShot(5, socket, [this, socket, script, at] { play(socket, script, at + 1); });
      return;
    }
    if (!script.stall) socket->disconnectFromHost();
  }

  QTcpServer server_;
  std::vector<Script> scripts_;
  int connections_ = 0;
  std::vector<QByteArray> requests_;
};
}  // namespace tw::test
