// Hearts and the sprite status bar in the published ROM: where their sprites sit and which
// heart tiles show.
import { test } from "node:test";
import assert from "node:assert/strict";
import { Machine, buildRom, newProject, tempDir } from "./harness.js";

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
