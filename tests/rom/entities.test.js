// Entities in the published ROM: touch effects (coins once and every touch, with one and two
// players), solid entities (standing on a crate, stopping flush beside it), damage and the
// heart refill, teleports with the arrival latch, entities 32-62, sprite slots, the motions
// and the sprite cells at the screen edge, traced frame by frame on RAM and page $02.
import { test } from "node:test";
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { Machine, buildRom, cli, newProject, tempDir } from "./harness.js";

const fx = {
  var: (name, amount, once) => ({ type: "var", var: name, amount, once }),
  teleport: (spawn, once) => ({ type: "spawn", spawn, sceneId: "", once }),
};

function entity(id, spriteId, c, r, extra = {}) {
  return {
    id, name: id, spriteId, c, r, behavior: "static", speed: 0.1, range: 0, solid: false, spawn: 0,
    actionId: "", moveActionId: "", moveSec: 0, restSec: 0, danger: false, hp: 1, vanish: "none",
    vanishActionId: "", script: "", effects: [], ...extra,
  };
}

// A 64 x 30 scene (a two-row floor on rows 28-29 in the platformer, open grass in top-down)
// with the given entities, solid cells and holes in the floor; the players start at (2, spawnRow).
function world(mode, { entities = [], solids = [], holes = [], players = 1, lives = 0, respawn = "start",
                       spawnRow = 27, cols = 64, vars = { A: 0, B: 0 }, sprites = [] } = {}) {
  const t = tempDir();
  const project = newProject(t.dir, "--mode", mode);
  project.assets.sprites.push(...sprites);
  const scene = project.scenes[0];
  scene.cols = cols;
  scene.rows = 30;
  const solid = new Set(solids.map(([c, r]) => `${c},${r}`));
  const hole = new Set(holes);
  scene.tiles = [];
  for (let r = 0; r < 30; ++r)
    for (let c = 0; c < cols; ++c) {
      const floor = mode === "platformer" && r >= 28 && !hole.has(c);
      scene.tiles.push(floor || solid.has(`${c},${r}`) ? "tree" : "grass");
    }
  scene.entities = entities;
  scene.ui = [];
  scene.spawn = { c: 2, r: spawnRow };
  scene.scroll = { dir: "none", speed: 1 };
  project.meta.vars = vars;
  project.meta.players = players;
  project.meta.lives = lives;
  project.meta.playerSetup.start = { sceneId: "", spawn: 0 };
  project.meta.playerSetup.respawn = respawn;
  try {
    const b = buildRom(t.dir, project);
    const m = new Machine(b.rom, b.symbols);
    m.frames(20);  // start-up copies the patterns and fills both nametables
    m.project = project;
    return m;
  } finally {
    t.remove();
  }
}

const px = (m, p = 0) => m.word("pxl", "pxh", p);
const py = (m, p = 0) => m.word("pyl", "pyh", p);
const ex = (m, i) => m.word("exl", "exh", i);
const ey = (m, i) => m.word("eyl", "eyh", i);
const vars = (m) => [m.peek("vars", 0), m.peek("vars", 1)];
const gone = (m, i) => (m.peek("econ", i) & 1) === 1;
// Sprite memory as the frame loop left it (page $02; the PPU gets it at the next blank).
const page2 = (m) => Array.from(m.nes.cpu.mem.slice(0x200, 0x300));

// Holds a direction for player `p` (1 or 2) until its x passes `x`, at most `limit` frames;
// the other player's buttons stay as `others`.
function walkTo(m, p, x, others = {}, limit = 600) {
  const dir = px(m, p - 1) < x ? "right" : "left";
  for (let i = 0; i < limit; ++i) {
    const at = px(m, p - 1);
    if (dir === "right" ? at >= x : at <= x) break;
    m.frames(1, { ...others, [p]: [dir] });
  }
  m.frames(1, others);
}

test("coins: once-only and every touch, with one player", () => {
  const m = world("platformer", {
    entities: [
      entity("once", "coin", 6, 27, { effects: [fx.var("A", 1, true)] }),
      entity("every", "coin", 12, 27, { effects: [fx.var("B", 2, false)] }),
    ],
  });
  assert.deepEqual(vars(m), [0, 0]);
  walkTo(m, 1, 140);
  assert.deepEqual(vars(m), [1, 2], "the once coin counts once, the other once per pass");
  assert.ok(gone(m, 0) && !gone(m, 1));
  assert.equal(page2(m)[m.symbols.oamEntity - 0x200], 0xf0, "a picked-up coin is not drawn");
  walkTo(m, 1, 20);
  assert.deepEqual(vars(m), [1, 4], "walking back: the gone coin stays gone, the other fires again");
  m.frames(30);
  assert.deepEqual(vars(m), [1, 4]);
});

test("vanishing on touch without a variable effect: gone after the touch, like the play-test", () => {
  const m = world("platformer", {
    entities: [
      entity("now", "coin", 6, 27, { vanish: "now" }),
      entity("action", "coin", 12, 27, { vanish: "action" }),
      entity("stays", "coin", 18, 27),
    ],
  });
  assert.ok(!gone(m, 0) && !gone(m, 1) && !gone(m, 2));
  walkTo(m, 1, 60);
  assert.ok(gone(m, 0) && !gone(m, 1), "the first one is gone after its touch, the next not yet");
  walkTo(m, 1, 180);
  assert.ok(gone(m, 0) && gone(m, 1) && !gone(m, 2), "both vanishing entities are gone, the plain one stays");
  assert.equal(page2(m)[m.symbols.oamEntity - 0x200], 0xf0, "a vanished entity is not drawn");
});

test("coins with two players: one touch while either player stays on the coin", () => {
  const m = world("platformer", {
    players: 2,
    entities: [entity("every", "coin", 12, 27, { effects: [fx.var("A", 1, false)] })],
  });
  assert.equal(px(m, 1), 28, "player 2 starts 12 px to the right");
  // Player 1 crosses the coin while player 2 stands still: one touch, not one per frame.
  walkTo(m, 1, 130);
  assert.deepEqual(vars(m), [1, 0]);
  walkTo(m, 1, 20);
  assert.deepEqual(vars(m), [2, 0]);
  // Player 2 stands on the coin, then player 1 joins: still the same touch.
  walkTo(m, 2, 94);
  assert.deepEqual(vars(m), [3, 0]);
  walkTo(m, 1, 92);
  assert.deepEqual(vars(m), [3, 0]);
  // Player 2 leaves and comes back while player 1 stays on it: nothing.
  walkTo(m, 2, 130);
  walkTo(m, 2, 96);
  assert.deepEqual(vars(m), [3, 0]);
  // Both leave, player 1 comes back: a new touch.
  walkTo(m, 2, 140);
  walkTo(m, 1, 40);
  walkTo(m, 1, 92);
  assert.deepEqual(vars(m), [4, 0]);
});

test("a solid crate: flush on both sides, ground on top", () => {
  const m = world("platformer", { entities: [entity("crate", "crate", 10, 26, { solid: true })] });
  assert.equal(py(m), 215);
  m.frames(80, { 1: ["right"] });
  assert.equal(px(m), 80 - 7, "the hit box's right edge stops on the crate's left edge");
  assert.equal(m.peek("blkmask") & 1, 1, "blkmask bit 0: blocked to the right");
  // Dropped from above, the player lands on its top (crate y 207, 16 px tall) and stays.
  m.pokeWord("pxl", "pxh", 84);
  m.pokeWord("pyl", "pyh", 120);
  m.frames(40, {});
  let standing = 0;
  for (let i = 0; i < 60; ++i) {
    m.frames(1, {});
    if (py(m) === 207 - 8 && m.peek("ongnd") === 1) ++standing;
  }
  assert.equal(standing, 60, `standing on the crate (y ${py(m)}, x ${px(m)})`);
  assert.equal(m.peek("blkmask") & 8, 8, "blkmask bit 3: blocked below");
  // Off the far side, down to the floor, then back left against the crate.
  // A jump from the crate's top rises and lands on it again.
  const jump = [];
  for (let i = 0; i < 40; ++i) {
    m.frames(1, { 1: ["a"] });
    jump.push(py(m));
  }
  assert.ok(Math.min(...jump) < 199 - 20 && jump[39] === 199, `jump ${jump.join(",")}`);
  m.frames(1, {});
  m.frames(40, { 1: ["right"] });
  m.frames(20, {});
  assert.equal(py(m), 215);
  m.frames(60, { 1: ["left"] });
  assert.equal(px(m), 80 + 16 - 1, "the hit box's left edge stops on the crate's right edge");
});

// A touch is the strict overlap of the hit box and the entity's box, solid or not, as in the
// play-test: a player stopped flush against a solid crate or standing on it does not overlap
// it, so its effects stay silent; a solid crate that moves through a player touches it once
// per pass.
test("a solid entity's touch effects: none against or on top of it, once per pass when it moves through", () => {
  const m = world("platformer", {
    entities: [entity("crate", "crate", 10, 26, { solid: true, effects: [fx.var("A", 1, false)] })],
  });
  m.frames(80, { 1: ["right"] });
  assert.equal(px(m), 80 - 7, "flush against the crate");
  m.pokeWord("pxl", "pxh", 84);
  m.pokeWord("pyl", "pyh", 150);
  m.frames(100, {});
  assert.equal(py(m), 207 - 8, "standing on the crate");
  assert.deepEqual(vars(m), [0, 0]);

  // A solid patrol crate on a 32-cell floor: to the far wall, back left through the player
  // standing at x 16 (box 17-22), to the near wall and right through it again. The play-test
  // fires at the same crate positions: x 22 going left, x 2 going right.
  const n = world("platformer", {
    cols: 32,
    entities: [entity("mover", "crate", 8, 26, { solid: true, behavior: "patrol", speed: 1, range: 12,
                                                 effects: [fx.var("B", 1, false)] })],
  });
  const touches = [];
  for (let f = 0; f < 700; ++f) {
    n.frames(1, {});
    if (vars(n)[1] !== touches.length) touches.push(ex(n, 0));
  }
  assert.deepEqual(touches, [22, 2], "one touch per pass, at the crate's x");
  // The play-test of the same project, headless: the same touches at the same crate positions.
  const t = tempDir();
  try {
    const path = join(t.dir, "project.json");
    writeFileSync(path, JSON.stringify(n.project));
    const steps = cli("play", path, "--frames", "500", "--entities").toString().trim().split("\n").map((l) => JSON.parse(l));
    const played = [];
    for (const st of steps) if ((st.vars.B ?? 0) !== played.length) played.push(st.ents[0].x);
    assert.deepEqual(played, [22, 2], "the play-test");
  } finally {
    t.remove();
  }
  assert.equal(px(n), 16, "the player stands still");
});

test("top-down: solid crates stop the player flush in all four directions", () => {
  const m = world("topdown", {
    spawnRow: 10,
    entities: [
      entity("east", "crate", 10, 10, { solid: true }),
      entity("south", "crate", 2, 14, { solid: true }),
      entity("north", "crate", 2, 6, { solid: true }),
    ],
  });
  m.frames(80, { 1: ["right"] });
  assert.equal(px(m), 80 - 7);
  for (let i = 0; i < 200 && px(m) > 18; ++i) m.frames(1, { 1: ["left"] });
  m.frames(60, { 1: ["down"] });
  assert.equal(py(m), ey(m, 1) - 8, "feet on the crate below");
  m.frames(80, { 1: ["up"] });
  assert.equal(py(m), ey(m, 2) + 16, "head under the crate above");
  assert.equal(px(m), 18);
});

test("damage: hearts 2 -> 1 -> 2 (the last heart refills), back to the start each time", () => {
  const m = world("platformer", {
    lives: 2,
    entities: [entity("slime", "slime", 8, 27, { danger: true })],
  });
  const hearts = [m.peek("phrt")];
  const xs = [];
  for (let i = 0; i < 400 && hearts.length < 3; ++i) {
    m.frames(1, { 1: ["right"] });
    const h = m.peek("phrt");
    if (h !== hearts[hearts.length - 1]) {
      hearts.push(h);
      xs.push(px(m));
      assert.equal(m.peek("pinv"), 90);
      m.frames(100);  // past the invincibility
    }
  }
  assert.deepEqual(hearts, [2, 1, 2]);
  // Respawn mode start: back at x 16 (and moved on by that frame's step).
  assert.ok(xs.every((x) => x >= 16 && x <= 18), `${xs}`);
});

test("teleports: there and back, the arrival latch, a once-only door", () => {
  const m = world("topdown", {
    spawnRow: 10,
    entities: [
      entity("doorA", "coin", 8, 10, { spawn: 1, effects: [fx.teleport(2, true)] }),
      entity("doorB", "coin", 30, 10, { spawn: 2, effects: [fx.teleport(1, false)] }),
    ],
  });
  const y0 = py(m);
  // Into door A (its box from x = 64): at x + 6 = 64 the player is at door B.
  const path = [];
  for (let i = 0; i < 80; ++i) {
    m.frames(1, { 1: ["right"] });
    path.push(px(m));
  }
  const jump = path.findIndex((x, i) => i > 0 && x - path[i - 1] > 100);
  assert.ok(jump > 0, `teleported: ${path.join(",")}`);
  assert.equal(path[jump - 1], 58, "touched with x + 6 on its first column (acted on the next frame)");
  assert.equal(path[jump], 240 + 1, "at door B's position (and that frame's step on)");
  assert.equal(py(m), y0);
  // Standing on door B after arriving does not send the player back; walk off to the right.
  assert.ok(path.slice(jump).every((x) => x >= 240), "no ping-pong");
  walkTo(m, 1, 260);
  // Back into door B from the right: to door A, which is latched on arrival.
  walkTo(m, 1, 246);
  for (let i = 0; i < 20 && px(m) > 100; ++i) m.frames(1, { 1: ["left"] });
  assert.equal(px(m), 64, "at door A");
  m.frames(30, {});
  assert.equal(px(m), 64);
  // Off door A to the left, then into it again: once-only, so the player walks on.
  walkTo(m, 1, 40);
  walkTo(m, 1, 120);
  assert.ok(px(m) >= 120 && px(m) < 200, `walked through the used door (x ${px(m)})`);
});

test("entities 32-62 keep their own state bits and sprites", () => {
  const entities = [];
  for (let i = 0; i < 63; ++i) entities.push(entity(`e${i}`, "coin", i, 3));
  entities[40] = entity("e40", "coin", 12, 10, { effects: [fx.var("A", 1, true)] });
  entities[62] = entity("e62", "coin", 20, 10, { effects: [fx.var("B", 1, false)] });
  const m = world("topdown", { spawnRow: 10, entities });
  assert.equal(m.peek("ecnt"), 63);
  assert.deepEqual(vars(m), [0, 0]);
  walkTo(m, 1, 200);
  assert.deepEqual(vars(m), [1, 1]);
  assert.ok(gone(m, 40) && !gone(m, 39) && !gone(m, 41) && !gone(m, 62));
  for (let i = 0; i < 63; ++i) if (i !== 40) assert.equal(m.peek("econ", i) & 0xb1, 0, `entity ${i}`);
  const oam = page2(m), base = m.symbols.oamEntity - 0x200;
  assert.equal(base + 63 * 4, 256, "the last entity takes the last sprite");
  assert.equal(oam[base + 40 * 4], 0xf0, "entity 40 hidden once picked up");
  const camx = m.word("camxL", "camxH");
  assert.equal(oam[base + 62 * 4 + 3], 160 - camx, "entity 62 drawn at its column");
  assert.equal(oam[base + 30 * 4 + 3], 30 * 8 - camx);
});

test("two players and entities never share a sprite slot", () => {
  const m = world("platformer", {
    players: 2,
    lives: 3,
    entities: [entity("crate", "crate", 20, 26, { solid: true }), entity("coin", "coin", 30, 27)],
  });
  const hero = m.symbols.oamHero - 0x200, ent = m.symbols.oamEntity - 0x200;
  assert.equal(hero, 24, "after 2 x 3 hearts");
  assert.equal(ent, hero + 8, "entities start after both players");
  m.frames(2);
  const oam = page2(m);
  assert.deepEqual([oam[hero + 3], oam[hero + 4 + 3]], [16, 28], "players 1 and 2 in their own slots");
  assert.deepEqual([0, 1, 2, 3].map((k) => oam[ent + 4 * k + 3]), [160, 168, 160, 168], "the crate's 4 cells");
  assert.deepEqual([0, 1, 2, 3].map((k) => oam[ent + 4 * k]), [207, 207, 215, 215]);
  assert.equal(oam[ent + 16 + 3], 240, "the coin after the crate");
});

test("motions: a walker lands on the floor and walks off, a patrol turns at the cliff, the orbit closes", () => {
  const m = world("platformer", {
    holes: [30, 31, 32, 33],
    entities: [
      entity("walker", "slime", 5, 10, { behavior: "walker", speed: 1 }),
      entity("patrol", "slime", 24, 27, { behavior: "patrol", speed: 1 }),
      entity("orbit", "coin", 40, 15, { behavior: "orbit", speed: 1 }),
    ],
  });
  const ys = [], patrolX = [], orbit = [];
  for (let i = 0; i < 300; ++i) {
    m.frames(1);
    ys.push(ey(m, 0));
    patrolX.push(ex(m, 1));
    orbit.push([ex(m, 2), ey(m, 2)]);
  }
  const landed = ys.indexOf(215);
  assert.ok(landed > 0, "the walker lands");
  // Lands on the floor's top like a player (8 x 28 - 9), not 3 px high, and falls 1 px a frame.
  assert.ok(ys.slice(0, landed).every((y, i) => i === 0 || y - ys[i - 1] === 1));
  assert.ok(ys.slice(landed, landed + 30).every((y) => y === 215));
  assert.ok(ys[299] > 215, "walked off into the pit");
  assert.ok(Math.max(...patrolX) <= 30 * 8 - 8, "the patrol turns at the cliff");
  assert.ok(Math.min(...patrolX) < 24 * 8, "and walks back");
  assert.ok(m.word("eyl", "eyh", 1) === 215);
  for (let i = 0; i + 32 < orbit.length; ++i) assert.deepEqual(orbit[i + 32], orbit[i]);
  const oxs = orbit.map((o) => o[0]), oys = orbit.map((o) => o[1]);
  assert.equal(Math.max(...oxs) - Math.min(...oxs), 10);
  assert.equal(Math.max(...oys) - Math.min(...oys), 10);
});

test("top-down scenes have no gravity: a walker keeps its row", () => {
  const m = world("topdown", {
    spawnRow: 10,
    entities: [
      entity("walker", "slime", 5, 6, { behavior: "walker", speed: 1 }),
    ],
  });
  const y0 = ey(m, 0), xs = [];
  for (let i = 0; i < 200; ++i) {
    m.frames(1);
    assert.equal(ey(m, 0), y0, `the walker's y at frame ${i + 1}`);
    xs.push(ex(m, 0));
  }
  assert.ok(Math.max(...xs) - Math.min(...xs) > 8, "the walker walks");
});

test("sprite cells past the right edge are hidden, not wrapped", () => {
  const m = world("platformer", { entities: [entity("crate", "crate", 31, 26, { solid: true })] });
  const ent = m.symbols.oamEntity - 0x200;
  const oam = page2(m);
  const cells = [0, 1, 2, 3].map((k) => oam.slice(ent + 4 * k, ent + 4 * k + 4));
  assert.deepEqual([cells[0][0], cells[0][3]], [207, 248]);
  assert.equal(cells[1][0], 0xf0, "the cell at x 256 is hidden");
  assert.deepEqual([cells[2][0], cells[2][3]], [215, 248]);
  assert.equal(cells[3][0], 0xf0);
});

test("touches use 16-bit distances and the real boxes", () => {
  const wide = {
    id: "wide", key: "wide", name: "wide", pal: 1, solid: false, behavior: "static", speed: 0.1, range: 0,
    pixels: Array(8).fill("1".repeat(32)),
    actions: [{ id: "act_default", name: "默认动作", fps: 6, frames: [Array(8).fill("1".repeat(32))] }],
    actionId: "act_default",
  };
  const m = world("topdown", {
    spawnRow: 10,
    lives: 3,
    respawn: "current",
    sprites: [wide],
    entities: [
      entity("wide", "wide", 20, 10, { danger: true }),
      entity("far", "slime", 40, 10, { danger: true }),
    ],
  });
  const hurtAt = [];
  let hearts = m.peek("phrt");
  for (let i = 0; i < 400 && hurtAt.length < 2; ++i) {
    const before = px(m);  // where esolid sees the player, before this frame's move
    m.frames(1, { 1: ["right"] });
    if (m.peek("phrt") !== hearts) {
      hearts = m.peek("phrt");
      hurtAt.push(before);
      m.poke("pinv", 0);
    }
    // Past the wide one without waiting for the invincibility.
    if (hurtAt.length === 1 && px(m) < 200) m.pokeWord("pxl", "pxh", 200);
  }
  // The wide entity (x 160, 32 px) hurts when the hit box (x + 6) reaches it; the one at x 320
  // (another 256 px page) when x + 6 reaches 320.
  assert.deepEqual(hurtAt, [154, 314]);
});
