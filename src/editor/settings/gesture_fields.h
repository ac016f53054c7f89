#pragma once
// Input fields whose typing is one edit: the field opens a gesture on the editor context when it
// takes the focus and closes it when it loses it, so every apply in between (one per keystroke)
// lands in a single undo step, or none when nothing changed.
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>

namespace tw::editor {
class EditorContext;

// The gesture a field holds while focused; safe when the context goes first.
class FieldGesture {
 public:
  FieldGesture(EditorContext& context, QString label);
  ~FieldGesture();
  void open();
  void close();
  EditorContext* context() const { return context_; }

 private:
  QPointer<EditorContext> context_;
  QString label_;
  bool open_ = false;
};

class GestureLineEdit : public QLineEdit {
  Q_OBJECT
 public:
  GestureLineEdit(EditorContext& context, const QString& label, QWidget* parent = nullptr);
  // Shows the text unless the user is typing in the field.
  void showText(const QString& text);

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  FieldGesture gesture_;
};

class GestureSpinBox : public QSpinBox {
  Q_OBJECT
 public:
  GestureSpinBox(EditorContext& context, const QString& label, QWidget* parent = nullptr);
  void showValue(int value);  // without reporting valueChanged

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  FieldGesture gesture_;
};

class GestureDoubleSpinBox : public QDoubleSpinBox {
  Q_OBJECT
 public:
  GestureDoubleSpinBox(EditorContext& context, const QString& label, QWidget* parent = nullptr);
  void showValue(double value);

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  FieldGesture gesture_;
};
}  // namespace tw::editor
