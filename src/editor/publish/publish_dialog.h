#pragma once
// The publish dialog: builds the ROM of the scene to publish, shows the build log, and exports
// the .nes file and the cartridge picture (drawn on a worker) through the project storage.
#include <QDialog>
#include <QFutureWatcher>
#include <optional>
#include <string>
#include <vector>

#include "core/model/document.h"
#include "core/publish/build_rom.h"

class QLabel;
class QTextEdit;
class QPushButton;
class QToolButton;
class QPlainTextEdit;

namespace tw::editor {
class EditorSession;
class CartStyleCards;

// What the cartridge worker hands back: PNG bytes or the failure's message.
struct CartOutcome {
  std::string png, error;
};

class PublishDialog final : public QDialog {
  Q_OBJECT
 public:
  // Builds at once: the players' start scene, else the scene open in the editor.
  PublishDialog(EditorSession& session, QWidget* parent = nullptr);
  ~PublishDialog() override;

  bool succeeded() const { return result_.has_value(); }
  const BuildResult* result() const { return result_ ? &*result_ : nullptr; }
  const std::string& romFileName() const { return romName_; }
  QStringList logLines() const;
  QString footerText() const;
  std::string chosenStyle() const;
  bool cartWorking() const { return cartBusy_; }
  // The last exported file: its path (empty without the host) and shown name.
  const std::string& exportedPath() const { return exportedPath_; }
  QString exportedName() const;

  void exportNes();
  void exportCartridge();
  void openExportedFile();
  void generateCover();
  void dropCover();
  bool hasCover() const { return !cover_.empty(); }
  // Installs cover picture bytes as if the generator had made them (tests).
  void setCoverBytes(std::string bytes);

 signals:
  void cartFinished();  // after the cartridge export ended (saved, cancelled or failed)

 private:
  void buildSections(QWidget* body);
  QWidget* coverSection(QWidget* parent);
  QWidget* summarySection(QWidget* parent);
  void showExported(const std::string& path, const std::string& name);
  void refreshCover();
  void refreshButtons();
  void finishCart(const CartOutcome& outcome);

  EditorSession& session_;
  ProjectDocument project_;
  std::string sceneId_, romName_;
  std::optional<BuildResult> result_;
  std::string error_;

  QTextEdit* log_ = nullptr;
  QLabel* footer_ = nullptr;
  QPushButton* close_ = nullptr;
  QPushButton* cartButton_ = nullptr;
  QPushButton* nesButton_ = nullptr;
  QWidget* exportRow_ = nullptr;
  QLabel* exportLink_ = nullptr;
  QPushButton* coverButton_ = nullptr;
  QPushButton* restoreButton_ = nullptr;
  QLabel* coverPreview_ = nullptr;
  QLabel* coverHint_ = nullptr;
  CartStyleCards* styles_ = nullptr;

  std::string exportedPath_, exportedName_;
  std::string cover_;  // the AI cover's picture bytes
  bool coverWorking_ = false;
  // The last cover failure, shown in the cover section too: a toast sits under this dialog.
  QString coverError_;
  bool cartBusy_ = false;  // drawing the picture or waiting for its save dialog
  QFutureWatcher<CartOutcome> cartWatcher_;
};

// Fills the editor view's publish slot (the program's start-up calls it).
void installPublishDialog();

}  // namespace tw::editor
