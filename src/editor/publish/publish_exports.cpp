// The publish dialog's exports (the .nes file, the cartridge picture drawn on a worker), the
// link to the exported file and the AI cover.
#include <QLabel>
#include <QPointer>
#include <QtConcurrent/QtConcurrent>
#include <filesystem>

#include "core/publish/cartridge_label.h"
#include "core/util/user_error.h"
#include "editor/publish/cart_style_cards.h"
#include "editor/publish/cover_generator.h"
#include "editor/publish/publish_dialog.h"
#include "editor/shell/editor_session.h"
#include "editor/shell/project_storage.h"
#include "platform/cartridge_image.h"
#include "platform/rgba_png.h"

namespace tw::editor {
namespace {

// Converts the UTF-8 std::string values used by the core code to QString for widgets and toasts.
QString q(const std::string& s) {
  return QString::fromStdString(s);
}

// Picks the name to show for an exported file: the last part of the path, so "/tmp/out/game.nes"
// gives "game.nes". The fallback is used when there is no path, and also when the path ends in a
// separator and so has no file name part.
std::string shownName(const std::string& path, const std::string& fallback) {
  if (path.empty()) return fallback;
  const std::string name = std::filesystem::path(path).filename().string();
  return name.empty() ? fallback : name;
}

}  // namespace

void PublishDialog::showExported(const std::string& path, const std::string& name) {
  exportedPath_ = path;
  exportedName_ = name;
  // The label text is markup, so the name is escaped; a name such as "a<b.nes" would otherwise be
  // parsed as a tag.
  exportLink_->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(q(name).toHtmlEscaped()));
  exportLink_->setToolTip(path.empty() ? QStringLiteral("浏览器预览无法打开文件夹") : q(path));
  exportRow_->show();
}

void PublishDialog::exportNes() {
  if (!succeeded()) return;
  // The save may end after the dialog has closed. The callback therefore checks self before
  // touching the dialog, but reports through the session pointer either way, so the session has to
  // outlive the save.
  QPointer<PublishDialog> self(this);
  EditorSession* session = &session_;
  const std::string name = romName_;
  session_.storage().exportBytes(name, result_->bytes, "NES ROM", "nes",
                                 [self, session, name](ExportOutcome out) {
                                   if (out.cancelled) return;
                                   if (!out.error.empty()) {
                                     session->toast(q("NES 导出失败：" + out.error), ToastKind::Error);
                                     return;
                                   }
                                   const std::string shown = shownName(out.path, name);
                                   session->note(q("已导出 " + shown));
                                   if (self) self->showExported(out.path, shown);
                                   session->toast(QStringLiteral("NES 已导出"), ToastKind::Ok);
                                 });
}

void PublishDialog::exportCartridge() {
  if (!succeeded() || cartBusy_) return;
  // Stays set through drawing and saving until done() in finishCart() clears it, so a second call
  // in between returns at the guard above.
  cartBusy_ = true;
  refreshButtons();
  platform::CartImageOptions options;
  options.name = romName_;
  options.sceneId = sceneId_;
  options.style = chosenStyle();
  // The worker gets its own copies of the project, ROM, options and cover, so it reads no dialog
  // members while the user carries on editing the cover. The lambda is mutable because it fills in
  // options.cover.
  cartWatcher_.setFuture(
      QtConcurrent::run([project = project_, rom = result_->bytes, options, cover = cover_]() mutable {
        CartOutcome out;
        try {
          RgbaPicture picture;
          if (!cover.empty()) {
            try {
              picture = platform::decode_rgba_exact(cover, "cover");
            } catch (const UserError&) {
              // Replaces the decoder's own message with one that tells the user to generate the
              // cover again.
              throw UserError("AI 封面图解码失败，重新生成一次");
            }
            // Only a pointer is stored, so picture has to stay in scope until
            // make_cartridge_image() returns.
            options.cover = &picture;
          }
          out.png = platform::make_cartridge_image(project, rom, options);
        } catch (const std::exception& e) {
          // An exception with an empty message gets a fallback text, because finishCart() takes an
          // empty error to mean that the picture was drawn.
          out.error = *e.what() ? e.what() : "卡带图导出失败";
        }
        return out;
      }));
}

void PublishDialog::finishCart(const CartOutcome& outcome) {
  // Common ending for each outcome. The busy flag is cleared before the buttons are refreshed, and
  // the signal goes out last, so a listener already finds cartWorking() false and may start
  // another export.
  auto done = [this] {
    cartBusy_ = false;
    refreshButtons();
    emit cartFinished();
  };
  if (!outcome.error.empty()) {
    session_.toast(q("卡带图导出失败：" + outcome.error), ToastKind::Error);
    done();
    return;
  }
  QPointer<PublishDialog> self(this);
  EditorSession* session = &session_;
  const std::string name = cartridge_file_name(romName_);
  session_.storage().exportBytes(name, std::vector<std::uint8_t>(outcome.png.begin(), outcome.png.end()),
                                 "PNG 图片", "png", [self, session, name, done](ExportOutcome out) {
                                   // A cancelled save shows no toast but still reaches done()
                                   // below, otherwise the cartridge export would stay blocked.
                                   if (!out.cancelled && !out.error.empty())
                                     session->toast(q("卡带图导出失败：" + out.error), ToastKind::Error);
                                   if (out.ok()) {
                                     session->note(QStringLiteral("卡带图已导出"));
                                     if (self) self->showExported(out.path, shownName(out.path, name));
                                     session->toast(QStringLiteral("卡带图已导出"), ToastKind::Ok);
                                   }
                                   // done captures this, so it may run only while the dialog still
                                   // exists.
                                   if (self) done();
                                 });
}

void PublishDialog::openExportedFile() {
  // An empty path means that the last export produced no file path to reveal, as in the browser
  // preview; the toast points to the download folder instead.
  if (exportedPath_.empty()) {
    session_.toast(QStringLiteral("浏览器预览无法打开文件夹，文件已下载到浏览器的下载目录"),
                   ToastKind::Error);
    return;
  }
  EditorSession* session = &session_;
  session_.storage().revealFile(exportedPath_, [session](const std::string& error) {
    if (!error.empty()) session->toast(q("打开文件夹失败：" + error), ToastKind::Error);
  });
}

void PublishDialog::generateCover() {
  if (coverWorking_) return;
  auto generator = coverGenerator();
  if (!generator || !generator->ready()) {
    coverError_ = QStringLiteral("先配置 AI 大模型（系统设置 → AI 大模型）");
    session_.toast(coverError_, ToastKind::Error);
    refreshCover();
    return;
  }
  // Set before start(), so the callback's reset comes after it even if the generator answers at
  // once.
  coverWorking_ = true;
  coverError_.clear();
  refreshCover();
  QPointer<PublishDialog> self(this);
  EditorSession* session = &session_;
  generator->start(project_, sceneId_, [self, session](std::string bytes, std::string error) {
    // Unlike the exports, a cover that arrives after the dialog has closed is dropped without a
    // toast.
    if (!self) return;
    self->coverWorking_ = false;
    // On failure cover_ is left alone, so an earlier cover remains in use for the cartridge.
    if (!error.empty()) {
      self->coverError_ = q("封面生成失败：" + error);
      session->toast(self->coverError_, ToastKind::Error);
    } else {
      self->cover_ = std::move(bytes);
      session->toast(QStringLiteral("封面已生成，导出卡带图会使用它"), ToastKind::Ok);
    }
    self->refreshCover();
  });
}

// Clears just the stored picture. A generation still running is not stopped and will set cover_
// when it succeeds, and a cartridge being drawn keeps its own copy.
void PublishDialog::dropCover() {
  cover_.clear();
  refreshCover();
}

void PublishDialog::setCoverBytes(std::string bytes) {
  cover_ = std::move(bytes);
  refreshCover();
}

}  // namespace tw::editor
