// Hearts and the sprite status bar in the published ROM: where their sprites sit and which
// heart tiles show.
import { test } from "node:test";
import assert from "node:assert/strict";
import { Machine, buildRom, newProject, tempDir } from "./harness.js";
import { shapeScene } from "./scenes.js";

const constant = (engine, name) => parseInt(new RegExp(`^${name} = \\$([0-9A-F]+)`, "m").exec(engine)[1], 16);

test("hearts and the status bar sprites", () => {
  const t = tempDir();
  try {
    const project = newProject(t.dir, "--mode", "platformer");
    project.meta.lives = 3;
    const b = buildRom(t.dir, project);
    const m = new Machine(b.rom, b.symbols);
    m.frames(15);
    const full = constant(b.engine, "heartFull"), empty = constant(b.engine, "heartEmpty");
    const pal = constant(b.engine, "heartPal");
    const hearts = () => Array.from({ length: 3 }, (_, k) => m.oam().slice(4 * k, 4 * k + 4));
    assert.deepEqual(hearts(), [0, 1, 2].map((k) => [1, full, pal, 2 + 10 * k]));
    m.poke("phrt", 1);
    m.frames(2);  // drawn into page $02, copied to the PPU at the next blank
    assert.deepEqual(hearts().map((h) => h[1]), [full, empty, empty]);
    m.poke("phrt", 0);
    m.frames(2);
    assert.deepEqual(hearts().map((h) => h[1]), [empty, empty, empty]);

    // Every status-bar slot as its tables say, below the row of hearts.
    const slots = constant(b.engine, "hudSlots");
    assert.ok(slots > 0);
    const hudPal = constant(b.engine, "hudPal");
    const at = b.symbols.oamHud - 0x200;
    assert.equal(at, 12);
    for (let i = 0; i < slots; ++i) {
      const sprite = m.oam().slice(at + 4 * i, at + 4 * i + 4);
      assert.deepEqual(sprite, [m.prg(b.symbols.hudY + i), m.prg(b.symbols.hudTile + i), hudPal, m.prg(b.symbols.hudX + i)]);
      assert.ok(sprite[0] >= 9, "below the hearts");
    }
  } finally {
    t.remove();
  }
});

// The digits the status bar shows, most significant first: from the sprite tiles or from the
// nametable cells of the background strip.
function shownDigits(m, b) {
  const zero = constant(b.engine, "hudZero");
  const slots = constant(b.engine, "hudSlots");
  const out = [];
  for (let i = 0; i < slots; ++i) {
    const place = m.prg(b.symbols.hudDigit + i);
    if (place === 0xff) continue;
    const tile = b.symbols.hudOfs !== undefined
      ? m.vram(0x2000 + m.prg(b.symbols.hudOfs + i))
      : m.oam()[b.symbols.oamHud - 0x200 + 4 * i + 1];
    out.push(tile - zero);
  }
  return out.join("");
}

// A project whose status bar reads "HP $S", S starting at `initial`: a scrolling scene gets
// the sprite form, a one-screen scene the background strip.
function hudRom(dir, form, initial, { popup = false } = {}) {
  const project = newProject(dir, "--mode", "platformer");
  project.meta.vars = { S: initial };
  if (popup)
    project.assets.ui.push({ id: "ui_sign", name: "sign", kind: "textbox", w: 24, h: 8, font: "pixel", pal: 1, popup: true, text: "SIGN", choices: [] });
  project.assets.ui.find((u) => u.kind === "hud").text = "HP $S";
  if (form === "bg") {
    const scene = project.scenes[0];
    const ui = scene.ui;
    shapeScene(project, 32, 30);
    scene.ui = ui;
  }
  return buildRom(dir, project);
}

for (const form of ["spr", "bg"]) {
  test(`status bar digits (${form === "bg" ? "background" : "sprite"} form): 007, 123, 255, then 255 + 1 = 000`, () => {
    const t = tempDir();
    try {
      const b = hudRom(t.dir, form, 255);
      assert.equal(b.symbols.hudOfs !== undefined, form === "bg");
      const m = new Machine(b.rom, b.symbols);
      const v = constant(b.engine, "hudVar");
      m.frames(10);
      assert.equal(shownDigits(m, b), "255", "255 at start-up is shown, not taken for 'redraw'");
      for (const [value, text] of [[7, "007"], [123, "123"], [255, "255"], [256, "000"]]) {
        m.poke("vars", value, v);
        m.frames(3);
        assert.equal(shownDigits(m, b), text, `value ${value}`);
      }
    } finally {
      t.remove();
    }
  });
}

test("background status bar: after a full redraw the strip and the current digits are back", () => {
  const t = tempDir();
  try {
    const b = hudRom(t.dir, "bg", 0);
    const m = new Machine(b.rom, b.symbols);
    const v = constant(b.engine, "hudVar");
    const cells = constant(b.engine, "hudCells");
    const strip = () => Array.from({ length: cells }, (_, i) => m.vram(0x2000 + i));
    m.frames(10);
    assert.equal(shownDigits(m, b), "000");
    const before = strip();
    m.poke("vars", 255, v);
    m.frames(3);
    assert.equal(shownDigits(m, b), "255");
    const shown = strip();
    m.callAt("redraw");  // the whole screen written again with the screen off (several frames)
    m.frames(1);
    for (let i = 0; i < 20 && !m.renderingOn(); ++i) m.frames(1);
    assert.ok(m.renderingOn());
    assert.deepEqual(strip(), before, "the strip as published, with the first digits");
    m.frames(2);
    assert.deepEqual(strip(), shown, "then the current value again");
  } finally {
    t.remove();
  }
});

for (const form of ["spr", "bg"]) {
  test(`status bar (${form === "bg" ? "background" : "sprite"} form) shows the current 255 again after a pop-up closes`, () => {
    const t = tempDir();
    try {
      const b = hudRom(t.dir, form, 0, { popup: true });
      const m = new Machine(b.rom, b.symbols);
      m.frames(10);
      m.poke("vars", 255, constant(b.engine, "hudVar"));
      m.frames(3);
      assert.equal(shownDigits(m, b), "255");
      m.callAt("popen", { a: 0 });
      m.frames(12);
      assert.equal(m.peek("popOn"), 1);
      m.frames(3, { 1: ["a"] });  // confirms and closes (the screen is redrawn with it off)
      for (let i = 0; i < 30 && m.peek("popOn"); ++i) m.frames(1);
      m.frames(12);
      assert.equal(m.peek("popOn"), 0);
      assert.equal(shownDigits(m, b), "255");
    } finally {
      t.remove();
    }
  });
}
