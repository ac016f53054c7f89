// Pop-up windows in the published ROM: the full-screen redraw, the cursor and its wrap-around,
// confirming after a release with A or B on either pad, the choice actions, the queue of two
// pop-ups in a row, the screen and the sprites restored on closing, no jump from the key that
// closed it, and the music's tick running on while a pop-up is shown.
import { test } from "node:test";
import assert from "node:assert/strict";
import { Machine, buildRom, newProject, tempDir } from "./harness.js";
import { checkScreen } from "./scenes.js";

const choice = (text, type, value = 2, v = "", amount = 1) => ({ text, action: { type, var: v, amount, value } });
const windows = {
  sign: { kind: "textbox", pal: 1, text: "SIGN A", choices: [] },
  note: { kind: "textbox", pal: 2, text: "SIGN B\nLINE 2", choices: [] },
  menu: {
    kind: "menu", pal: 3, text: "PICK ONE",
    choices: [choice("ADD 5", "var", 2, "score", 5), choice("2 PLAYERS", "players", 2), choice("CLOSE", "none")],
  },
  plain: { kind: "text", pal: 0, text: "JUST TEXT", choices: [] },
};

// A 64 x 30 platformer on a floor (rows 28-29) with the pop-up windows above (numbers 0-3 in
// that order), a variable `score`, and optionally a start menu.
function world({ startMenu = "", players = 1, music = false, cols = 64, hud = false } = {}) {
  const t = tempDir();
  const project = newProject(t.dir, "--mode", "platformer");
  const scene = project.scenes[0];
  const ui = scene.ui;
  scene.cols = cols;
  scene.rows = 30;
  scene.tiles = [];
  for (let r = 0; r < 30; ++r) for (let c = 0; c < cols; ++c) scene.tiles.push(r >= 28 || (r === 20 && c % 5 === 0) ? "tree" : "grass");
  scene.entities = [];
  scene.ui = hud ? ui : [];
  if (hud) project.assets.ui.find((u) => u.kind === "hud").text = "HP $score";
  scene.bgm = music ? "au_demo_bgm" : "";
  scene.spawn = { c: 2, r: 27 };
  scene.scroll = { dir: "none", speed: 1 };
  project.meta.playerSetup.start = { sceneId: "", spawn: 0 };
  project.meta.players = players;
  project.meta.lives = 3;
  project.meta.vars = { score: 10 };
  for (const [id, w] of Object.entries(windows))
    project.assets.ui.push({ id: `ui_${id}`, name: id, w: 24, h: 8, font: "pixel", popup: true, ...structuredClone(w) });
  project.meta.startMenu = startMenu ? `ui_${startMenu}` : "";
  try {
    const b = buildRom(t.dir, project);
    return { m: new Machine(b.rom, b.symbols), b };
  } finally {
    t.remove();
  }
}

// Opens pop-up n from inside the game frame, as a touch does: popen called at the entry of a
// routine of the frame loop (readpad, cyctick, entai, sprtick).
const openFromGame = (m, n, at = "cyctick") => m.callAt("popen", { a: n, at });

const nametables = (m) => Array.from({ length: 0x800 }, (_, i) => m.vram(0x2000 + i));
const row = (m, r, c, n) => Array.from({ length: n }, (_, i) => m.vram(0x2000 + r * 32 + c + i));
const y = (m) => m.word("pyl", "pyh");

// Frames until the pop-up is drawn (popNew cleared, rendering on again).
function untilDrawn(m, pads = {}) {
  for (let i = 0; i < 10 && (m.peek("popNew") || !m.renderingOn()); ++i) m.frames(1, pads);
  m.frames(1, pads);
}

test("the start menu: frame, text, choices, palette, black backdrop and the cursor's wrap-around", () => {
  const { m, b } = world({ startMenu: "menu" });
  untilDrawn(m);
  assert.equal(m.peek("popOn"), 1);
  assert.equal(m.peek("popIdx"), 2);
  assert.equal(m.peek("popN"), 3);
  const solid = b.symbols.popSolid;
  // The ring: rows 0 and 29, columns 0 and 31; the inside blank except the text.
  assert.deepEqual(row(m, 0, 0, 32), Array(32).fill(solid));
  assert.deepEqual(row(m, 29, 0, 32), Array(32).fill(solid));
  for (const r of [1, 10, 28]) assert.deepEqual([m.vram(0x2000 + r * 32), m.vram(0x2000 + r * 32 + 31)], [solid, solid]);
  const r0 = m.peek("popRow0"), cr = m.peek("popCRow"), col = m.peek("popCol");
  const glyph = (s) => [...s].map((ch) => (ch.charCodeAt(0) + b.symbols.popGlyph0) & 0xff);
  assert.deepEqual(row(m, r0, col, 8), glyph("PICK ONE"));
  assert.equal(m.vram(0x2000 + r0 * 32 + col - 1), 0);
  assert.equal(cr, r0 + 2, "one empty row between text and choices");
  ["ADD 5", "2 PLAYERS", "CLOSE"].forEach((t, i) => assert.deepEqual(row(m, cr + i, col, t.length), glyph(t), t));
  for (let i = 0; i < 64; ++i) assert.equal(m.vram(0x23c0 + i), 0xff, "palette 3 in every quadrant");
  assert.equal(m.palette()[0], 0x0f);
  assert.deepEqual(m.scroll(), { x: 0, y: 0 });
  // Only the cursor sprite is shown.
  const oam = m.oam();
  for (let s = 1; s < 64; ++s) assert.equal(oam[4 * s], 0xf0, `sprite ${s}`);
  const cursor = () => m.oam().slice(0, 4);
  assert.deepEqual(cursor(), [cr * 8 + 1, b.symbols.popCursor, 3, m.peek("popCur") * 8]);

  // Up from the first choice selects the last; Down from the last the first; holding moves once.
  const moves = [
    [["up"], 2], [[], 2], [["down"], 0], [["down"], 0], [[], 0], [["down"], 1], [[], 1],
    [["up"], 0], [["up", "down"], 1], [[], 1], [["up", "down"], 1],
  ];
  for (const [pad, sel] of moves) {
    m.frames(1, { 1: pad });
    assert.equal(m.peek("popSel"), sel, JSON.stringify(pad));
  }
  m.frames(1);
  assert.equal(cursor()[0], (cr + 1) * 8 + 1);
  const drawn = nametables(m);
  m.frames(1, { 1: ["down"] });
  m.frames(1);
  assert.equal(cursor()[0], (cr + 2) * 8 + 1);
  assert.deepEqual(nametables(m), drawn, "the cursor moves without a redraw");
});

test("confirming: a held key first released; A or B; pad 2 only while two play; the choice acts", () => {
  // From power-on with the start pop-up: [pads, frames] steps -> still open after each?
  const cases = [
    { players: 1, steps: [[{ 1: ["a"] }, 20, 1], [{}, 1, 1], [{ 1: ["b"] }, 1, 0]] },
    { players: 1, steps: [[{ 1: ["b"] }, 20, 1], [{ 1: ["a"] }, 1, 1], [{}, 1, 1], [{ 1: ["a"] }, 1, 0]] },
    { players: 1, steps: [[{}, 20, 1], [{ 2: ["a"] }, 1, 1], [{ 2: ["b"] }, 1, 1], [{}, 1, 1], [{ 1: ["a"] }, 1, 0]] },
    { players: 2, steps: [[{ 2: ["a"] }, 20, 1], [{}, 1, 1], [{ 2: ["b"] }, 1, 0]] },
  ];
  for (const { players, steps } of cases) {
    const { m } = world({ startMenu: "sign", players });
    for (const [pads, n, open] of steps) {
      m.frames(n, pads);
      assert.equal(m.peek("popOn"), open, `${players}P ${JSON.stringify(pads)}`);
    }
  }
  // The menu's actions: ADD 5 to score, 2 PLAYERS.
  for (const [downs, score, pcount] of [[0, 15, 1], [1, 10, 2], [2, 10, 1]]) {
    const { m, b } = world({ startMenu: "menu" });
    untilDrawn(m);
    m.pokeWord("pxl", "pxh", 200, 1); // player 2 moved and hurt: it comes in fresh at its start
    m.poke("phrt", 1, 1);
    for (let i = 0; i < downs; ++i) {
      m.frames(1, { 1: ["down"] });
      m.frames(1);
    }
    m.frames(1, { 1: ["a"] });
    m.frames(3);
    assert.equal(m.peek("popOn"), 0);
    assert.equal(m.peek("vars"), score, `choice ${downs}`);
    assert.equal(m.peek("pcount"), pcount, `choice ${downs}`);
    if (pcount === 2) {
      assert.equal(m.word("pxl", "pxh", 1), 16 + 12);
      assert.equal(m.peek("phrt", 1), b.symbols.heartCount);
      assert.ok(b.symbols.heartCount > 0);
    }
  }
});

test("closing restores the screen and the sprites, and the key that closed it does not jump", () => {
  const { m, b } = world();
  m.frames(10);
  m.frames(60, { 1: ["right"] }); // scroll a little: columns streamed
  m.frames(5);
  const before = { nt: nametables(m), oam: m.oam(), pal: m.palette(), x: m.word("pxl", "pxh"), y: y(m) };
  const cam = { x: m.word("camxL", "camxH"), y: m.word("camyL", "camyH") };
  openFromGame(m, 0);
  m.frames(1);
  assert.equal(m.peek("popOn"), 1);
  untilDrawn(m);
  assert.notDeepEqual(nametables(m).slice(0, 0x400), before.nt.slice(0, 0x400));
  // Close with A and keep holding it: no jump.
  m.frames(1, { 1: ["a"] });
  assert.equal(m.peek("popOn"), 0);
  m.frames(12, { 1: ["a"] });
  assert.equal(y(m), before.y, "no jump from the closing key");
  assert.deepEqual(nametables(m), before.nt);
  checkScreen(m, b.map, "x", cam, b.symbols.rowBase, "after the pop-up");
  assert.deepEqual(m.palette(), before.pal);
  assert.deepEqual(m.oam(), before.oam);
  assert.equal(m.scroll().x, cam.x & 511);
  // A fresh press jumps again.
  m.frames(1);
  m.frames(6, { 1: ["a"] });
  assert.ok(y(m) < before.y, "jumps on a new press");
});

test("a background status bar is back after a pop-up, with the current digits", () => {
  const { m, b } = world({ cols: 32, hud: true });
  assert.ok(b.symbols.hudOfs !== undefined, "the background form");
  m.frames(10);
  m.poke("vars", 123);
  m.frames(3);
  const before = nametables(m).slice(0, 0x400);
  openFromGame(m, 1);
  m.frames(1);
  untilDrawn(m);
  assert.notDeepEqual(nametables(m).slice(0, 64), before.slice(0, 64));
  m.frames(1, { 1: ["b"] });
  m.frames(6);
  assert.equal(m.peek("popOn"), 0);
  assert.deepEqual(nametables(m).slice(0, 0x400), before, "strip, digits 123 and map as before");
});

test("two pop-ups opened in one frame show one after the other, each needing its own press", () => {
  const { m, b } = world();
  m.frames(10);
  const glyph = (s) => [...s].map((ch) => (ch.charCodeAt(0) + b.symbols.popGlyph0) & 0xff);
  openFromGame(m, 0, "cyctick");
  openFromGame(m, 1, "entai");
  m.frames(1);
  assert.equal(m.peek("popQn"), 1);
  untilDrawn(m);
  const text = () => row(m, m.peek("popRow0"), m.peek("popCol"), 6);
  assert.deepEqual(text(), glyph("SIGN A"));
  assert.equal(m.vram(0x23c0), 0x55, "palette 1");
  m.frames(1, { 1: ["a"] });
  untilDrawn(m, { 1: ["a"] });
  assert.equal(m.peek("popOn"), 1, "the second is open");
  assert.equal(m.peek("popIdx"), 1);
  assert.deepEqual(text(), glyph("SIGN B"));
  assert.deepEqual(row(m, m.peek("popRow0") + 1, m.peek("popCol"), 6), glyph("LINE 2"));
  assert.equal(m.vram(0x23c0), 0xaa, "palette 2");
  m.frames(3, { 1: ["a"] });
  assert.equal(m.peek("popOn"), 1, "the held key does not close the second");
  m.frames(1);
  m.frames(1, { 1: ["a"] });
  assert.equal(m.peek("popOn"), 0);
  // A pop-up number beyond the ROM's is ignored; a plain text window has no frame.
  openFromGame(m, 7);
  m.frames(2);
  assert.equal(m.peek("popOn"), 0);
  openFromGame(m, 3);
  m.frames(1);
  untilDrawn(m);
  assert.equal(m.peek("popPlain"), 1);
  assert.deepEqual(row(m, 0, 0, 32), Array(32).fill(0));
  assert.deepEqual(text().slice(0, 4), glyph("JUST"));
});

test("the music plays on while a pop-up is shown", () => {
  const { m } = world({ startMenu: "sign", music: true });
  untilDrawn(m);
  let ticks = 0;
  m.watch("audtick", () => ++ticks);
  const from = m.frameCount;
  m.frames(60);
  assert.equal(m.peek("popOn"), 1);
  assert.equal(ticks, 60, "one tick a frame, from the pop-up loop only");
  // The song's steps reach the sound chip: notes started on pulse 1 while the window is open.
  const notes = m.apuWrites(0x4003).filter((w) => w.frame > from);
  assert.ok(notes.length >= 2, `${notes.length} pulse-1 notes in 60 frames`);
  assert.ok(m.peek("audPos") > 0);
  m.frames(1, { 1: ["b"] });
  m.frames(5); // the redraw with NMI off pauses it
  assert.equal(m.peek("popOn"), 0);
  ticks = 0;
  m.frames(30);
  assert.equal(ticks, 30, "and from the NMI once closed");
});
