#pragma once
// The row of cartridge style cards in the publish dialog: a small picture of each style's shell
// and label colours with its name; one is chosen at a time.
#include <QWidget>
#include <string>

class QButtonGroup;

namespace tw::editor {

class CartStyleCards final : public QWidget {
  Q_OBJECT
 public:
  explicit CartStyleCards(const std::string& chosen, QWidget* parent = nullptr);
  std::string chosen() const;
  void choose(const std::string& id);

 signals:
  void chosenChanged(QString id);

 private:
  QButtonGroup* group_;
};

}  // namespace tw::editor
