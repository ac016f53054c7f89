// The one edit path: labelled steps that undo restores byte for byte, gestures, no-ops, and the
// repairs that follow deletions.
#include "core/editing/edit_history.h"

#include <gtest/gtest.h>

#include "core/model/asset_edits.h"
#include "core/model/builders.h"
#include "core/model/project_io.h"
#include "core/model/queries.h"
#include "core/model/record_deletes.h"
#include "core/model/resource_edits.h"
#include "core/model/scene_ops.h"
#include "core/util/clock.h"

namespace tw {
namespace {

// Installs a fixed time as the application clock around each test. TearDown runs before the
// fixture's members are destroyed, so the global pointer is cleared while `clock` still exists and
// never dangles. Without a fixed time, a value taken from the clock could make two otherwise equal
// documents serialize differently.
struct Clocked : ::testing::Test {
  FixedClock clock{1767225600000};
  void SetUp() override { set_app_clock(&clock); }
  void TearDown() override { set_app_clock(nullptr); }
};

// A platformer project with an extra image in use, a sprite of two actions and an entity of it
// that uses the second action.
ProjectDocument project() {
  CreateOptions o;
  o.mode = "platformer";
  ProjectDocument doc = create_project(o);
  ImageRecord img = new_image(doc, "砖");
  // Replaces the id given by new_image with a fixed one, so the tiles below and the tests can name
  // this image directly. The sprite and the entity are treated the same way.
  img.id = "img_brick";
  doc.assets.images.emplace_back(img);
  SpriteRecord bat = new_sprite(doc, "蝙蝠");
  bat.id = "sp_bat";
  add_sprite_action(bat, 0, 0);
  doc.assets.sprites.emplace_back(bat);
  // Records sit behind handles that document copies can share, so writing goes through edit()
  // while plain reads use `->`.
  SceneRecord& s = doc.scenes.front().edit();
  s.tiles.set(1, 1, "img_brick");
  s.tiles.set(2, 1, "img_brick");
  EntityRecord e = new_entity(doc, "sp_bat", 3, 3);
  e.id = "en_bat";
  // `bat` was appended as an lvalue, so the local copy is still intact here and its second action
  // has the same id as the one in the document.
  e.moveActionId = bat.actions[1].id;
  s.entities.push_back(e);
  return doc;
}

// Returns the id by value, so the string stays valid while the edit it is passed to changes the
// scene that holds the original.
std::string scene_id(const ProjectDocument& doc) {
  return doc.scenes.front()->id;
}

// One row of the table: `change` receives the document that apply lets it modify, and `label` is
// expected back as the name of the undo step and later of the redo step.
struct Case {
  const char* label;
  std::function<void(ProjectDocument&)> change;
};

TEST_F(Clocked, EachEditIsOneLabelledStepThatUndoRestoresByteForByte) {
  const std::vector<Case> cases = {
      {"铅笔",
       [](ProjectDocument& d) {
         // The inner function returns whether the scene changed, and edit_scene passes that on.
         // paint_cell already gives such an answer; the fill below returns a count, which `> 0`
         // turns into one.
         edit_scene(d, scene_id(d), [](SceneRecord& s) { return paint_cell(s, 0, 0, "water"); });
       }},
      {"填充",
       [](ProjectDocument& d) {
         edit_scene(d, scene_id(d), [](SceneRecord& s) { return flood_fill(s, 0, 0, "water") > 0; });
       }},
      {"放置实体", [](ProjectDocument& d) { add_entity(d, scene_id(d), "sp_bat", 5, 5); }},
      {"删除实体", [](ProjectDocument& d) { delete_entity(d, scene_id(d), "en_bat"); }},
      {"删动作", [](ProjectDocument& d) { delete_sprite_action(d, "sp_bat", 1); }},
      {"删除图片", [](ProjectDocument& d) { delete_image(d, "img_brick"); }},
      {"删除精灵", [](ProjectDocument& d) { delete_sprite(d, "sp_bat"); }},
      {"重命名场景", [](ProjectDocument& d) { rename_scene(d, scene_id(d), "  序章 "); }},
      {"场景尺寸",
       [](ProjectDocument& d) {
         edit_scene(d, scene_id(d), [](SceneRecord& s) { return resize_scene(s, 40, 30); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A new history over a new project for each row keeps the cases independent: an undo size of
    // exactly 1 would not hold if steps piled up, and the deletions would find their targets
    // already gone.
    EditHistory h(project());
    const std::string before = serialize_project(h.document());
    auto done = h.apply(c.label, c.change);
    ASSERT_TRUE(done);
    EXPECT_TRUE(done->kinds.any());
    EXPECT_EQ(h.steps().undo_size(), 1u);
    EXPECT_EQ(h.steps().undo_label(), c.label);
    // Guards against a vacuous pass. If the change had left the text the same, the undo comparison
    // below would succeed without restoring anything.
    EXPECT_NE(serialize_project(h.document()), before);
    const std::string after = serialize_project(h.document());
    ASSERT_TRUE(h.undo());
    EXPECT_EQ(serialize_project(h.document()), before);
    EXPECT_EQ(h.steps().redo_label(), c.label);
    ASSERT_TRUE(h.redo());
    EXPECT_EQ(serialize_project(h.document()), after);
  }
}

// Two conditions matter in each attempt: apply or end reports nothing, and the redo step prepared
// by the first edit and its undo survives. A real edit in between would have emptied redo.
TEST_F(Clocked, AChangeThatAltersNothingAddsNoStepAndKeepsRedo) {
  EditHistory h(project());
  h.apply("铅笔", [](ProjectDocument& d) {
    edit_scene(d, scene_id(d), [](SceneRecord& s) { return paint_cell(s, 0, 0, "water"); });
  });
  ASSERT_TRUE(h.undo());
  ASSERT_TRUE(h.steps().can_redo());
  // Copies that end up equal: a record edited back to its value, a rename to the same name.
  EXPECT_FALSE(
      h.apply("改名", [](ProjectDocument& d) { d.scenes.front().edit().name = d.scenes.front()->name; }));
  EXPECT_FALSE(h.apply("重命名场景", [](ProjectDocument& d) { rename_scene(d, scene_id(d), ""); }));
  // Asking for write access without writing may copy the record, but the value stays equal, so the
  // comparison has to look at content and not just at whether the handle changed.
  EXPECT_FALSE(h.apply("元信息", [](ProjectDocument& d) { d.meta.edit(); }));
  h.begin("铅笔");
  h.apply("铅笔", [](ProjectDocument& d) {
    edit_scene(d, scene_id(d), [](SceneRecord& s) { return paint_cell(s, 0, 0, "water"); });
  });
  h.apply("铅笔", [](ProjectDocument& d) {
    // "sky" is what cell (0, 0) holds in a new platformer project, so the two strokes cancel out.
    // Each one alone is a real change; the gesture is judged by its net result when it ends.
    edit_scene(d, scene_id(d), [](SceneRecord& s) { return paint_cell(s, 0, 0, "sky"); });
  });
  EXPECT_FALSE(h.end());  // painted and painted back: no step
  EXPECT_EQ(h.steps().undo_size(), 0u);
  EXPECT_TRUE(h.steps().can_redo());
}

// Edits made between begin and end are merged, and the step appears when the outermost end is
// reached. The label comes from the outermost begin, so neither "内层" nor the "x" given to apply
// shows up.
TEST_F(Clocked, AGestureIsOneStepNamedByItsBegin) {
  EditHistory h(project());
  const std::string before = serialize_project(h.document());
  h.begin("铅笔");
  h.begin("内层");  // nested begins are counted
  for (int c = 0; c < 10; ++c)
    h.apply("x", [c](ProjectDocument& d) {
      edit_scene(d, scene_id(d), [c](SceneRecord& s) { return paint_cell(s, c, 0, "water"); });
    });
  // Closes the inner begin alone. The gesture stays open and nothing is on the undo stack yet,
  // although ten cells are already painted in the document.
  h.end();
  EXPECT_TRUE(h.in_gesture());
  EXPECT_EQ(h.steps().undo_size(), 0u);
  EXPECT_TRUE(h.end());
  EXPECT_EQ(h.steps().undo_size(), 1u);
  EXPECT_EQ(h.steps().undo_label(), "铅笔");
  ASSERT_TRUE(h.undo());
  EXPECT_EQ(serialize_project(h.document()), before);

  // Undo in the middle of a gesture takes back what the gesture did so far.
  h.begin("铅笔");
  h.apply("x", [](ProjectDocument& d) {
    edit_scene(d, scene_id(d), [](SceneRecord& s) { return paint_cell(s, 0, 0, "water"); });
  });
  EXPECT_TRUE(h.gesture_changed());
  // Undo here also closes the gesture, so no matching end follows. The document returns to its
  // state at begin.
  ASSERT_TRUE(h.undo());
  EXPECT_FALSE(h.in_gesture());
  EXPECT_EQ(serialize_project(h.document()), before);
}

TEST_F(Clocked, ARecordTheChangeDidNotTouchStaysShared) {
  EditHistory h(project());
  // Copying a document shares its records, which lets same() tell afterwards which of them were
  // replaced. A deep copy would make these checks fail even for untouched records.
  const ProjectDocument before = h.document();
  auto done = h.apply("铅笔", [](ProjectDocument& d) {
    edit_scene(d, scene_id(d), [](SceneRecord& s) { return paint_cell(s, 0, 0, "water"); });
  });
  ASSERT_TRUE(done);
  // Compares the whole bit set, so a painted cell that also reported another kind of change would
  // fail here.
  EXPECT_EQ(done->kinds.bits, ChangeKinds::Scenes);
  EXPECT_TRUE(h.document().meta.same(before.meta));
  for (std::size_t i = 0; i < before.assets.sprites.size(); ++i)
    EXPECT_TRUE(h.document().assets.sprites[i].same(before.assets.sprites[i]));
}

TEST_F(Clocked, DeletionsLeaveNoReferenceBehind) {
  ProjectDocument doc = project();
  const std::string bat_move = find_sprite(doc, "sp_bat")->actions[1].id;
  // Another sprite's entity naming an action of the same id is not touched.
  SpriteRecord other = new_sprite(doc, "幽灵");
  other.id = "sp_ghost";
  add_sprite_action(other, 0, 0);
  // Gives both sprites an action with the same id on purpose. A repair that matched entities by
  // action id alone would clear the ghost's reference too; it must also check which sprite the
  // entity uses.
  other.actions[1].id = bat_move;
  doc.assets.sprites.emplace_back(other);
  EntityRecord ghost = new_entity(doc, "sp_ghost", 6, 6);
  ghost.id = "en_ghost";
  ghost.moveActionId = bat_move;
  doc.scenes.front().edit().entities.push_back(ghost);

  ProjectDocument a = doc;
  ASSERT_TRUE(delete_sprite_action(a, "sp_bat", 1));
  // Returns a pointer into the given document, or null when no entity has the id. The pointer is
  // good until that document's entity list changes.
  auto entity = [](const ProjectDocument& d, const std::string& id) -> const EntityRecord* {
    for (const auto& e : d.scenes.front()->entities)
      if (e.id == id) return &e;
    return nullptr;
  };
  EXPECT_EQ(entity(a, "en_bat")->moveActionId, "");
  EXPECT_EQ(entity(a, "en_ghost")->moveActionId, bat_move);
  EXPECT_FALSE(delete_sprite_action(a, "sp_bat", 0));  // the first action stays

  ProjectDocument b = doc;
  ASSERT_TRUE(delete_image(b, "img_brick"));
  EXPECT_EQ(b.scenes.front()->tiles.at(1, 1), "sky");  // the platformer fill, as a load gives

  ProjectDocument c = doc;
  ASSERT_TRUE(delete_sprite(c, "sp_bat"));
  EXPECT_EQ(entity(c, "en_bat"), nullptr);
  EXPECT_NE(entity(c, "en_ghost"), nullptr);
  EXPECT_FALSE(delete_sprite(c, "blank"));

  ProjectDocument d = doc;
  d.scenes.emplace_back(new_scene(d, "第二关"));
  const std::string second = d.scenes.back()->id;
  // Points both the player start and the active scene at the scene about to be deleted. They are
  // repaired differently: the start becomes empty, while the active scene falls back to the first
  // one left.
  d.meta.edit().playerSetup.start.sceneId = second;
  d.activeSceneId = second;
  ASSERT_TRUE(delete_scene(d, second));
  EXPECT_EQ(d.meta->playerSetup.start.sceneId, "");
  EXPECT_EQ(d.activeSceneId, d.scenes.front()->id);
  EXPECT_FALSE(delete_scene(d, d.scenes.front()->id));  // never the only scene

  // The same repairs run after any edit that removes records, e.g. a list replaced by hand.
  EditHistory h(doc);
  // Removes the image straight from the list without delete_image, so the tile can turn back to
  // "sky" through the repairs made by apply and by nothing else.
  h.apply("删除", [](ProjectDocument& x) {
    std::erase_if(x.assets.images, [](const auto& i) { return i->id == "img_brick"; });
  });
  EXPECT_EQ(h.document().scenes.front()->tiles.at(2, 1), "sky");
  // What the editor leaves is what a save and load would give.
  const ProjectDocument reloaded = load_project(serialize_project(h.document()));
  EXPECT_EQ(reloaded.scenes.front()->tiles, h.document().scenes.front()->tiles);
}

}  // namespace
}  // namespace tw
