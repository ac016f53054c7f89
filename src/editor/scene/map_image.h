#pragma once
// The scene's map as an off-screen image of cols*8 x rows*8 pixels. update() redraws only the
// cells whose content changed while the palettes, images and animations are the same records;
// any other change redraws everything.
#include <QImage>
#include <map>
#include <string>
#include <vector>

#include "core/model/document.h"
#include "core/model/raster.h"

namespace tw::editor {

class MapImage {
 public:
  // Returns the number of cells drawn.
  int update(const ProjectDocument& doc, const SceneRecord& scene);
  const QImage& image() const { return image_; }
  // 2 x 2 quads (quad column, quad row) whose cells mix palettes.
  const std::vector<CellPos>& mixedQuads() const;
  // Sprite pictures cached per sprite record.
  const QImage& spriteImage(const ProjectDocument& doc, const SpriteRecord& sprite) const;

 private:
  void drawCell(const ProjectDocument& doc, int c, int r, const std::string& id);
  int paletteOf(const ProjectDocument& doc, const std::string& id);
  void updateQuad(const ProjectDocument& doc, const TileGrid& tiles, int qc, int qr);
  bool sameArt(const ProjectDocument& doc) const;
  void rememberArt(const ProjectDocument& doc);

  QImage image_;
  int cols_ = 0, rows_ = 0;
  TileGrid drawn_;                // what the image shows; shares rows with the scene it came from
  std::vector<char> quadMixed_;   // per 2 x 2 quad
  mutable std::vector<CellPos> mixed_;
  mutable bool mixedStale_ = true;
  std::map<std::string, int> paletteCache_;
  std::vector<CellPos> updateQuadLater_;
  // Identity of the records the image was drawn from.
  // Identity of the records the image was drawn from; the records themselves are held so the
  // addresses cannot be reused while they are remembered.
  std::vector<const void*> art_;
  Cow<Palettes> palettes_;
  std::vector<Cow<ImageRecord>> images_;
  std::vector<Cow<AnimationRecord>> animations_;
  Argb backdrop_ = 0xFF000000u;
  struct SpriteEntry {
    Cow<SpriteRecord> sprite;
    Cow<Palettes> palettes;
    QImage image;
  };
  mutable std::map<const void*, SpriteEntry> sprites_;
  std::map<std::string, QImage> cellCache_;
};

}  // namespace tw::editor
