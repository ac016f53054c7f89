// The longest frame of the published game loop, timed in jsnes: two players running and
// jumping through a scrolling 256 x 30 platformer with 54 entities of every motion on screen
// (8 of them firing aimed bursts, so the 8 bullet slots stay busy) and player 1 shooting too:
// the most the sprite page takes (2 player sprites + 54 entities + 8 bullets = 64; hearts or a
// sprite status bar would leave room for fewer entities). CPU cycles from the frame
// loop's start (the wait for the frame counter left) to its return to `main`, the NMI's own
// cycles left out and, separately, with the NMIs that fell inside.
// Run: TW_BIN_DIR=build/bin node bench/rom/worstframe.mjs   (needs `npm ci` in tests/rom)
import { Machine, buildRom, tempDir } from "../../tests/rom/harness.js";
import { worstProject } from "./scenes.mjs";

const CYCLES_PER_FRAME = 29780.5;
const FRAMES = 600;

const t = tempDir();
try {
  const project = worstProject(t.dir);
  const b = buildRom(t.dir, project);
  const m = new Machine(b.rom, b.symbols);
  m.frames(20);

  const workStart = b.symbols.mwait + 4;  // after "cmp frame / beq mwait"
  const rti = b.symbols.irq - 1;
  let start = null, nmiAt = null, inNmi = 0;
  let worst = { work: 0, withNmi: 0, frame: -1 }, frames = 0, sum = 0, bulletsSeen = 0, overruns = 0;
  m.watch(workStart, (mm) => {
    start = mm.cpuCycles();
    inNmi = 0;
  });
  m.watch("nmi", (mm) => (nmiAt = mm.cpuCycles()));
  m.watch(rti, (mm) => {
    if (start !== null && nmiAt !== null) inNmi += mm.cpuCycles() - nmiAt + 7;
  });
  m.watch("main", (mm) => {
    if (start === null) return;
    const whole = mm.cpuCycles() - start;
    const work = whole - inNmi;
    if (inNmi > 0) overruns++;
    frames++;
    sum += work;
    const active = [0, 1, 2, 3, 4, 5, 6, 7].filter((k) => mm.peek("bflg", k) & 0x80).length;
    bulletsSeen = Math.max(bulletsSeen, active);
    if (work > worst.work) worst = { work, withNmi: work + (inNmi || 0), frame: mm.frameCount, active };
    start = null;
  });
  for (let f = 0; f < FRAMES; ++f) {
    const jump = f % 40 < 12 ? ["a"] : [];
    const shoot = f % 2 ? ["b"] : [];
    m.frames(1, { 1: ["right", ...jump, ...shoot], 2: [f % 200 < 100 ? "right" : "left", ...jump] });
  }
  const pct = (c) => `${Math.round(c)} cycles (${((100 * c) / CYCLES_PER_FRAME).toFixed(1)} % of a frame)`;
  console.log(`entities ${m.peek("ecnt")}, players ${m.peek("pcount")}, most bullets at once ${bulletsSeen}`);
  console.log(`frames timed ${frames}; mean frame-loop work ${pct(sum / frames)}`);
  console.log(`longest frame-loop work ${pct(worst.work)} at frame ${worst.frame} with ${worst.active} bullets; frames whose loop an NMI interrupted: ${overruns}`);
} finally {
  t.remove();
}
