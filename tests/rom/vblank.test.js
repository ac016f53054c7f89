// The vertical-blank interrupt: how long it takes with a column and a pattern to write, tile
// animations sharing its one pattern per frame, and start-up finishing before it is enabled.
import { test } from "node:test";
import assert from "node:assert/strict";
import { Machine, buildRom, newProject, tempDir } from "./harness.js";
import { shapeScene } from "./scenes.js";

// A 256-column scene with `count` 30 fps tile animations on screen (and music when asked).
function build({ music = false, count = 3 } = {}) {
  const t = tempDir();
  const project = newProject(t.dir, "--mode", "topdown");
  const scene = shapeScene(project, 256, 30);
  const first = project.assets.animations[0];
  project.assets.animations = Array.from({ length: count }, (_, i) => ({ ...first, id: `anim_${i}`, fps: 30 }));
  const anims = project.assets.animations;
  anims.forEach((a, i) => {
    for (let c = i; c < 256; c += count + 1) scene.tiles[20 * 256 + c] = a.id;
  });
  scene.bgm = music ? project.assets.audio.find((a) => a.kind !== "sfx").id : "";
  const b = buildRom(t.dir, project);
  t.remove();
  return b;
}

for (const music of [false, true]) {
test(`the NMI writes a column and a pattern${music ? " and plays a music step" : ""} within the vertical blank, with 8 animations due`, () => {
  const b = build({ count: 8, music });
  const m = new Machine(b.rom, b.symbols);
  m.frames(12);
  let start = null;
  let worst = 0, both = 0;
  const rti = b.symbols.irq - 1;  // the NMI's last instruction sits just before irq
  m.watch("nmi", (mm) => {
    start = { at: mm.position(), column: mm.peek("cpend"), pattern: mm.peek("animP"), step: music && mm.peek("audWait") === 1 };
  });
  let worstAll = 0;
  m.watch(rti, (mm) => {
    const cycles = mm.cyclesSince(start.at);
    worst = Math.max(worst, cycles);
    if (start.column && start.pattern && (!music || start.step)) both++, (worstAll = Math.max(worstAll, cycles));
  });
  for (let x = 8; x < 1400; x += 4) {
    m.pokeWord("pxl", "pxh", x);
    m.pokeWord("sprwxL", "sprwxH", x);
    m.frames(1);
  }
  assert.ok(both > (music ? 2 : 20), `frames with a column and a pattern${music ? " and a music step" : ""}: ${both}`);
  assert.ok(worst <= 2270, `longest NMI ${worst} cycles`);
  console.log(`# NMI: longest ${worst} cycles; with everything due ${worstAll} cycles (${both} frames)`);
});
}

test("three 30 fps animations each change within 8 frames", () => {
  const b = build();
  const m = new Machine(b.rom, b.symbols);
  m.frames(12);
  const prg = (a) => b.rom[16 + a - 0x8000];
  const targets = [0, 1, 2].map((i) => prg(0xc800 + 8 * i + 2));
  const tileBytes = (tile) => Array.from(m.chr().slice(tile * 16, tile * 16 + 16)).join(",");
  for (let round = 0; round < 4; ++round) {
    const before = targets.map(tileBytes);
    const changed = targets.map(() => false);
    for (let f = 0; f < 8; ++f) {
      m.frames(1);
      targets.forEach((t, i) => (changed[i] ||= tileBytes(t) !== before[i]));
    }
    assert.deepEqual(changed, [true, true, true], `round ${round}`);
  }
});

test("sound starts before the NMI is switched on", () => {
  const b = build({ music: true });
  assert.ok(b.symbols.audioinit, "a ROM with music has audioinit");
  const m = new Machine(b.rom, b.symbols);
  let nmis = 0;
  let checked = false;
  m.watch("nmi", () => nmis++);
  m.watch("audioinit", (mm) => {
    checked = true;
    assert.equal(nmis, 0);
    assert.equal(mm.nes.ppu.f_nmiOnVblank, 0, "NMI still off while audioinit runs");
  });
  m.frames(12);
  assert.ok(checked && nmis > 0);
});
