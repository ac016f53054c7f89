#pragma once
// Takes the next key press of the whole application before any other handler (Tab, Alt and
// shortcuts included): Escape cancels; any other key is reported as its physical key code, or,
// when the key has none we know, the key-name rule applied to its text.
#include <QObject>
#include <functional>
#include <string>

namespace tw::editor {
class KeyCapture : public QObject {
  Q_OBJECT
 public:
  // done(code) with the code, or with empty for Escape / cancel(). Installs itself at once.
  explicit KeyCapture(std::function<void(const std::string&)> done, QObject* parent = nullptr);
  ~KeyCapture() override;
  void cancel();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void finish(const std::string& code);
  std::function<void(const std::string&)> done_;
  bool active_ = true;
};
}  // namespace tw::editor
