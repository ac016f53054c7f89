/*
 * Checks how picture files become 8 by 8 tiles of palette colours, and how the decoder below that
 * step turns files or bytes into RGBA pixels. The import tests share one fixed palette set, so the
 * chosen palette and the tile characters '.', '1', '2' and '3' can be compared exactly. A refusal
 * is recognised by the text of the UserError it throws. Besides stored pictures, the decoder tests
 * encode images in memory and put special files in a temporary directory.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>

#include "core/util/user_error.h"
#include "platform/picture_decoder.h"

namespace {
using tw::ImportedPicture;

// The four palettes share their first and last entries and differ in the two between, so the index
// in out.pal tells which hue was matched. Sprites get the same set as backgrounds, so the kind
// alone never changes the colours on offer.
tw::Palettes test_palettes() {
  tw::Palettes p;
  p.bg = {
      {0x0F, 0x00, 0x10, 0x30}, {0x0F, 0x16, 0x27, 0x30}, {0x0F, 0x1A, 0x2A, 0x30}, {0x0F, 0x12, 0x22, 0x30}};
  p.spr = p.bg;
  return p;
}

std::string fixture(const char* name) {
  return std::string(TW_TEST_DATA) + "/core/model/fixtures/import/" + name;
}

ImportedPicture import(const char* name, const char* kind = "spr") {
  return tw::platform::import_picture_file(fixture(name), test_palettes(), kind);
}

// Returns an empty string when nothing is thrown, so comparing with a real message also fails on a
// missing refusal. Exceptions of other types pass through and fail the test.
std::string message_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const tw::UserError& e) {
    return e.what();
  }
  return "";
}

TEST(ImportPictureFile, WhiteBackgroundDrawingKeepsOnlyTheSubject) {
  ImportedPicture out = import("white_drawing.png");
  EXPECT_EQ(out.name, "white_drawin");  // twelve characters
  // Fatal on purpose: the checks below index rows 0 to 7.
  ASSERT_EQ(out.pixels.size(), 8u);
  EXPECT_EQ(out.pixels[0][0], '.');
  EXPECT_EQ(out.pixels[0][7], '.');
  EXPECT_EQ(out.pixels[7][0], '.');
  EXPECT_EQ(out.pixels[7][7], '.');
  EXPECT_NE(out.pixels[3][3], '.');
  EXPECT_NE(out.pixels[4][4], '.');
  EXPECT_EQ(out.pal, 1);  // the red palette
}

TEST(ImportPictureFile, TransparentBorderUsesTransparencyAsBackground) {
  ImportedPicture out = import("transparent_border.png");
  // The box is exactly the blue rectangle, so every cell is blue.
  for (const std::string& row : out.pixels) EXPECT_EQ(row, "11111111");
  EXPECT_EQ(out.pal, 3);
}

TEST(ImportPictureFile, FullyTransparentPictureStillGetsColour) {
  for (const char* kind : {"bg", "spr"}) {
    ImportedPicture out = import("fully_transparent.png", kind);
    for (const std::string& row : out.pixels) EXPECT_EQ(row, "11111111") << kind;
  }
}

TEST(ImportPictureFile, GradientPhotoUsesSeveralColours) {
  ImportedPicture out = import("gradient_photo.png", "bg");
  ASSERT_EQ(out.pixels.size(), 8u);
  std::string all;
  for (const std::string& row : out.pixels) {
    EXPECT_EQ(row.size(), 8u);
    all += row;
  }
  // Counts how many of the four tile characters occur at all, not how often; a flat tile would
  // give 1.
  int kinds = 0;
  for (char c : std::string(".123"))
    if (all.find(c) != std::string::npos) ++kinds;
  EXPECT_GE(kinds, 2) << all;
  EXPECT_NE(out.pixels.front(), out.pixels.back());
}

TEST(ImportPictureFile, OnePixelWideStripFillsOnlyTheFirstColumn) {
  ImportedPicture out = import("strip_1x200.png", "bg");
  for (const std::string& row : out.pixels) {
    EXPECT_NE(row[0], '.');
    EXPECT_EQ(row.substr(1), ".......");
  }
  // Eleven characters, so this name stays whole, unlike the thirteen of white_drawing above.
  EXPECT_EQ(out.name, "strip_1x200");
}

TEST(PictureDecoder, ReadsEveryOfferedFormatAndScalesTheLongerSideTo256) {
  QImage source(600, 30, QImage::Format_RGB32);
  source.fill(QColor(200, 30, 40));
  for (const char* format : {"PNG", "JPEG", "WEBP", "GIF", "BMP"}) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!source.save(&buffer, format)) {
      if (QByteArray(format) == "GIF") continue;  // Qt reads GIF but cannot write it
      ADD_FAILURE() << "cannot write " << format;
      continue;
    }
    tw::RgbaPicture pic = tw::platform::decode_picture_bytes(bytes.toStdString());
    EXPECT_EQ(pic.width, 256) << format;
    // 600 becomes 256, so 30 becomes 30 * 256 / 600 = 12.8, rounded to 13.
    EXPECT_EQ(pic.height, 13) << format;
    ASSERT_EQ(pic.rgba.size(), std::size_t(256 * 13 * 4));
    // Row 6, column 128 is near the middle, at byte (6 * 256 + 128) * 4 = 6656. The tolerance of
    // 12 allows for lossy formats such as JPEG; alpha must still be exact.
    EXPECT_NEAR(pic.rgba[(6 * 256 + 128) * 4 + 0], 200, 12) << format;
    EXPECT_EQ(pic.rgba[(6 * 256 + 128) * 4 + 3], 255) << format;
  }
}

TEST(PictureDecoder, SmallPicturesAreNotEnlargedAndGarbageIsRefused) {
  tw::RgbaPicture pic = tw::platform::decode_picture_file(fixture("strip_1x200.png"));
  EXPECT_EQ(pic.width, 1);
  EXPECT_EQ(pic.height, 200);
  EXPECT_EQ(message_of([] { tw::platform::decode_picture_bytes("not a picture at all"); }), "读不出来");
  EXPECT_EQ(message_of([] { tw::platform::decode_picture_file(fixture("missing.png")); }), "读不出来");
}

// A FIFO or a device under a picture's name is refused without being read.
TEST(PictureDecoder, SpecialFilesAreRefusedWithoutHanging) {
  // A writable array, because mkdtemp replaces the X characters in place.
  char pattern[] = "/tmp/tilwick-pictures-XXXXXX";
  const std::string dir = ::mkdtemp(pattern);
  const std::string pipe = dir + "/pipe.png", zero = dir + "/zero.png";
  // Nobody opens the pipe for writing, so an ordinary blocking open for reading would wait
  // forever, while /dev/zero never reaches an end of file.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  ASSERT_EQ(::symlink("/dev/zero", zero.c_str()), 0);  // only ever read
  for (const std::string& path : {pipe, zero})
    EXPECT_EQ(message_of([&] { tw::platform::decode_picture_file(path); }), "读不出来");
  ::unlink(pipe.c_str());
  ::unlink(zero.c_str());
  ::rmdir(dir.c_str());
}

TEST(PictureDecoder, GifFixtureDecodes) {
  // A GIF made by ImageMagick: the first frame is read.
  tw::RgbaPicture pic = tw::platform::decode_picture_file(fixture("two_frames.gif"));
  EXPECT_EQ(pic.width, 16);
  EXPECT_EQ(pic.height, 16);
}
}  // namespace
