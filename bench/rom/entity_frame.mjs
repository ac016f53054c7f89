// The frame loop's work with the most entities a ROM can draw, timed in jsnes: CPU cycles from
// the end of the wait for the frame to the jump back to `main` (an NMI inside counts too), for
// two players among 54 one-cell entities (walkers, patrols, chasers, orbits; solid crates and
// coins around the players; 8 of them shooting) with the bullet pool in use, and for one player
// among 20 such entities.
// Run: TW_BIN_DIR=build/bin node bench/rom/entity_frame.mjs   (needs `npm ci` in tests/rom)
import { Machine, buildRom, newProject, tempDir } from "../../tests/rom/harness.js";

const CYCLES_PER_FRAME = 29780.5;
const behaviours = ["walker", "patrol", "chaser", "flee", "jumper", "flyer", "orbit", "walker", "patrol"];

function project(dir, mode, players = 2, count = 54) {
  const p = newProject(dir, "--mode", mode);
  const scene = p.scenes[0];
  scene.cols = 64;
  scene.rows = 30;
  scene.tiles = [];
  for (let r = 0; r < 30; ++r) for (let c = 0; c < 64; ++c) scene.tiles.push(r >= 28 || (r === 20 && c % 9 === 0) ? "tree" : "grass");
  scene.ui = [];
  scene.spawn = { c: 10, r: 27 };
  scene.scroll = { dir: "none", speed: 1 };
  p.meta.players = players;
  p.meta.lives = 0;
  p.meta.vars = { A: 0 };
  p.meta.playerSetup.start = { sceneId: "", spawn: 0 };
  scene.entities = [];
  for (let i = 0; i < count; ++i) {
    const near = i < 12;  // around the players: every near test runs in full
    const c = near ? 6 + (i % 6) * 2 : (i * 7) % 60 + 2;
    const r = near ? 27 - Math.floor(i / 6) : 10 + (i % 15);
    const shoot = i >= count - 8;
    scene.entities.push({
      id: `en${i}`, name: `e${i}`, spriteId: i % 3 === 0 ? "slime" : "coin", c, r,
      behavior: near ? "static" : behaviours[i % behaviours.length], speed: 1.5, range: 2,
      solid: near && i % 2 === 0, danger: false, spawn: 0, actionId: "", moveActionId: "", moveSec: 0,
      restSec: 0, hp: 1, vanish: "none", vanishActionId: "", script: "",
      effects: near && i % 2 === 1 ? [{ type: "var", var: "A", amount: 1, once: false }] : [],
      shoot: shoot ? { on: true, artKind: "sprite", artId: "bullet", mode: "aim", interval: 15, speed: 2, life: 200, hurt: false } : undefined,
    });
  }
  return p;
}

const cases = [["platformer", 2, 54], ["topdown", 2, 54], ["platformer", 1, 20], ["topdown", 1, 20]];
for (const [mode, players, count] of cases) {
  const t = tempDir();
  try {
    const b = buildRom(t.dir, project(t.dir, mode, players, count));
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
