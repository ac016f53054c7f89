/*
 * Checks undo and redo over whole-document snapshots, and the comparison that tells whether two
 * documents are equal. The history does not hold the current document: undo and redo take it as an
 * argument and return the one to use instead, which the caller must assign. The helper `edit`
 * records the old state first and then installs the changed one.
 */
#include "core/editing/undo_history.h"

#include <gtest/gtest.h>

#include "core/editing/document_identity.h"

namespace tw {
namespace {

// Takes the document by value, so the caller's document keeps its name while the returned copy
// gets the new one.
ProjectDocument named(ProjectDocument doc, const std::string& name) {
  doc.meta.edit().name = name;
  return doc;
}

// One user edit through the history, as the edit path records it.
void edit(UndoHistory& h, ProjectDocument& doc, const std::string& name) {
  ProjectDocument next = named(doc, name);
  // The history must receive the state before the change. Recording after the move below would
  // store the new state, and undo would then lead nowhere.
  h.record(doc, "改名");
  doc = std::move(next);
}

TEST(UndoHistory, FiftyOneEditsKeepTheLastFiftySnapshots) {
  UndoHistory h;
  ProjectDocument doc = named({}, "e0");
  // The 51 edits record e0 to e50. With room for 50, the oldest, e0, drops out, so the deepest
  // undo reaches e1.
  for (int i = 1; i <= 51; ++i) edit(h, doc, "e" + std::to_string(i));
  EXPECT_EQ(h.undo_size(), 50u);
  for (int i = 0; i < 50; ++i) {
    auto prev = h.undo(doc);
    ASSERT_TRUE(prev);
    doc = std::move(*prev);
  }
  EXPECT_EQ(doc.meta->name, "e1");  // the state after the first edit
  EXPECT_FALSE(h.undo(doc));        // the 51st undo does nothing
  EXPECT_EQ(h.redo_size(), 50u);
}

TEST(UndoHistory, UndoRedoRoundTripAndEditEmptiesRedo) {
  UndoHistory h;
  ProjectDocument doc = named({}, "a");
  edit(h, doc, "b");
  edit(h, doc, "c");
  doc = *h.undo(doc);
  EXPECT_EQ(doc.meta->name, "b");
  doc = *h.redo(doc);
  EXPECT_EQ(doc.meta->name, "c");
  EXPECT_FALSE(h.redo(doc));
  doc = *h.undo(doc);
  ASSERT_TRUE(h.can_redo());
  edit(h, doc, "d");
  EXPECT_FALSE(h.can_redo());
  // After the undo the stack held just "a"; recording "b" before the edit to "d" makes two, and
  // "c" is lost with the emptied redo.
  EXPECT_EQ(h.undo_size(), 2u);
}

TEST(UndoHistory, RestoredDocumentKeepsTheCurrentLocation) {
  UndoHistory h;
  ProjectDocument doc = named({}, "a");
  doc.location = "/old/a.tilwproj.json";
  edit(h, doc, "b");
  doc.location = "/new/b.tilwproj.json";  // a save-as happened after the edit
  doc = *h.undo(doc);
  EXPECT_EQ(doc.meta->name, "a");
  EXPECT_EQ(doc.location, "/new/b.tilwproj.json");
  doc = *h.redo(doc);
  EXPECT_EQ(doc.location, "/new/b.tilwproj.json");
}

TEST(DocumentIdentity, DetectsWhichPartsWereCopied) {
  ProjectDocument a;
  a.scenes.push_back(SceneRecord{});
  ProjectDocument b = a;
  EXPECT_TRUE(same_document(a, b));
  // Writing through edit() separates this scene from the one shared with `a`, so `a` stays
  // unchanged and the two can differ.
  b.scenes[0].edit().name = "x";
  EXPECT_FALSE(same_document(a, b));
  ProjectDocument c = a;
  c.assets.images.push_back(ImageRecord{});
  EXPECT_FALSE(same_document(a, c));
  ProjectDocument d = a;
  d.activeSceneId = "sc_1";
  EXPECT_FALSE(same_document(a, d));
}

TEST(DocumentIdentity, ACopiedRecordWithTheSameValueIsNoChange) {
  ProjectDocument a;
  SceneRecord scene;
  scene.name = "一";
  scene.tiles = TileGrid(4, 4, "grass");
  scene.entities.push_back(EntityRecord{});
  a.scenes.push_back(scene);
  a.assets.images.push_back(ImageRecord{});
  ProjectDocument b = a;
  b.scenes[0].edit().name = "一";  // renamed to the name it had
  b.scenes[0].edit().tiles.set(1, 1, "grass");
  // False is the value a new ImageRecord already has, so this write, like the two above, may copy
  // the record without changing it.
  b.assets.images[0].edit().solid = false;
  EXPECT_TRUE(same_document(a, b));
  b.scenes[0].edit().entities[0].speed = 2;
  EXPECT_FALSE(same_document(a, b));
  ProjectDocument c = a;
  c.assets.images[0].edit().solid = true;
  EXPECT_FALSE(same_document(a, c));
}

}  // namespace
}  // namespace tw
