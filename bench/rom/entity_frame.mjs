// The frame loop's work with the most entities a ROM can draw, timed in jsnes: CPU cycles from
// the end of the wait for the frame to the jump back to `main` (an NMI inside counts too), for
// two players among 54 one-cell entities (walkers, patrols, chasers, orbits; solid crates and
// coins around the players; 8 of them shooting) with the bullet pool in use, and for one player
// among 20 such entities.
// Run: TW_BIN_DIR=build/bin node bench/rom/entity_frame.mjs   (needs `npm ci` in tests/rom)
import { Machine, buildRom, tempDir } from "../../tests/rom/harness.js";
import { entityProject } from "./scenes.mjs";

const CYCLES_PER_FRAME = 29780.5;

const cases = [["platformer", 2, 54], ["topdown", 2, 54], ["platformer", 1, 20], ["topdown", 1, 20]];
for (const [mode, players, count] of cases) {
  const t = tempDir();
  try {
    const b = buildRom(t.dir, entityProject(t.dir, mode, players, count));
    const m = new Machine(b.rom, b.symbols);
    let total = 0, start = null, nmis = 0;
    const cpu = m.nes.cpu, emulate = cpu.emulate.bind(cpu);
    cpu.emulate = () => {
      const c = emulate();
      total += c;
      return c;
    };
    const frames = [];
    m.watch(m.address("mwait") + 4, () => {
      start = total;
      nmis = 0;
    });
    m.watch("nmi", () => ++nmis);
    m.watch("main", () => {
      if (start !== null) frames.push({ cycles: total - start, nmis });
      start = null;
    });
    m.frames(30);
    frames.length = 0;
    // Both players walk right and jump now and then for 4 seconds.
    for (let f = 0; f < 240; ++f) m.frames(1, { 1: f % 50 < 5 ? ["right", "a"] : ["right"], 2: f % 70 < 5 ? ["left", "a"] : ["left"] });
    const cycles = frames.map((f) => f.cycles).sort((a, b) => a - b);
    const worst = cycles[cycles.length - 1], median = cycles[cycles.length >> 1];
    const bullets = Array.from({ length: 8 }, (_, k) => m.peek("bflg", k) & 0x80).filter(Boolean).length;
    console.log(`${mode}: ${m.peek("ecnt")} entities, ${m.peek("pcount")} players, ${frames.length} frames: ` +
      `worst ${Math.round(worst)} cycles (${(worst / CYCLES_PER_FRAME * 100).toFixed(0)} % of a frame), ` +
      `median ${Math.round(median)}; frames with an NMI inside: ${frames.filter((f) => f.nmis).length}; ` +
      `bullets in flight at the end: ${bullets}`);
  } finally {
    t.remove();
  }
}
