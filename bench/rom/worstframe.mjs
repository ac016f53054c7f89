// The longest frame of the published game loop, timed in jsnes: two players running and
// jumping through a scrolling 256 x 30 platformer with 54 entities of every motion on screen
// (8 of them firing aimed bursts, so the 8 bullet slots stay busy) and player 1 shooting too:
// the most the sprite page takes (2 player sprites + 54 entities + 8 bullets = 64; hearts or a
// sprite status bar would leave room for fewer entities). CPU cycles from the frame
// loop's start (the wait for the frame counter left) to its return to `main`, the NMI's own
// cycles left out and, separately, with the NMIs that fell inside.
// Run: TW_BIN_DIR=build/bin node bench/rom/worstframe.mjs   (needs `npm ci` in tests/rom)
import { Machine, buildRom, newProject, tempDir } from "../../tests/rom/harness.js";

const CYCLES_PER_FRAME = 29780.5;
const FRAMES = 600;
const motions = ["patrol", "walker", "jumper", "chaser", "flee", "flyer", "orbit", "static"];
const sprites = ["slime", "coin", "bat", "ghost", "frog", "spider", "skull", "mushroom"];

const t = tempDir();
try {
  const project = newProject(t.dir, "--mode", "platformer");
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
