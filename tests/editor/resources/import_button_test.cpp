// Importing picture files through the panes' import buttons, with real files.
#include "editor/resources/import_button.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "core/model/builders.h"
#include "core/model/queries.h"
#include "editor/resources/animations_pane.h"
#include "editor/resources/images_pane.h"
#include "editor/resources/sprites_pane.h"
#include "editor/support/fake_context.h"

using tw::editor::ImportButton;

// Each test opens one pane on a fresh project and passes its import button a fixed list of paths
// through runImport, which returns once the conversion has been reported. The test then reads the
// document, the pane's selection and the last toast or status note from the shared FakeContext.
// Toasts, notes and names are compared with exact texts, so a change of wording or of a fixture's
// file name shows up here.
class ImportButtonTest : public QObject {
  Q_OBJECT

  static QString fixture(const char* name) {
    // The path is not checked for existence, which lets the tests ask for not_there.png.
    return QString(TW_TEST_DATA) + "/core/model/fixtures/import/" + name;
  }

  // The chooser returns the given files without a dialog. click() has to return while the
  // conversion is still running, because the busy label is checked straight after it; the wait
  // then runs the event loop until the result arrives.
  static void runImport(ImportButton* button, const QStringList& files) {
    // The spy is connected before the click, so the signal cannot be missed.
    QSignalSpy done(button, &ImportButton::converted);
    button->setChooser([files] { return files; });
    button->click();
    QCOMPARE(button->text(), QStringLiteral("转换中…"));
    QVERIFY(!button->isEnabled());
    QVERIFY(done.wait(60000));  // a minute: the machine may be busy
    QVERIFY(button->isEnabled());
    // Only the start of the label is compared, so the same helper serves all three panes.
    QVERIFY(button->text().startsWith(QStringLiteral("⇩ ")));
  }

 private slots:
  void imagesArriveInChosenOrderWithOneUndoStep() {
    tw::test::FakeContext ctx(tw::create_project({}));
    tw::editor::ImagesPane pane(ctx);
    pane.show();
    // A new project may already hold images, so the imported ones are looked up from this index
    // on.
    std::size_t before = ctx.document().assets.images.size();
    // Four paths give three images: the missing file is skipped without stopping the batch, and
    // the repeated one is imported twice.
    runImport(pane.importButton(), {fixture("white_drawing.png"), fixture("not_there.png"),
                                    fixture("white_drawing.png"), fixture("strip_1x200.png")});
    const auto& images = ctx.document().assets.images;
    QCOMPARE(images.size(), before + 3);
    // Names are cut to 12 characters: "white_drawing" has 13 and loses its "g", while
    // "strip_1x200" has 11 and stays whole. The " 2" that keeps a repeated name unique is added
    // after the cut.
    QCOMPARE(QString::fromStdString(images[before]->name), QStringLiteral("white_drawin"));
    QCOMPARE(QString::fromStdString(images[before + 1]->name), QStringLiteral("white_drawin 2"));
    QCOMPARE(QString::fromStdString(images[before + 2]->name), QStringLiteral("strip_1x200"));
    // The selection goes to the first image of the batch, not the last.
    QCOMPARE(pane.selectedId(), images[before]->id);
    QCOMPARE(ctx.toasts.last(), QStringLiteral("已导入 3 枚图块（1 张失败：not_there.png：找不到这个文件）"));
    QCOMPARE(ctx.notes.last(), QStringLiteral("没导入的 1 个文件：not_there.png：找不到这个文件"));
    QCOMPARE(int(ctx.history().steps().undo_size()), 1);
  }

  void aBatchWithoutPicturesChangesNothing() {
    tw::test::FakeContext ctx(tw::create_project({}));
    tw::editor::ImagesPane pane(ctx);
    pane.show();
    // Taken after the pane is shown, so only replacements made by the import count.
    int replaced = ctx.replaced;
    runImport(pane.importButton(), {fixture("not_there.png")});
    QCOMPARE(ctx.toasts.last(), QStringLiteral("导入失败：not_there.png：找不到这个文件"));
    QCOMPARE(ctx.replaced, replaced);
    QCOMPARE(int(ctx.history().steps().undo_size()), 0);
  }

  // Each failed file is named with its reason: missing, empty, not a picture; a long list names
  // three in the toast and all of them in the status bar.
  void everyFailedFileIsNamedWithItsReason() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The file object closes when the lambda returns, so the bytes are on disk before the import
    // reads them.
    auto write = [&dir](const char* name, const QByteArray& bytes) {
      QFile f(dir.filePath(QString::fromLatin1(name)));
      f.open(QIODevice::WriteOnly);
      f.write(bytes);
      return f.fileName();
    };
    const QString empty = write("empty.png", {});
    const QString text = write("notes.png", "this is not a picture");
    tw::test::FakeContext ctx(tw::create_project({}));
    tw::editor::SpritesPane pane(ctx);
    pane.show();
    runImport(pane.importButton(), {fixture("white_drawing.png"), text, empty, dir.filePath("gone.png")});
    QCOMPARE(
        ctx.toasts.last(),
        QStringLiteral("已导入 1 只精灵（3 张失败：notes.png：读不出来（不是 PNG / JPEG / WebP / GIF / BMP "
                       "图片，或文件已损坏）；empty.png：文件是空的；gone.png：找不到这个文件）"));
    // With no usable picture the toast changes to its failure form. It names the first three files
    // and ends in "等"; the folder, fourth in the list, is looked for in the status note.
    runImport(pane.importButton(), {text, empty, dir.filePath("gone.png"), dir.path()});
    QVERIFY(ctx.toasts.last().startsWith(QStringLiteral("导入失败：notes.png：")));
    QVERIFY(ctx.toasts.last().endsWith(QStringLiteral("；gone.png：找不到这个文件；等")));
    QVERIFY(ctx.notes.last().startsWith(QStringLiteral("没导入的 4 个文件：")));
    QVERIFY(ctx.notes.last().contains(QStringLiteral("这是一个文件夹，不是图片")));
  }

  void framesBecomeOneAnimationInFileOrder() {
    tw::test::FakeContext ctx(tw::create_project({}));
    tw::editor::AnimationsPane pane(ctx);
    pane.show();
    runImport(pane.importButton(), {fixture("transparent_border.png"), fixture("white_drawing.png")});
    const tw::AnimationRecord* a = tw::find_animation(ctx.document(), pane.selectedId());
    QVERIFY(a);
    QCOMPARE(QString::fromStdString(a->name), QStringLiteral("transparent_"));
    QCOMPARE(int(a->frames.size()), 2);
    // Frames hold image ids, so the second one is looked up to prove that the order of the files
    // was kept.
    QCOMPARE(QString::fromStdString(tw::find_image(ctx.document(), a->frames[1])->name),
             QStringLiteral("white_drawin"));
    QCOMPARE(ctx.toasts.last(), QStringLiteral("已导入 2 帧动画"));
  }

  void spritesKeepTheirPictureAsFirstFrame() {
    tw::test::FakeContext ctx(tw::create_project({}));
    tw::editor::SpritesPane pane(ctx);
    pane.show();
    runImport(pane.importButton(), {fixture("white_drawing.png")});
    const tw::SpriteRecord* s = tw::find_sprite(ctx.document(), pane.selectedId());
    QVERIFY(s);
    QCOMPARE(QString::fromStdString(s->name), QStringLiteral("white_drawin"));
    QCOMPARE(s->pixels[0][0], '.');  // the white corners are transparent
    QCOMPARE(s->pixels[7][7], '.');
    // Without this check a picture imported as fully transparent would pass the two corner checks
    // above.
    QVERIFY(s->pixels[3] != std::string(8, '.'));
    QCOMPARE(s->actions.size(), std::size_t(1));
    QCOMPARE(s->actions[0].frames[0], s->pixels);
    QCOMPARE(ctx.toasts.last(), QStringLiteral("已导入 1 只精灵"));
  }
};

QTEST_MAIN(ImportButtonTest)
#include "import_button_test.moc"
