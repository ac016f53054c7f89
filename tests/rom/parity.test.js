// The published game plays like the play-test: for each fixture and key trace in
// tests/fixtures/parity/, `tilwick-cli play` and the ROM in jsnes get the same keys from the
// ROM's first game frame on, and every player is compared on every frame (the ROM keeps y one
// line higher than the play-test; x is signed: −1 against the map's left edge).
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { Machine, buildRom, cli, tempDir } from "./harness.js";

const FIXTURES = join(import.meta.dirname, "../fixtures/parity");
const traces = JSON.parse(readFileSync(join(FIXTURES, "traces.json"), "utf8"));

// How closely each fixture must follow the play-test, in whole pixels (the ROM's position is the
// whole part of its fixed-point one, compared with the whole part of the play-test's). Physics in
// multiples of 1/32 px match within 1 px; the default physics within 2 px. Fixtures with
// touches, damage and respawns are compared once the ROM has those routines.
const TOLERANCE = {
  "jumps.tilwproj.json": 1,
  "jumps-default.tilwproj.json": 2,
  "topdown.tilwproj.json": 1,
  "two-players.tilwproj.json": 1,
  "autoscroll.tilwproj.json": 1,
};

// Traces where the ROM and the play-test still part ways (first difference as last seen). They
// run and report as to-do until the engine and the play-test agree; remove an entry once its
// trace passes.
const KNOWN_DIFFERENCES = {
};

const BUTTON = { left: "left", right: "right", up: "up", down: "down", jump: "a", action: "b" };

// "1-150:1.right,30-70:1.jump" → for each step (1-based) the buttons of pads 1 and 2.
function parseKeys(text, frames) {
  const steps = Array.from({ length: frames + 1 }, () => ({ 1: [], 2: [] }));
  for (const part of text.split(",").filter(Boolean)) {
    const [range, target] = part.split(":");
    const [a, b] = range.split("-").map(Number);
    const m = /^([12])\.(\w+)$/.exec(target);
    assert.ok(m && BUTTON[m[2]], `unsupported key ${target}`);
    for (let s = a; s <= (b ?? a) && s <= frames; ++s) steps[s][m[1]].push(BUTTON[m[2]]);
  }
  return steps;
}

// The ROM's players after each game frame 1..frames. The first game frame is found once with a
// watch on the frame loop's pad reading; from there on the keys of step s are held for display
// frame s and the frame counter must step by one each display frame (a lag frame fails).
function romTrace(rom, symbols, steps, frames, players) {
  const probe = new Machine(rom, symbols);
  let boot = null;
  probe.watch("readpad", (m) => (boot ??= m.frameCount));
  for (let i = 0; i < 120 && boot === null; ++i) probe.frames(1);
  assert.notEqual(boot, null, "the ROM's frame loop never read the pads");

  const m = new Machine(rom, symbols);
  m.frames(boot);
  const out = [];
  let counter = m.peek("frame");
  for (let s = 1; s <= frames; ++s) {
    m.frames(1, steps[s]);
    const now = m.peek("frame");
    assert.equal((now - counter) & 0xff, 1, `lag frame at game frame ${s}`);
    counter = now;
    // On the ground: at rest vertically (a platformer's landing zeroes the vertical speed).
    const ground = (p) => "herograv" in symbols && m.peek("pvy", p) === 0 && m.peek("pvdir", p) === 0;
    out.push(
      Array.from({ length: players }, (_, p) => ({
        x: (m.word("pxl", "pxh", p) << 16) >> 16,
        y: m.word("pyl", "pyh", p) + 1,
        ground: ground(p),
      })),
    );
  }
  return out;
}

function playTrace(path, t) {
  const args = ["play", path, "--frames", String(t.frames), "--keys", t.keys];
  if (t.entities) args.push("--entities");
  const lines = cli(...args).toString().trim().split("\n").map((l) => JSON.parse(l));
  return lines
    .filter((l) => l.f >= 1)
    .map((l) => l.players.map((p) => ({ x: p.x, y: p.y, ground: p.ground, deaths: p.deaths })));
}

// The frames on which a player takes off ("up") and lands ("down"). A respawn's frame is left
// out: the ROM puts the player back at rest at once, the play-test on its next step.
function groundChanges(trace, player, respawned) {
  const out = [];
  let last = true;
  trace.forEach((frame, f) => {
    const g = frame[player].ground;
    if (respawned[f] || g === last) return;
    out.push(`${g ? "down" : "up"} ${f + 1}`);
    last = g;
  });
  return out;
}

// One build per fixture project.
const builds = new Map();
function built(file) {
  if (!builds.has(file)) {
    const dir = tempDir();
    try {
      const project = JSON.parse(readFileSync(join(FIXTURES, file), "utf8"));
      const b = buildRom(dir.dir, project);
      builds.set(file, { rom: b.rom, symbols: b.symbols, players: project.meta.players === 2 ? 2 : 1 });
    } finally {
      dir.remove();
    }
  }
  return builds.get(file);
}

for (const t of traces) {
  const tolerance = TOLERANCE[t.project];
  if (tolerance === undefined) continue;  // touches and damage: compared once the ROM has them
  const todo = KNOWN_DIFFERENCES[t.name];
  test(`parity: ${t.name} (${t.project})`, todo ? { todo } : {}, () => {
    const { rom: image, symbols, players } = built(t.project);
    const play = playTrace(join(FIXTURES, t.project), t);
    const rom = romTrace(image, symbols, parseKeys(t.keys, t.frames), t.frames, players);
    for (let f = 0; f < t.frames; ++f)
        for (let p = 0; p < players; ++p) {
          const a = play[f][p], b = rom[f][p];
          const dx = Math.abs(Math.floor(a.x) - b.x), dy = Math.abs(Math.floor(a.y) - b.y);
          assert.ok(
            dx <= tolerance && dy <= tolerance,
            `${t.project} ${t.name}: frame ${f + 1}, player ${p + 1}: play-test (${a.x}, ${a.y}), ROM (${b.x}, ${b.y})`,
          );
        }
    // Jumps take off and land on the same frames.
    if (!("herograv" in symbols)) return;  // a platformer
    for (let p = 0; p < players; ++p) {
      const respawned = play.map((frame, f) => frame[p].deaths !== (f ? play[f - 1][p].deaths : 0));
      assert.deepEqual(
        groundChanges(rom, p, respawned),
        groundChanges(play, p, respawned),
        `${t.project} ${t.name}, player ${p + 1}: take-off and landing frames, ROM vs play-test`,
      );
    }
  });
}
