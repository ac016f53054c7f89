// Where the frame loop's cycles go, per routine, in jsnes: the 54-entity scenes of
// entity_frame.mjs (platformer and top-down, two players) or worstframe.mjs ("worst") run for
// 4 seconds while every
// instruction's cycles are charged to the subroutine it runs in (the innermost `jsr` target on
// the call stack: "self", a tail `jmp` counts to its caller) and to every subroutine on the
// stack ("total"), and to the nearest label before it ("by label"). The NMI is left out.
// Run: TW_BIN_DIR=build/bin node bench/rom/profile.mjs [platformer|topdown|worst] [labels]
import { Machine, buildRom, newProject, tempDir } from "../../tests/rom/harness.js";

// The scene of entity_frame.mjs.
const behaviours = ["walker", "patrol", "chaser", "flee", "jumper", "flyer", "orbit", "walker", "patrol"];

function entityProject(dir, mode, players = 2, count = 54) {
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


// The scene of worstframe.mjs.
const motions = ["patrol", "walker", "jumper", "chaser", "flee", "flyer", "orbit", "static"];
const sprites = ["slime", "coin", "bat", "ghost", "frog", "spider", "skull", "mushroom"];
function worstProject(dir) {
  const project = newProject(dir, "--mode", "platformer");
  const scene = project.scenes[0];
  const template = scene.entities[0];
  scene.cols = 256;
  scene.rows = 30;
  scene.tiles = [];
  for (let r = 0; r < 30; ++r)
    for (let c = 0; c < 256; ++c) scene.tiles.push(r >= 28 || (r === 22 && c % 16 < 5) ? "tree" : "grass");
  // 54 entities in a 9 x 6 grid over the first screen and a half; every motion type, every
  // fourth one a coin (+1 to A every touch), the first 8 firing aimed bursts.
  scene.entities = Array.from({ length: 54 }, (_, i) => ({
    ...structuredClone(template),
    id: `en_w${i}`,
    name: `e${i}`,
    spriteId: sprites[i % 8],
    c: 3 + (i % 9) * 5,
    r: 6 + Math.floor(i / 9) * 3,
    behavior: motions[i % 8],
    speed: 1 + (i % 3),
    range: 3,
    moveSec: 2,
    restSec: 1,
    danger: i % 5 === 1,
    effects: i % 4 === 0 ? [{ type: "var", var: "A", amount: 1, once: false }] : [],
    shoot: { ...template.shoot, on: i < 8, mode: "aim", interval: 12, burst: 3, speed: 2, life: 120 },
  }));
  scene.ui = [];
  scene.bgm = project.assets.audio.find((a) => a.kind !== "sfx").id;
  scene.spawn = { c: 2, r: 27 };
  scene.scroll = { dir: "none", speed: 1 };
  project.meta.vars = { A: 0 };
  project.meta.players = 2;
  project.meta.lives = 0;
  project.meta.playerSetup.start = { sceneId: "", spawn: 0 };
  project.meta.playerShoot = { ...project.meta.playerShoot, on: true, interval: 8 };
  return project;
}

const mode = process.argv[2] || "platformer";
const showLabels = process.argv.includes("labels");
const t = tempDir();
try {
  const b = buildRom(t.dir, mode === "worst" ? worstProject(t.dir) : entityProject(t.dir, mode, 2, 54));
  const m = new Machine(b.rom, b.symbols);
  const names = new Map();
  for (const [name, addr] of Object.entries(b.symbols)) if (addr >= 0x8000 && addr < 0xa000 && !names.has(addr)) names.set(addr, name);
  const sorted = [...names.keys()].sort((x, y) => x - y);
  const labelOf = (pc) => {
    let lo = 0, hi = sorted.length - 1;
    while (lo < hi) {
      const mid = (lo + hi + 1) >> 1;
      if (sorted[mid] <= pc) lo = mid;
      else hi = mid - 1;
    }
    return names.get(sorted[lo]);
  };
  const cpu = m.nes.cpu, emulate = cpu.emulate.bind(cpu), mem = cpu.mem;
  const workStart = m.address("mwait") + 4, mainAt = m.address("main"), nmiAt = m.address("nmi");
  let on = false, stack = [], nmiDepth = -1, frames = 0, loop = 0;
  const self = new Map(), total = new Map(), byLabel = new Map(), calls = new Map();
  const frameTotal = new Map();  // this pass: cycles of the frame loop's own calls
  let worstSum = 0, worstParts = new Map();
  const add = (map, k, c) => map.set(k, (map.get(k) || 0) + c);
  cpu.emulate = () => {
    const pc = cpu.REG_PC, op = mem[pc];
    if (pc === workStart) {
      on = true;
      stack = [{ name: "(loop)", sp: 0x1ff }];
    } else if (pc === mainAt && on) {
      on = false;
      frames++;
      const sum = [...frameTotal.values()].reduce((x, y) => x + y, 0);
      if (sum > worstSum) {
        worstSum = sum;
        worstParts = new Map(frameTotal);
      }
      frameTotal.clear();
    }
    const c = emulate();
    if (!on) return c;
    const inNmi = nmiDepth >= 0;
    if (cpu.REG_PC === nmiAt && pc !== nmiAt && !inNmi) nmiDepth = stack.length;
    else if (!inNmi) {
      add(self, stack[stack.length - 1].name, c);
      for (const s of new Set(stack.map((e) => e.name))) add(total, s, c);
      add(frameTotal, stack.length > 1 ? stack[1].name : "(loop)", c);
      add(byLabel, labelOf(pc), c);
      loop += c;
    }
    if (op === 0x20) {
      const callee = names.get(cpu.REG_PC) || cpu.REG_PC.toString(16);
      if (!inNmi) add(calls, callee, 1);
      stack.push({ name: callee, sp: cpu.REG_SP });
    } else if (op === 0x60 || op === 0x40) {
      // Returns pop what they return from; an rts used as a jump (pushed address) pops nothing.
      while (stack.length > 1 && stack[stack.length - 1].sp < cpu.REG_SP) stack.pop();
    }
    if (op === 0x40 && inNmi) nmiDepth = -1;
    return c;
  };
  m.frames(30);
  for (const map of [self, total, byLabel, calls, frameTotal]) map.clear();
  worstSum = 0;
  frames = 0;
  loop = 0;
  for (let f = 0; f < 240; ++f) {
    if (mode !== "worst") m.frames(1, { 1: f % 50 < 5 ? ["right", "a"] : ["right"], 2: f % 70 < 5 ? ["left", "a"] : ["left"] });
    else {
      const jump = f % 40 < 12 ? ["a"] : [];
      m.frames(1, { 1: ["right", ...jump, ...(f % 2 ? ["b"] : [])], 2: [f % 200 < 100 ? "right" : "left", ...jump] });
    }
  }
  const show = (title, map, n) => {
    console.log(`${title} (cycles per frame):`);
    for (const [k, v] of [...map].sort((x, y) => y[1] - x[1]).slice(0, n)) console.log(`  ${String(k).padEnd(12)} ${Math.round(v / frames)}`);
  };
  console.log(`${mode}: ${frames} frames, frame-loop work ${Math.round(loop / frames)} cycles per frame (NMIs left out)`);
  show("total", total, 25);
  console.log(`longest pass ${worstSum} cycles: ` + [...worstParts].sort((x, y) => y[1] - x[1]).slice(0, 12).map(([k, v]) => `${k} ${v}`).join(", "));
  show("calls", calls, 25);
  show("self", self, 25);
  if (showLabels) show("by label", byLabel, 90);
} finally {
  t.remove();
}
