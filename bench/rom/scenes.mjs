// The benchmark scenes of the entity routines, shared by entity_frame.mjs, worstframe.mjs and
// profile.mjs so the three always time the same games.
import { newProject } from "../../tests/rom/harness.js";

// The scene of entity_frame.mjs: 54 (or `count`) one-cell entities on a 64 x 30 map, 12 of them
// static around the players (solid crates and every-touch coins), the last 8 shooting.
const behaviours = ["walker", "patrol", "chaser", "flee", "jumper", "flyer", "orbit", "walker", "patrol"];

export function entityProject(dir, mode, players = 2, count = 54) {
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

// The scene of worstframe.mjs: a scrolling 256 x 30 platformer, 54 entities of every motion in a
// 9 x 6 grid, every fourth a coin (+1 to A every touch), the first 8 firing aimed bursts, player
// 1 shooting too.
const motions = ["patrol", "walker", "jumper", "chaser", "flee", "flyer", "orbit", "static"];
const sprites = ["slime", "coin", "bat", "ghost", "frog", "spider", "skull", "mushroom"];
export function worstProject(dir) {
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
