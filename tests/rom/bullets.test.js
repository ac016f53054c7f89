// Bullets in the published ROM: player 1's shot (start points, the cool-down), entity shooters
// (aim over long distances), the hit boxes against players and entities, walls, the pool and
// the bullet sprites; and player 2's reserved sprite slot. Traced on RAM and page $02.
import { test } from "node:test";
import assert from "node:assert/strict";
import { Machine, buildRom, cli, newProject, tempDir } from "./harness.js";

// A 64 x 30 scene of grass (platformer: on a floor of rows 28-29), solid cells as asked,
// entities as { c, r, ...fields } over a static slime, the player at spawn.
function arena(mode, { solids = [], entities = [], spawn = { c: 2, r: 27 }, edit = () => {} } = {}) {
  const t = tempDir();
  const project = newProject(t.dir, "--mode", mode);
  const scene = project.scenes[0];
  const template = scene.entities[0];
  scene.cols = 64;
  scene.rows = 30;
  const solid = new Set(solids.map(([c, r]) => `${c},${r}`));
  scene.tiles = [];
  for (let r = 0; r < 30; ++r)
    for (let c = 0; c < 64; ++c)
      scene.tiles.push((mode === "platformer" && r >= 28) || solid.has(`${c},${r}`) ? "tree" : "grass");
  scene.entities = entities.map((e, i) => ({
    ...structuredClone(template),
    id: `en_t${i}`,
    name: `e${i}`,
    spriteId: "slime",
    behavior: "static",
    effects: [],
    ...e,
    shoot: { ...template.shoot, ...(e.shoot || {}) },
  }));
  scene.ui = [];
  scene.bgm = "";
  scene.spawn = spawn;
  scene.scroll = { dir: "none", speed: 1 };
  project.meta.playerSetup.start = { sceneId: "", spawn: 0 };
  project.meta.lives = 3;
  project.meta.playerShoot = { ...project.meta.playerShoot, on: true, followMove: true, interval: 24, speed: 3, life: 90, dx: 4, dy: 2 };
  edit(project);
  try {
    const b = buildRom(t.dir, project);
    const constants = cli("engine", b.path, "--constants").toString();
    return { m: new Machine(b.rom, b.symbols), b, constants };
  } finally {
    t.remove();
  }
}

const px = (m) => m.word("pxl", "pxh");
const py = (m) => m.word("pyl", "pyh");
const bx = (m, i) => m.word("bulxl", "bulxh", i);
const by = (m, i) => m.word("bulyl", "bulyh", i);
const signed = (v) => (v > 127 ? v - 256 : v);
const active = (m) => [0, 1, 2, 3, 4, 5, 6, 7].filter((i) => m.peek("bflg", i) & 0x80);

// A bullet poked into slot 0: flags, position, no speed.
function pokeBullet(m, flags, x, y, { vx = 0, vy = 0, life = 20 } = {}) {
  m.pokeWord("bulxl", "bulxh", x);
  m.pokeWord("bulyl", "bulyh", y);
  m.poke("bulvx", vx);
  m.poke("bulvy", vy);
  m.poke("blife", life);
  m.poke("btile", 0x42);
  m.poke("bflg", flags);
}

test("player 1's shot: start points by direction, fired the frame the cool-down reaches 0", () => {
  const { m } = arena("topdown", { spawn: { c: 20, r: 15 } });
  m.frames(10);
  // Direction held -> speed and start point (x, y after the frame's move; the bullet has moved
  // once in the frame it was fired).
  const cases = [
    { pad: ["b", "right"], v: [3, 0], at: (x, y) => [x + 8 + 4, y + 3 + 2] },
    { pad: ["b", "left"], v: [-3, 0], at: (x, y) => [x - 4, y + 3 + 2] },
    { pad: ["b", "up"], v: [0, -3], at: (x, y) => [x + 4, y - 1 - 2] },
    { pad: ["b", "down"], v: [0, 3], at: (x, y) => [x + 4, y + 7 + 2] },
    // Up or down alone faces right (as the play-test keeps the facing): a plain shot flies right.
    { pad: ["b"], v: [3, 0], at: (x, y) => [x + 8 + 4, y + 3 + 2] },
  ];
  for (const c of cases) {
    for (const i of active(m)) m.poke("bflg", 0, i);
    m.poke("pshcd", 0);
    m.frames(1, { 1: c.pad });
    const slots = active(m);
    assert.deepEqual(slots, [0], JSON.stringify(c.pad));
    const [sx, sy] = c.at(px(m), py(m));
    assert.deepEqual([signed(m.peek("bulvx")), signed(m.peek("bulvy"))], c.v, JSON.stringify(c.pad));
    assert.deepEqual([bx(m, 0), by(m, 0)], [sx + c.v[0], sy + c.v[1]], JSON.stringify(c.pad));
    assert.equal(m.peek("bflg") & 0xc0, 0xc0, "active, the player's");
    m.frames(1);
  }

  // Holding B with an interval of 24: shots in frames 1, 25, 49 (no frame lost at 0).
  for (const i of active(m)) m.poke("bflg", 0, i);
  m.poke("pshcd", 0);
  const shots = [];
  let before = 0;
  for (let f = 1; f <= 60; ++f) {
    m.frames(1, { 1: ["b"] });
    const now = active(m).length;
    if (now > before) shots.push(f);
    before = now;
  }
  assert.deepEqual(shots, [1, 25, 49]);
});

test("the pool holds 8 bullets; further shots are lost until one ends", () => {
  const { m } = arena("topdown", {
    spawn: { c: 5, r: 15 },
    edit: (p) => Object.assign(p.meta.playerShoot, { interval: 15, life: 255, speed: 1 }),
  });
  m.frames(10);
  // Shots in frames 1, 16, ..., 106 fill the pool; those of frames 121 and 136 are lost.
  m.frames(140, { 1: ["b"] });
  assert.equal(active(m).length, 8);
  const lives = [0, 1, 2, 3, 4, 5, 6, 7].map((i) => m.peek("blife", i));
  assert.deepEqual(lives, lives.map((_, i) => 255 - 140 + 15 * i));
});

test("entity shooters aim along the larger 16-bit difference, also beyond 127 px", () => {
  // Shooter cell, player cell -> the way the first bullet flies.
  const cases = [
    { shooter: [27, 15], player: [2, 15], v: [-2, 0] }, // player 200 px left
    { shooter: [2, 15], player: [27, 15], v: [2, 0] }, // 200 px right
    { shooter: [20, 2], player: [20, 24], v: [0, 2] }, // 176 px below
    { shooter: [20, 24], player: [21, 2], v: [0, -2] }, // 176 px above, 8 px aside
    { shooter: [10, 10], player: [12, 12], v: [2, 0] }, // equal magnitudes fire horizontally
  ];
  for (const c of cases) {
    const { m } = arena("topdown", {
      spawn: { c: c.player[0], r: c.player[1] },
      entities: [{ c: c.shooter[0], r: c.shooter[1], danger: true, shoot: { on: true, mode: "aim", interval: 20, speed: 2, life: 100, dx: 3, dy: 3 } }],
      edit: (p) => (p.meta.playerShoot.on = false),
    });
    // Shots exactly 20 frames apart (fired in the frame the cool-down reaches 0).
    while (m.peek("bulcd") !== 19) m.frames(1); // the game's first frames
    const fired = [];
    let cd = m.peek("bulcd");
    const step = () => {
      m.frames(1);
      if (m.peek("bulcd") === 20 && cd !== 20) fired.push(m.frameCount);
      cd = m.peek("bulcd");
    };
    while (!fired.length) step();
    assert.deepEqual(active(m), [0], JSON.stringify(c));
    assert.deepEqual([signed(m.peek("bulvx")), signed(m.peek("bulvy"))], c.v, JSON.stringify(c));
    const ex = c.shooter[0] * 8, ey = Math.max(0, c.shooter[1] * 8 - 1);
    assert.deepEqual([bx(m, 0), by(m, 0)], [ex + 3 + c.v[0], ey + 3 + c.v[1]]);
    assert.equal(m.peek("bflg"), 0x80 | 0x02 | (m.peek("bflg") & 0x0c), "active, hurts, palette");
    for (let i = 0; i < 45; ++i) step();
    assert.deepEqual(fired.slice(1, 3).map((f) => f - fired[0]), [20, 40]);
  }
});

test("bullet hit boxes: entity bullets against the player's hit box, player bullets against the entity box shrunk by 1", () => {
  const { m } = arena("topdown", {
    spawn: { c: 10, r: 10 },
    entities: [
      { c: 30, r: 10, danger: true },
      { c: 40, r: 10, danger: false },
    ],
  });
  m.frames(10);
  const x0 = px(m), y0 = py(m);
  assert.deepEqual([x0, y0], [80, 79]);
  // Entity bullet at player + (dx, dy): hit when -6 <= dx <= 6 and -7 <= dy <= 7.
  const onPlayer = [
    [6, 0, true], [7, 0, false], [-6, 0, true], [-7, 0, false],
    [0, 7, true], [0, 8, false], [0, -7, true], [0, -8, false], [6, 7, true], [-6, -7, true],
  ];
  for (const [dx, dy, hit] of onPlayer) {
    m.poke("phrt", 3);
    m.poke("pinv", 0);
    pokeBullet(m, 0x82, x0 + dx, y0 + dy);
    m.frames(1);
    assert.equal(m.peek("phrt"), hit ? 2 : 3, `player (${dx}, ${dy})`);
    assert.equal(m.peek("pinv"), hit ? 90 : 0, `player (${dx}, ${dy})`);
    assert.equal(m.peek("bflg") & 0x80, hit ? 0 : 0x80, `player (${dx}, ${dy}) bullet`);
  }
  // A bullet that does not hurt is removed without damage; the last heart fills them again;
  // invincibility ignores a hit but still takes the bullet.
  for (const [flags, hearts, inv, want] of [[0x80, 3, 0, 3], [0x82, 1, 0, 3], [0x82, 2, 30, 2]]) {
    m.poke("phrt", hearts);
    m.poke("pinv", inv);
    pokeBullet(m, flags, x0, y0);
    m.frames(1);
    assert.equal(m.peek("phrt"), want, `flags ${flags} hearts ${hearts} inv ${inv}`);
    assert.equal(m.peek("bflg"), 0);
  }
  // Respawn mode "start": a hit sends the player back to its start.
  m.pokeWord("pxl", "pxh", 120);
  m.poke("pinv", 0);
  pokeBullet(m, 0x82, 120, y0);
  m.frames(1);
  assert.equal(px(m), x0);

  // Player bullet at entity + (dx, dy), entity 8 x 8: hit when -6 <= dx, dy <= 6.
  const ex = 240, ey = 79;
  const onEntity = [
    [-6, 0, true], [-7, 0, false], [6, 0, true], [7, 0, false],
    [0, -6, true], [0, -7, false], [0, 6, true], [0, 7, false],
  ];
  for (const [dx, dy, hit] of onEntity) {
    m.poke("econ", 0);
    pokeBullet(m, 0xc0, ex + dx, ey + dy);
    m.frames(1);
    assert.equal(m.peek("econ") & 1, hit ? 1 : 0, `entity (${dx}, ${dy})`);
    assert.equal(m.peek("bflg") & 0x80, hit ? 0 : 0x80, `entity (${dx}, ${dy}) bullet`);
  }
  m.poke("econ", 0);
  // A harmless entity is passed through; an entity's bullet never hits entities; a shot entity
  // is not hit again.
  for (const [flags, x, econ] of [[0xc0, 320, 0], [0x82, ex, 0], [0xc0, ex, 1]]) {
    m.poke("econ", econ);
    pokeBullet(m, flags, x, ey);
    m.frames(1);
    assert.equal(m.peek("bflg") & 0x80, 0x80, `flags ${flags} at ${x}`);
    assert.equal(m.peek("econ") & 1, econ);
    m.poke("econ", 0);
  }
});

test("two players: an entity's bullet hurts the player it hits, who goes back to its own start", () => {
  const { m } = arena("topdown", { spawn: { c: 10, r: 10 }, edit: (p) => (p.meta.players = 2) });
  m.frames(10);
  assert.equal(m.peek("pcount"), 2);
  const x2 = m.word("pxl", "pxh", 1), y2 = m.word("pyl", "pyh", 1);
  assert.equal(x2, 80 + 12);
  m.pokeWord("pxl", "pxh", 150, 1);
  pokeBullet(m, 0x82, 150 - 6, y2 + 7);
  m.frames(1);
  assert.deepEqual([m.peek("phrt"), m.peek("phrt", 1), m.peek("pinv", 1)], [3, 2, 90]);
  assert.deepEqual([m.word("pxl", "pxh", 1), px(m)], [x2, 80], "player 2 back at its start, player 1 stays");
  m.frames(2);
  assert.equal(m.word("pxl", "pxh", 1), x2, "the shadows reloaded: player 2 does not jump back");
});

test("walls and the map's edges end bullets; sprites follow the camera", () => {
  const { m, b } = arena("topdown", { spawn: { c: 10, r: 10 }, solids: [[20, 12]] });
  m.frames(10);
  // Moving right 4 px a frame from x = 100 at row 12: the top-left pixel enters column 20
  // (x = 160) in the 15th frame.
  pokeBullet(m, 0xc0, 100, 100, { vx: 4, life: 100 });
  let frames = 0;
  while (m.peek("bflg") & 0x80) {
    m.frames(1);
    ++frames;
  }
  assert.equal(frames, 15);
  // Off the left and top edges (y is one line above the drawn bullet, so y = -1 is still in).
  for (const [x, y, vx, vy, alive] of [[2, 100, 0xfd, 0, 0], [100, 1, 0, 0xfe, 0x80], [100, 0, 0, 0xfe, 0]]) {
    pokeBullet(m, 0xc0, x, y, { vx, vy });
    m.frames(1);
    assert.equal(m.peek("bflg") & 0x80, alive, `from (${x}, ${y})`);
  }
  // Down into a solid cell: the drawn top-left pixel decides (row 12 starts at y = 96 - 1).
  for (const [y, alive] of [[86, 0x80], [87, 0]]) {
    pokeBullet(m, 0xc0, 160, y, { vy: 8 });
    m.frames(1);
    assert.equal(m.peek("bflg") & 0x80, alive, `down from y = ${y}`);
  }
  // Life runs out: a bullet with life 3 is gone after 3 frames.
  pokeBullet(m, 0xc4, 100, 100, { life: 3 });
  m.frames(2);
  assert.equal(m.peek("bflg") & 0x80, 0x80);
  // Its sprite: screen position, tile, palette from flag bits 2-3.
  const at = b.symbols.oamBullet;
  const cam = m.word("camxL", "camxH");
  assert.deepEqual(m.oam().slice(at, at + 4), [100, 0x42, 1, 100 - cam]);
  m.frames(1);
  assert.equal(m.peek("bflg"), 0);
  m.frames(1);
  assert.equal(m.oam()[at], 0xf0, "hidden once gone");
});

test("player 2's sprite and hearts are reserved in a one-player project with a 2 PLAYERS choice", () => {
  const menu = (lives) => (p) => {
    p.meta.lives = lives;
    p.assets.ui.push({
      id: "ui_menu", name: "菜单", kind: "menu", w: 20, h: 8, pal: 1, font: "pixel", text: "PICK", popup: true,
      choices: [
        { text: "1 PLAYER", action: { type: "players", var: "", amount: 1, value: 1 } },
        { text: "2 PLAYERS", action: { type: "players", var: "", amount: 1, value: 2 } },
      ],
    });
    p.meta.startMenu = "ui_menu";
  };
  const line = (text, name) => new RegExp(`^${name} (.*)$`, "m").exec(text)[1];
  // Hearts per player -> heart sprites, player slots.
  for (const [lives, hearts] of [[3, 6], [5, 5]]) {
    const { m, b, constants } = arena("platformer", {
      entities: [{ c: 30, r: 27, danger: true, shoot: { on: true, mode: "left", interval: 30 } }],
      edit: menu(lives),
    });
    assert.equal(line(constants, "players"), "1");
    assert.equal(line(constants, "player_slots"), "2");
    assert.equal(line(constants, "oam_hearts"), `0 ${hearts}`);
    const hero = b.symbols.oamHero - 0x200;
    assert.equal(line(constants, "oam_players"), `${hero} 2`);
    assert.equal(hero, 4 * hearts + 4 * Number(line(constants, "oam_status").split(" ")[1]));
    assert.equal(line(constants, "oam_entities").split(" ")[0], String(hero + 8), "entity 0 after both players");
    // One player first: player 2's sprite (and its hearts) hidden.
    m.frames(10);
    m.frames(2, { 1: ["a"] }); // the menu's first choice: one player
    m.frames(3);
    assert.equal(m.peek("popOn"), 0);
    assert.equal(m.peek("pcount"), 1);
    m.frames(2);
    assert.equal(m.oam()[hero + 4], 0xf0);
    if (hearts === 6) assert.deepEqual([3, 4, 5].map((k) => m.oam()[4 * k]), [0xf0, 0xf0, 0xf0]);
    // Choosing two players (the menu again) draws player 2 in its own slot.
    m.poke("popIdx", 0);
    m.poke("popOn", 1);
    m.poke("popNew", 1);
    m.frames(3);
    m.frames(1, { 1: ["down"] });
    m.frames(1);
    m.frames(1, { 1: ["a"] });
    m.frames(4);
    assert.equal(m.peek("pcount"), 2);
    const p2 = m.oam().slice(hero + 4, hero + 8);
    assert.equal(p2[0], (m.word("pyl", "pyh", 1) - m.word("camyL", "camyH")) & 0xff);
    assert.equal(p2[3], (m.word("pxl", "pxh", 1) - m.word("camxL", "camxH")) & 0xff);
    if (hearts === 6) assert.deepEqual([3, 4, 5].map((k) => m.oam()[4 * k]), [1, 1, 1], "2P's hearts shown");
    // Bullets keep their own sprites after the entities.
    assert.ok(b.symbols.oamBullet >= hero + 8 + 4);
  }
});
