#pragma once
// One undo step per field session: typing from focus-in to focus-out, or a slider from press to
// release, is one gesture on the session's edit path (no step when nothing changed).
#include <QObject>
#include <QPointer>
#include <QString>

class QAbstractSlider;
class QWidget;

namespace tw::editor {
class EditorContext;

class FieldGesture : public QObject {
  Q_OBJECT
 public:
  // Begins at the widget's focus-in and ends at its focus-out (or when it goes away).
  static FieldGesture* onFocus(QWidget* field, EditorContext& ctx, const QString& label);
  // Begins at the slider's press and ends at its release.
  static FieldGesture* onPress(QAbstractSlider* slider, EditorContext& ctx, const QString& label);
  ~FieldGesture() override;

  bool open() const { return open_; }
  void begin();
  void end();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FieldGesture(QObject* owner, EditorContext& ctx, const QString& label);
  QPointer<EditorContext> ctx_;
  QString label_;
  bool open_ = false;
};
}  // namespace tw::editor
