#pragma once
// A view that fails while it is built or updated is replaced by a card with the error text and
// a "重试" button that builds it again. The program keeps running.
#include <QWidget>
#include <functional>

class QHBoxLayout;
class QVBoxLayout;

namespace tw::editor {

class FailureCard : public QWidget {
  Q_OBJECT
 public:
  // title: empty gives "界面渲染出错".
  FailureCard(const QString& title, const QString& hint, const QString& details, QWidget* parent = nullptr);
  // A second button beside "重试".
  void addButton(const QString& text, const std::function<void()>& action);
 signals:
  void retry();

 private:
  QHBoxLayout* buttons_;
};

// Holds one child view made by a factory; any exception thrown by the factory (or reported
// through fail()) swaps the view for a FailureCard.
class GuardedView : public QWidget {
  Q_OBJECT
 public:
  using Factory = std::function<QWidget*(QWidget* parent)>;
  GuardedView(Factory factory, QString title = {}, QString hint = {}, QWidget* parent = nullptr);
  // Builds (again). Returns the view, or null when it failed.
  QWidget* rebuild();
  QWidget* view() const { return view_; }
  bool failed() const { return view_ == nullptr; }
  // Replaces the view by the card for a failure noticed later (while updating).
  void fail(const QString& details);

 private:
  void clear();
  Factory factory_;
  QString title_, hint_;
  QVBoxLayout* layout_;
  QWidget* view_ = nullptr;
  QWidget* card_ = nullptr;
};

// Runs fn; an exception becomes a failure card in the nearest GuardedView above `from`.
// Returns false when it failed.
bool guarded(QWidget* from, const std::function<void()>& fn);

}  // namespace tw::editor
