// Players in the published ROM: running, the held jump, walls and ceilings that stop the
// player flush, and the top-down walk and hop, traced frame by frame on RAM and sprites.
import { test } from "node:test";
import assert from "node:assert/strict";
import { Machine, buildRom, newProject, tempDir } from "./harness.js";

// A 64 x 30 scene of open grass on a two-row floor (rows 28-29), with extra solid cells.
function flatProject(mode, solids = []) {
  const t = tempDir();
  const project = newProject(t.dir, "--mode", mode);
  const scene = project.scenes[0];
  scene.cols = 64;
  scene.rows = 30;
  const solid = new Set(solids.map(([c, r]) => `${c},${r}`));
  scene.tiles = [];
  for (let r = 0; r < 30; ++r)
    for (let c = 0; c < 64; ++c)
      scene.tiles.push((mode === "platformer" && r >= 28) || solid.has(`${c},${r}`) ? "tree" : "grass");
  scene.entities = [];
  scene.ui = [];
  scene.spawn = { c: 2, r: 27 };
  scene.scroll = { dir: "none", speed: 1 };
  project.meta.playerSetup.start = { sceneId: "", spawn: 0 };
  try {
    const b = buildRom(t.dir, project);
    return new Machine(b.rom, b.symbols);
  } finally {
    t.remove();
  }
}

// Values of fn(m) for `n` frames while holding `pads`, from the first frame that changes it.
function trace(m, n, pads, fn) {
  const start = fn(m);
  const out = [];
  for (let i = 0; i < 200 && out.length < n; ++i) {
    m.frames(1, pads);
    const v = fn(m);
    if (out.length || v !== start) out.push(v - start);
  }
  return out;
}

const x = (m) => m.word("pxl", "pxh");
const y = (m) => m.word("pyl", "pyh");

test("platformer: running, the held jump and a wall", () => {
  // A wall at column 20, taller than a jump.
  const m = flatProject("platformer", [20, 21, 22, 23, 24, 25, 26, 27].map((r) => [20, r]));
  m.frames(10);
  assert.equal(y(m), 215);
  assert.equal(x(m), 16);
  // 43/32 px a frame: 32 frames of running are 43 px.
  const run = trace(m, 32, { 1: ["right"] }, x);
  assert.deepEqual(run, run.map((_, i) => Math.floor((43 * (i + 1)) / 32)));
  assert.equal(run[31], 43);
  assert.equal(y(m), 215);
  m.frames(10);
  assert.equal(x(m), 59, "stops at once on the ground");

  // A held jump from rest: 26 px up at frame 12, back on the floor at frame 25.
  const jump = trace(m, 25, { 1: ["a"] }, (mm) => 215 - y(mm));
  assert.deepEqual(jump, [4, 7, 11, 14, 16, 19, 21, 22, 24, 25, 25, 26, 26, 26, 25, 24, 23, 21, 19, 16, 14, 10, 7, 3, 0]);
  assert.equal(m.peek("ongnd"), 1);
  // Holding A does not jump again.
  m.frames(5, { 1: ["a"] });
  assert.equal(y(m), 215);

  // Running into the wall stops with the hit box (x + 6) flush against column 20.
  m.frames(120, { 1: ["right"] });
  assert.equal(x(m), 160 - 7);
  m.frames(1, {});
  m.frames(20, { 1: ["right", "a"] });
  assert.equal(x(m), 160 - 7, "no passing through in the air either");
});

test("the map's sides are walls for the hit box: x runs from -1 to cols x 8 - 7", () => {
  const m = flatProject("platformer");
  const sx = (mm) => (x(mm) << 16) >> 16;
  const sprite = () => m.oam().slice(m.symbols.oamHero - 0x200, m.symbols.oamHero - 0x200 + 4);
  m.frames(40, { 1: ["left"] });
  assert.equal(sx(m), -1);
  assert.equal(m.word("camxL", "camxH"), 0, "the camera stays at the map's start");
  assert.notEqual(sprite()[0], 0xf0, "still drawn");
  assert.equal(sprite()[3], 0, "at the screen's left edge");
  m.frames(1, {});
  m.frames(20, { 1: ["right"] });
  assert.equal(sx(m), Math.floor((43 * 20) / 32) - 1, "and runs back from there");
  m.frames(400, { 1: ["right"] });
  assert.equal(sx(m), 64 * 8 - 7);
  assert.equal(sprite()[3], 64 * 8 - 7 - m.word("camxL", "camxH"));
});

test("platformer: a ceiling stops the rise flush and the jump falls back", () => {
  // The player's column 2 has a solid cell at row 23 (its bottom edge at y = 191).
  const m = flatProject("platformer", [[2, 23]]);
  m.frames(10);
  const jump = trace(m, 40, { 1: ["a"] }, (mm) => 215 - y(mm));
  assert.equal(Math.max(...jump), 215 - 191, "the head stops under the cell");
  // As the free jump up to 24 px (frame 9), where the remainder already reaches into the cell:
  // the head stops flush with speed 0 on that frame, so the fall starts from rest on frame 10.
  assert.deepEqual(jump.slice(0, 13), [4, 7, 11, 14, 16, 19, 21, 22, 24, 24, 23, 22, 21]);
  assert.ok(jump.includes(0), "lands again");
});

test("top-down: walking, the diagonal and the drawn hop", () => {
  const m = flatProject("topdown", [[10, 27]]);
  m.frames(10);
  const x0 = x(m);
  const walk = trace(m, 32, { 1: ["right"] }, x);
  assert.equal(walk[31], 32);
  // Diagonal: walk speed / sqrt(2) = 181/256 px a frame on each axis; x and y are the whole
  // part of the position whichever way the player goes, so going back returns to the pixel.
  const startY = y(m);
  const diag = trace(m, 64, { 1: ["up", "left"] }, x);
  assert.deepEqual(diag, diag.map((_, i) => -Math.ceil((181 * (i + 1)) / 256)));
  assert.equal(y(m), startY - 46);
  m.frames(64, { 1: ["down", "right"] });
  assert.equal(x(m), x0 + 32);
  assert.equal(y(m), startY);
  // Walking into a solid cell stops flush (column 10 at row 27: the hit box's x + 6 = 79).
  m.frames(100, { 1: ["down"] });
  m.frames(100, { 1: ["right"] });
  assert.equal(y(m), 8 * 30 - 9, "the map's bottom edge");
  assert.ok(x(m) > x0);
  // The hop lifts the sprite only: the world y stays, the sprite rises 36 px at its top.
  m.frames(2, {});
  const groundY = y(m);
  const sprite = () => m.oam()[m.symbols.oamHero - 0x200];
  const base = sprite();
  const lift = [];
  for (let i = 0; i < 30; ++i) {
    m.frames(1, { 1: ["a"] });
    if (i < 24 || lift.length < 24) lift.push(base - sprite());
    assert.equal(y(m), groundY);
  }
  assert.equal(Math.max(...lift), 36);
});
