// The vertical-blank interrupt: how long it takes with a column and a pattern to write, tile
// animations sharing its one pattern per frame, and start-up finishing before it is enabled.
import { test } from "node:test";
import assert from "node:assert/strict";
import { Machine, buildRom, newProject, tempDir } from "./harness.js";
import { shapeScene } from "./scenes.js";

// A 256-column scene with `count` 30 fps tile animations on screen (and music when asked; with
// `effect` also an effect of 24 one-frame steps, number 2 after the new project's two).
function build({ music = false, count = 3, effect = false } = {}) {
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
  if (effect) {
    const steps = (s) => Array(24).fill(s).join(" ");
    project.assets.audio.push({ id: "au_fx", name: "fx", kind: "sfx", speed: 1, tracks: { p1: steps("C5:1"), p2: "", tri: "", drum: steps("H:1") } });
  }
  const b = buildRom(t.dir, project);
  t.remove();
  return b;
}

// The NMI timed to the end of its PPU work (`nmippu`, the scroll registers written) and to its
// rti, over 348 frames of the player moving 4 px a frame: a column every other frame, a pattern
// in most. Counted: frames where everything of the case is due at once.
const cases = [
  { label: "a column and a pattern" },
  { label: "a column, a pattern and a music step", music: true },
  { label: "a column, a pattern, a music step and an effect step", music: true, effect: true },
];
for (const c of cases) {
  test(`the NMI's screen work fits the vertical blank: ${c.label}, 8 animations due`, () => {
    const b = build({ count: 8, music: c.music, effect: c.effect });
    const m = new Machine(b.rom, b.symbols);
    m.frames(12);
    let start = null;
    let ppu = 0, whole = 0, due = 0, dueWhole = 0;
    const rti = b.symbols.irq - 1;  // the NMI's last instruction sits just before irq
    m.watch("nmi", (mm) => {
      const step = mm.peek("audOn") && mm.peek("audWait") === 1;
      const fx = mm.peek("sfxOn") && mm.peek("sfxWait") === 1;
      start = { at: mm.cpuCycles(), all: mm.peek("cpend") && mm.peek("animP") && (!c.music || step) && (!c.effect || fx) };
    });
    m.watch("nmippu", (mm) => (ppu = Math.max(ppu, mm.cpuCycles() - start.at)));
    m.watch(rti, (mm) => {
      const cycles = mm.cpuCycles() - start.at;
      whole = Math.max(whole, cycles);
      if (start.all) due++, (dueWhole = Math.max(dueWhole, cycles));
    });
    for (let x = 8; x < 1400; x += 4) {
      if (c.effect && x % 64 === 8) m.callAt("sfxplay", { a: 2 });
      m.pokeWord("pxl", "pxh", x);
      m.pokeWord("sprwxL", "sprwxH", x);
      m.frames(1);
    }
    assert.ok(due > (c.music ? 2 : 20), `frames with everything due: ${due}`);
    assert.ok(ppu <= 2270, `screen work done after ${ppu} cycles`);
    if (!c.effect) assert.ok(whole <= 2270, `longest NMI ${whole} cycles`);
    console.log(`# NMI (${c.label}): screen work ${ppu} cycles, whole ${whole} cycles; ${due} frames with everything due (longest ${dueWhole})`);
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
