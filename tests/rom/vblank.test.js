// The vertical-blank interrupt: how long it takes with a column and a pattern to write, tile
// animations sharing its one pattern per frame, and start-up finishing before it is enabled.
import { test } from "node:test";
import assert from "node:assert/strict";
import { Machine, buildRom, newProject, tempDir } from "./harness.js";
import { shapeScene } from "./scenes.js";

// A 256-column scene (or with `vertical` a 32 x 60 one) with `count` 30 fps tile animations on
// screen (and music when asked; with `effect` also an effect of 24 one-frame steps, number 2
// after the new project's two).
function build({ music = false, count = 3, effect = false, vertical = false } = {}) {
  const t = tempDir();
  const project = newProject(t.dir, "--mode", "topdown");
  const [cols, rows] = vertical ? [32, 60] : [256, 30];
  const scene = shapeScene(project, cols, rows);
  const first = project.assets.animations[0];
  project.assets.animations = Array.from({ length: count }, (_, i) => ({ ...first, id: `anim_${i}`, fps: 30 }));
  const anims = project.assets.animations;
  anims.forEach((a, i) => {
    if (vertical) for (let r = i; r < rows; r += count + 1) scene.tiles[r * cols + 20] = a.id;
    else for (let c = i; c < cols; c += count + 1) scene.tiles[20 * cols + c] = a.id;
  });
  scene.bgm = music ? project.assets.audio.find((a) => a.kind !== "sfx").id : "";
  if (effect) {
    const steps = (s) => Array(24).fill(s).join(" ");
    project.assets.audio.push({ id: "au_fx", name: "fx", kind: "sfx", speed: 1, tracks: { p1: steps("C5:1"), p2: "", tri: "", drum: steps("H:1") } });
  }
  const b = buildRom(t.dir, project);
  t.remove();
  return b;
}

// The NMI timed to the end of its PPU work (`nmippu`, the scroll registers written) and to its
// rti, over 348 frames of the player moving 4 px a frame: a column (or row) every other frame, a
// pattern in most. Counted: frames where everything of the case is due at once.
const cases = [
  { label: "a column and a pattern" },
  { label: "a column, a pattern and a music step", music: true },
  { label: "a column, a pattern, a music step and an effect step", music: true, effect: true },
  { label: "a row and a pattern", vertical: true },
  { label: "a row, a pattern and a music step", music: true, vertical: true },
];
// The player's path: 4 px a frame right through the 256-column scene, or down and up the
// 60-row one (the camera's y runs 0-240) three times.
function path(vertical) {
  if (!vertical) return Array.from({ length: 348 }, (_, k) => [8 + 4 * k, 100]);
  const out = [];
  for (let k = 0; k < 3; ++k) {
    for (let y = 8; y < 472; y += 4) out.push([100, y]);
    for (let y = 472; y > 8; y -= 4) out.push([100, y]);
  }
  return out;
}
for (const c of cases) {
  test(`the NMI's screen work fits the vertical blank: ${c.label}, 8 animations due`, () => {
    const b = build({ count: 8, music: c.music, effect: c.effect, vertical: c.vertical });
    const m = new Machine(b.rom, b.symbols);
    m.frames(12);
    let start = null;
    let ppu = 0, whole = 0, due = 0, dueWhole = 0, tail = 0, ppuAt = 0;
    const rti = b.symbols.irq - 1;  // the NMI's last instruction sits just before irq
    m.watch("nmi", (mm) => {
      const step = mm.peek("audOn") && mm.peek("audWait") === 1;
      const fx = mm.peek("sfxOn") && mm.peek("sfxWait") === 1;
      const line = mm.peek(c.vertical ? "rpend" : "cpend");
      start = { at: mm.cpuCycles(), all: line && (!c.music || step) && (!c.effect || fx), pattern: false };
    });
    m.watch("atwrite", () => (start.pattern = true));
    m.watch("nmippu", (mm) => {
      ppuAt = mm.cpuCycles();
      ppu = Math.max(ppu, ppuAt - start.at);
    });
    m.watch(rti, (mm) => {
      const cycles = mm.cpuCycles() - start.at;
      tail = Math.max(tail, mm.cpuCycles() - ppuAt);
      whole = Math.max(whole, cycles);
      if (start.all && start.pattern) due++, (dueWhole = Math.max(dueWhole, cycles));
    });
    path(c.vertical).forEach(([x, y], k) => {
      if (c.effect && k % 16 === 0) m.callAt("sfxplay", { a: 2 });
      m.pokeWord("pxl", "pxh", x);
      m.pokeWord("sprwxL", "sprwxH", x);
      m.pokeWord("pyl", "pyh", y);
      m.pokeWord("spryL", "spryH", y);
      m.frames(1);
    });
    assert.ok(due > (c.music ? 2 : 20), `frames with everything due: ${due}`);
    assert.ok(ppu <= 2270, `screen work done after ${ppu} cycles`);
    if (!c.effect) assert.ok(whole <= 2270, `longest NMI ${whole} cycles`);
    // Whatever the phase of rows, animations and music: the longest screen work followed by the
    // longest sound part still fits.
    if (!c.effect) assert.ok(ppu + tail <= 2270, `longest screen work ${ppu} + longest sound part ${tail} cycles`);
    console.log(`# NMI (${c.label}): screen work ${ppu} cycles, whole ${whole} cycles, after the screen work up to ${tail}; ${due} frames with everything due (longest ${dueWhole})`);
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
