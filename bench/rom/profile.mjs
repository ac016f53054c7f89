// Where the frame loop's cycles go, per routine, in jsnes: the 54-entity scenes of
// entity_frame.mjs (platformer and top-down, two players) or worstframe.mjs ("worst") run for
// 4 seconds while every
// instruction's cycles are charged to the subroutine it runs in (the innermost `jsr` target on
// the call stack: "self", a tail `jmp` counts to its caller) and to every subroutine on the
// stack ("total"), and to the nearest label before it ("by label"). The NMI is left out.
// Run: TW_BIN_DIR=build/bin node bench/rom/profile.mjs [platformer|topdown|worst] [labels]
import { Machine, buildRom, tempDir } from "../../tests/rom/harness.js";
import { entityProject, worstProject } from "./scenes.mjs";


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
