// The pop-up redraw in the published ROM, timed in jsnes: CPU cycles from popdraw's first
// instruction to the screen switched back on, for a one-line sign and for the largest pop-up
// the encoder keeps (24 lines of 26 characters and three choices of 26).
// Run: TW_BIN_DIR=build/bin node bench/rom/popdraw.mjs   (needs `npm ci` in tests/rom)
import { Machine, buildRom, newProject, tempDir } from "../../tests/rom/harness.js";

const CYCLES_PER_FRAME = 29780.5;
const line = (k) => String.fromCharCode(65 + (k % 26)).repeat(26);
const cases = {
  "one-line sign": { text: "HELLO", choices: [] },
  "24 lines + 3 choices": {
    text: Array.from({ length: 24 }, (_, k) => line(k)).join("\n"),
    choices: [0, 1, 2].map((k) => ({ text: line(k + 3), action: { type: "none", var: "", amount: 1, value: 2 } })),
  },
};

for (const [name, w] of Object.entries(cases)) {
  const t = tempDir();
  try {
    const project = newProject(t.dir, "--mode", "platformer");
    project.assets.ui.push({ id: "ui_pop", name: "pop", kind: "menu", w: 30, h: 28, pal: 1, font: "pixel", popup: true, ...w });
    project.meta.startMenu = "ui_pop";
    const b = buildRom(t.dir, project);
    const m = new Machine(b.rom, b.symbols);
    // Every instruction's cycles, summed between the two points.
    let total = 0, start = null, cycles = null;
    const cpu = m.nes.cpu, emulate = cpu.emulate.bind(cpu);
    cpu.emulate = () => {
      const c = emulate();
      total += c;
      return c;
    };
    m.watch("popdraw", () => (start = total));
    m.watch("pddone", () => (cycles = total - start));
    for (let i = 0; i < 20 && cycles === null; ++i) m.frames(1);
    // Closing: from the last pop-up's close to the frame loop's top, the map redrawn.
    let closeStart = null, close = null;
    m.watch("pcfinal", () => (closeStart = total));
    m.watch("main", () => {
      if (closeStart !== null && close === null) close = total - closeStart;
    });
    m.frames(2);
    m.frames(1, { 1: ["a"] });
    for (let i = 0; i < 20 && close === null; ++i) m.frames(1);
    const f = (c) => `${Math.round(c)} cycles = ${(c / CYCLES_PER_FRAME).toFixed(2)} frames`;
    console.log(`${name}: popdraw ${f(cycles)}; closing (popclose's redraw) ${f(close)}`);
  } finally {
    t.remove();
  }
}
