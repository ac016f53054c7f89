// On every frame, each visible cell shows the encoder's world cell (tile and palette, through
// the scroll registers and the mirroring), while the players are moved by hand along paths.
import { test } from "node:test";
import assert from "node:assert/strict";
import { Machine, buildRom, newProject, tempDir } from "./harness.js";
import { checkScreen, shapeScene, shownCamera } from "./scenes.js";

function setup(cols, rows, tweak = () => {}) {
  const t = tempDir();
  const project = newProject(t.dir, "--mode", "topdown");
  const scene = shapeScene(project, cols, rows);
  tweak(project, scene);
  const b = buildRom(t.dir, project);
  t.remove();
  const m = new Machine(b.rom, b.symbols);
  m.frames(12);
  return { m, b, mode: rows > 30 && cols <= 32 ? "y" : "x" };
}

// Moves player `index` to (x, y) in its array and, for player 1, in the shadows.
function place(m, index, x, y) {
  m.pokeWord("pxl", "pxh", x, index);
  m.pokeWord("pyl", "pyh", y, index);
  if (index === 0) {
    m.pokeWord("sprwxL", "sprwxH", x);
    m.pokeWord("spryL", "spryH", y);
  }
}

// Runs one frame per point and checks the picture after each.
function walk(s, points, label) {
  const { m, b, mode } = s;
  const rowBase = mode === "x" ? b.symbols.rowBase : 0;
  let previous = { x: m.word("camxL", "camxH"), y: m.word("camyL", "camyH") };
  for (const p of points) {
    if (p) for (const [i, x, y] of p) place(m, i, x, y);
    m.frames(1);
    // While a camera jump redraws both nametables the picture is off; check the frame after.
    if (m.renderingOn()) checkScreen(m, b.map, mode, shownCamera(m, mode, previous), rowBase, label);
    previous = { x: m.word("camxL", "camxH"), y: m.word("camyL", "camyH") };
  }
  // Let the last prepared column or row reach the screen.
  walk2(s, rowBase, previous, label);
}
function walk2({ m, b, mode }, rowBase, previous, label) {
  m.frames(4);
  previous = { x: m.word("camxL", "camxH"), y: m.word("camyL", "camyH") };
  m.frames(1);
  checkScreen(m, b.map, mode, shownCamera(m, mode, previous), rowBase, label);
}

const line = (from, to, step, fixed, axis = "x") => {
  const out = [];
  const dir = Math.sign(to - from);
  for (let v = from; dir > 0 ? v <= to : v >= to; v += dir * step)
    out.push([[0, axis === "x" ? v : fixed, axis === "x" ? fixed : v]]);
  return out;
};

test("horizontal scrolling at 1 to 8 pixels a frame, to both ends", () => {
  const s = setup(256, 30);
  const end = 256 * 8 - 8;
  walk(s, [...line(8, 400, 1, 100), ...line(400, 300, 1, 100)], "step 1");
  for (const step of [3, 8]) walk(s, [...line(300, end, step, 100), ...line(end, 0, step, 100)], `step ${step}`);
});

test("back and forth at the right edge of a 38-column scene", () => {
  const s = setup(38, 30);
  const points = [];
  for (let k = 0; k < 6; ++k) points.push(...line(200, 296, 4, 80), ...line(296, 200, 4, 80));
  walk(s, points, "edge");
});

test("a teleport of 100 columns and back redraws the screen", () => {
  const s = setup(256, 30);
  walk(s, [[[0, 40, 100]], [[0, 840, 100]], null, null, null, null, [[0, 860, 100]], [[0, 40, 100]], null, null, null, null, [[0, 44, 100]]], "teleport");
  assert.equal(s.m.word("camxL", "camxH"), 0);
});

test("vertical scrolling in 60 and 128 rows, and a 300-pixel jump", () => {
  for (const rows of [60, 128]) {
    const s = setup(32, rows);
    assert.equal(s.mode, "y");
    const bottom = rows * 8 - 8;
    walk(s, [...line(8, bottom, 5, 100, "y"), ...line(bottom, 0, 7, 100, "y")], `rows ${rows}`);
    walk(s, [[[0, 100, 20]], [[0, 100, 320]], null, null, null, null, [[0, 100, 324]], [[0, 100, 20]], null, null, null, null], "jump");
  }
});

test("columns of a tall map from its first shown row, of a short map, and rows of a narrow map", () => {
  const tall = setup(64, 60, (project, scene) => {
    scene.spawn = { c: 2, r: 52 };
  });
  assert.ok(tall.b.symbols.rowBase > 0, "rows shown from rowBase");
  walk(tall, [...line(8, 500, 3, 400), ...line(500, 0, 5, 400)], "64 x 60");
  walk(setup(64, 20), [...line(8, 500, 4, 100), ...line(500, 0, 4, 100)], "64 x 20");
  const narrow = setup(20, 60);
  assert.equal(narrow.mode, "y");
  walk(narrow, [...line(8, 460, 4, 60, "y"), ...line(460, 0, 4, 60, "y")], "20 x 60");
});

test("the camera follows two players' midpoint", () => {
  const s = setup(128, 30, (project) => {
    project.meta.players = 2;
  });
  assert.equal(s.m.peek("pcount"), 2);
  const points = [];
  for (let x = 0; x <= 600; x += 6) points.push([[0, x, 100], [1, x + 200, 120]]);
  walk(s, points, "two players");
  const focus = s.m.word("focxL", "focxH");
  assert.equal(focus, (600 + 800) >> 1);
});

for (const speed of [0.25, 4]) {
  test(`scrolling by itself at ${speed} pixels a frame keeps the players inside the window`, () => {
    const s = setup(128, 30, (project, scene) => {
      scene.scroll = { dir: "right", speed };
    });
    const { m } = s;
    const points = [];
    for (let k = 0; k < 300; ++k) points.push(k % 50 === 0 ? [[0, k % 100 === 0 ? 0 : 2000, 100]] : null);
    walk(s, points, `auto ${speed}`);
    const cam = m.word("camxL", "camxH");
    const x = m.word("pxl", "pxh");
    assert.ok(x >= cam && x <= cam + 248, `player ${x} inside ${cam}..${cam + 248}`);
    if (speed === 4) assert.equal(cam, (128 - 32) * 8, "stops at the end of the map");
  });
}
