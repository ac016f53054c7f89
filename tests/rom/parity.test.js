// The published game plays like the play-test: for each fixture and key trace in
// tests/fixtures/parity/, `tilwick-cli play` and the ROM in jsnes get the same keys from the
// ROM's first game frame on, and every player is compared on every frame (the ROM keeps y one
// line higher than the play-test; x is signed: −1 against the map's left edge).
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { Buttons, Machine, buildRom, cli, tempDir } from "./harness.js";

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
  "ceiling-noair.tilwproj.json": 1,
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
  // On the ground after the step: the platformer's `ongnd` as each player is stored back.
  const ground = [false, false];
  if ("herograv" in symbols) m.watch("savehero", (mm) => (ground[mm.peek("curp")] = mm.peek("ongnd") === 1));
  const out = [];
  let counter = m.peek("frame");
  for (let s = 1; s <= frames; ++s) {
    m.frames(1, steps[s]);
    const now = m.peek("frame");
    assert.equal((now - counter) & 0xff, 1, `lag frame at game frame ${s}`);
    counter = now;
    out.push(
      Array.from({ length: players }, (_, p) => ({
        x: (m.word("pxl", "pxh", p) << 16) >> 16,
        y: m.word("pyl", "pyh", p) + 1,
        ground: ground[p],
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

// ---- Touches ----
// Fixtures with entities: besides the positions, what touches change is compared every step —
// the variables (the ROM keeps one byte each, in the order the project declares them), each
// player's hearts, which entities are gone and whether a pop-up is open. The ROM tests touches
// at the start of its frame, before the players move, so each of these may show one step later
// there; a teleport or a respawn (a jump of the position) likewise, and while a pop-up holds the
// game still the ROM's player may already have made the step that the play-test makes on
// closing it.
const TOUCH_TOLERANCE = {
  "entities-start.tilwproj.json": 1,
  "entities-current.tilwproj.json": 1,
  "coins.tilwproj.json": 1,
  "coins-2p.tilwproj.json": 1,
  "spikes-start.tilwproj.json": 1,
  "spikes-current.tilwproj.json": 1,
  "doors.tilwproj.json": 1,
  "sign.tilwproj.json": 1,
};

// Touch traces where the two still part ways (first difference as last seen).
const TOUCH_KNOWN_DIFFERENCES = {
  "sign-release":
    "the ROM opens the pop-up after that frame's move, the play-test moves when it closes: with other keys " +
    "held at the close the ROM stays a step ahead (frame 120: 74.75 vs 76)",
};

// Further checks of single traces, on the steps of both sides.
const TOUCH_CHECKS = {
  // The sign's pop-up in the ROM: its text on the nametable, the game standing still while it is
  // open, and the A press that closes it not making the player jump.
  sign: ({ project, symbols, play, rom }) => {
    const text = project.assets.ui.find((u) => u.id === "ui_sign").text;
    const glyphs = [...text].map((ch) => (ch.charCodeAt(0) + symbols.popGlyph0) & 0xff);
    const spans = [];
    rom.forEach((r, i) => {
      if (r.popup && !(i > 0 && rom[i - 1].popup)) spans.push({ from: i, to: i });
      if (r.popup) spans[spans.length - 1].to = i;
    });
    assert.equal(spans.length, 2, "the sign opens its pop-up on each new touch");
    for (const { from, to } of spans) {
      const shown = rom.slice(from, to + 1).find((r) => r.screen);
      assert.deepEqual(shown.screen.slice(0, glyphs.length), glyphs, "the pop-up's text on the screen");
      const still = rom.slice(from, to + 1).map((r) => `${r.players[0].x},${r.players[0].y}`);
      assert.equal(new Set(still).size, 1, `the game stands still while the pop-up is open: ${[...new Set(still)]}`);
      const after = rom.slice(to + 1, to + 21).map((r) => r.players[0].y);
      assert.ok(after.every((y) => y === 208), `no jump after closing: ${after}`);
    }
    assert.ok(play.some((s) => s.popup), "the play-test opens it too");
  },
};

// The ROM's state after each game step 1..frames. The steps are counted by the frame loop's pad
// reads (a pop-up's redraw may take several display frames): the keys of step s are set as the
// s-th read begins and the state after step s is taken at the next one. Outside pop-ups a
// step that takes more than one display frame (a lag frame) fails.
function romSteps(rom, symbols, steps, frames, sample) {
  const m = new Machine(rom, symbols);
  const held = { 1: new Set(), 2: new Set() };
  const press = (pads) => {
    for (const pad of [1, 2]) {
      const want = new Set(pads[pad]);
      for (const b of held[pad]) if (!want.has(b)) m.nes.buttonUp(pad, Buttons[b]);
      for (const b of want) if (!held[pad].has(b)) m.nes.buttonDown(pad, Buttons[b]);
      held[pad] = want;
    }
  };
  const popOn = () => ("popOn" in symbols ? m.peek("popOn") : 0);
  const out = [];
  let reads = 0, last = null;
  m.watch("readpad", () => {
    const now = { frame: m.peek("frame"), pop: popOn() };
    if (reads > 0) {
      assert.ok(((now.frame - last.frame) & 0xff) === 1 || now.pop || last.pop, `lag frame at game frame ${reads}`);
      out.push(sample(m));
    }
    last = now;
    if (++reads <= frames) press(steps[reads]);
  });
  for (let i = 0; out.length < frames; ++i) {
    assert.ok(i < frames * 4 + 120, `the ROM stopped reading the pads after ${reads - 1} steps`);
    m.frames(1);
  }
  return out;
}

// One step of the ROM as compared: players (x, y as the play-test counts it, hearts), the
// variables, the gone flags, the pop-up; `screen` keeps the first row of an open pop-up's text.
function romSample(names, entities, players) {
  return (m) => {
    const s = {
      players: Array.from({ length: players }, (_, p) => ({
        x: (m.word("pxl", "pxh", p) << 16) >> 16, y: m.word("pyl", "pyh", p) + 1, hearts: m.peek("phrt", p),
      })),
      vars: names.map((_, i) => m.peek("vars", i)),
      gone: Array.from({ length: entities }, (_, i) => m.peek("econ", i) & 1),
      popup: "popOn" in m.symbols ? m.peek("popOn") : 0,
    };
    if (s.popup && !m.peek("popNew")) {
      const row = m.peek("popRow0"), col = m.peek("popCol");
      s.screen = Array.from({ length: 32 - col }, (_, i) => m.vram(0x2000 + row * 32 + col + i));
    }
    return s;
  };
}

function playSteps(path, t, names) {
  const args = ["play", path, "--frames", String(t.frames), "--keys", t.keys, "--entities"];
  return cli(...args).toString().trim().split("\n").map((l) => JSON.parse(l)).map((l) => ({
    players: l.players.map((p) => ({ x: p.x, y: p.y, hearts: p.hearts })),
    vars: names.map((n) => (l.vars[n] ?? 0) & 0xff),
    gone: l.ents.map((e) => (e.gone || e.vanish ? 1 : 0)),
    popup: l.popup ? 1 : 0,
  }));
}

const touches = (s) => JSON.stringify({ vars: s.vars, hearts: s.players.map((p) => p.hearts), gone: s.gone, popup: s.popup });
const near = (a, b, d) => Math.abs(Math.floor(a.x) - b.x) <= d && Math.abs(Math.floor(a.y) - b.y) <= d;
const jumped = (a, b) => Math.abs(a.x - b.x) > 8 || Math.abs(a.y - b.y) > 8;

// Compares play-test steps 0..n with the ROM's steps 1..n (play[f] against rom[f - 1]).
function compareTouches(label, play, rom, tolerance) {
  for (let f = 1; f < play.length; ++f) {
    const r = rom[f - 1];
    assert.ok(
      touches(r) === touches(play[f]) || touches(r) === touches(play[f - 1]),
      `${label}: frame ${f}: play-test ${touches(play[f])}, ROM ${touches(r)}`,
    );
    // The step the play-test makes when a pop-up closes, the ROM made when it opened.
    let resume = f;
    while (resume < play.length - 1 && play[resume].popup) ++resume;
    play[f].players.forEach((a, p) => {
      const b = r.players[p];
      const ok =
        near(a, b, tolerance) ||
        (jumped(a, play[f - 1].players[p]) && near(play[f - 1].players[p], b, tolerance + 2)) ||
        (play[f].popup && near(play[resume].players[p], b, tolerance));
      assert.ok(ok, `${label}: frame ${f}, player ${p + 1}: play-test (${a.x}, ${a.y}), ROM (${b.x}, ${b.y})`);
    });
  }
}

for (const t of traces) {
  const tolerance = TOUCH_TOLERANCE[t.project];
  if (tolerance === undefined) continue;
  const todo = TOUCH_KNOWN_DIFFERENCES[t.name];
  test(`parity, touches: ${t.name} (${t.project})`, todo ? { todo } : {}, () => {
    const project = JSON.parse(readFileSync(join(FIXTURES, t.project), "utf8"));
    const names = Object.keys(project.meta.vars).slice(0, 20);
    const { rom: image, symbols, players } = built(t.project);
    const play = playSteps(join(FIXTURES, t.project), t, names);
    const entities = play[0].gone.length;
    const rom = romSteps(image, symbols, parseKeys(t.keys, t.frames), t.frames, romSample(names, entities, players));
    compareTouches(`${t.project} ${t.name}`, play, rom, tolerance);
    const check = TOUCH_CHECKS[t.name];
    if (check) check({ project, symbols, play, rom });
  });
}
