// Preparing the map's next column or row in the frame loop, timed in jsnes: CPU cycles from
// prepcol / preprow's first instruction to the next routine of the frame loop (updateoam), on
// the frames that prepared a column or row, while the player is moved along the map; and the
// whole-screen redraw after a camera jump (the same span on a frame that jumped).
// Run: TW_BIN_DIR=build/bin node bench/rom/streaming.mjs   (needs `npm ci` in tests/rom)
import { Machine, buildRom, newProject, tempDir } from "../../tests/rom/harness.js";
import { shapeScene } from "../../tests/rom/scenes.js";

const cases = [
  { name: "256 x 30, horizontal", cols: 256, rows: 30, axis: "x", to: 256 * 8 - 8 },
  { name: "64 x 60, horizontal, rows from rowBase", cols: 64, rows: 60, axis: "x", to: 500, spawnRow: 52 },
  { name: "32 x 128, vertical", cols: 32, rows: 128, axis: "y", to: 128 * 8 - 8 },
];

for (const c of cases) {
  const t = tempDir();
  try {
    const project = newProject(t.dir, "--mode", "topdown");
    const scene = shapeScene(project, c.cols, c.rows);
    if (c.spawnRow) scene.spawn = { c: 2, r: c.spawnRow };
    const b = buildRom(t.dir, project);
    const m = new Machine(b.rom, b.symbols);
    m.frames(12);
    const prep = c.axis === "x" ? "prepcol" : "preprow";
    const pend = c.axis === "x" ? "cpend" : "rpend";
    let start = null, jumped = false;
    const lines = [], redraws = [];
    m.watch(prep, () => {
      start = m.cpuCycles();
      jumped = false;
    });
    m.watch("redraw", () => (jumped = true));
    m.watch("updateoam", () => {
      if (start === null) return;
      const cycles = m.cpuCycles() - start;
      if (jumped) redraws.push(cycles);
      else if (m.peek(pend)) lines.push(cycles);
      start = null;
    });
    const place = (v) => {
      const x = c.axis === "x" ? v : 100, y = c.axis === "x" ? (c.spawnRow ? 400 : 100) : v;
      m.pokeWord("pxl", "pxh", x);
      m.pokeWord("pyl", "pyh", y);
      m.pokeWord("sprwxL", "sprwxH", x);
      m.pokeWord("spryL", "spryH", y);
      m.frames(1);
    };
    for (let v = 8; v <= c.to; v += 4) place(v);
    for (let v = c.to; v >= 0; v -= 4) place(v);
    place(c.to);  // a jump across the map: the screen is redrawn
    m.frames(2);
    const max = Math.max(...lines), mean = lines.reduce((a, b) => a + b, 0) / lines.length;
    console.log(
      `${c.name}: ${lines.length} prepared, longest ${max} cycles, mean ${Math.round(mean)}; ` +
        `redraw after a jump ${redraws.length ? Math.max(...redraws) : "-"} cycles`,
    );
  } finally {
    t.remove();
  }
}
