// The sound driver in the published ROM, traced on the log of writes to the sound chip: the
// periods each voice gets, the loop of a long song, a song's end, and effects that borrow
// pulse 2 and the noise.
import { test } from "node:test";
import assert from "node:assert/strict";
import { Machine, buildRom, newProject, tempDir } from "./harness.js";
import { shapeScene } from "./scenes.js";
import { crossingRate, renderApu } from "./apu_wav.js";

// A one-screen project whose scene plays `music` (tracks, fields) with these effects.
function soundRom(music, effects = []) {
  const t = tempDir();
  try {
    const project = newProject(t.dir, "--mode", "topdown");
    const scene = shapeScene(project, 32, 30);
    const record = (id, kind, tracks, extra) => ({
      id, name: id, kind, bpm: 300, speed: 3, loop: true, duty1: 2, duty2: 1, vol1: 10, vol2: 7,
      tracks: { p1: "", p2: "", tri: "", drum: "", ...tracks }, ...extra,
    });
    project.assets.audio = [
      record("au_song", "bgm", music.tracks, music.fields),
      ...effects.map((e, i) => record(`au_fx${i}`, "sfx", e.tracks, { bpm: 240, duty1: 1, vol1: 13, loop: false, ...e.fields })),
    ];
    scene.bgm = "au_song";
    const b = buildRom(t.dir, project);
    return { b, m: new Machine(b.rom, b.symbols) };
  } finally {
    t.remove();
  }
}

const writesIn = (m, frame) => m.apu.filter((w) => w.frame === frame).map((w) => [w.address, w.value]);
// The first frame after start-up in which pulse 1's period is written.
const firstStep = (m) => m.apuWrites(0x4002)[0].frame;
// Period table entry k (low, high) as stored in the ROM.
const period = (m, k) => [m.prg(0xf800 + k), m.prg(0xf83c + k)];

test("each voice gets its note's period: A4 on a pulse, C3 on the triangle, the drums", () => {
  const { m } = soundRom({ tracks: { p1: "A4:1 R:1", p2: "E4:1 -:1", tri: "C3:1 R:1", drum: "K:1 R:1" }, fields: { loop: false } });
  m.frames(12);
  const f = firstStep(m);
  // Step 0: pulse 1 A4 (period 253), pulse 2, the triangle at the written pitch (C3 reads the
  // period of C4: 427), a kick on the noise.
  assert.deepEqual(writesIn(m, f), [
    [0x4002, 0xfd], [0x4003, 0x08], [0x4000, 0x80 | 0x30 | 10],
    [0x4006, period(m, 28)[0]], [0x4007, period(m, 28)[1] | 8], [0x4004, 0x40 | 0x30 | 7],
    [0x400a, 0xab], [0x400b, 0x09], [0x4008, 0xff],
    [0x400e, 0x0c], [0x400c, 0x38], [0x400f, 0x08],
  ]);
  // Step 1: rests silence pulse 1, the triangle with 0 and the noise with $30; the hold on
  // pulse 2 writes nothing.
  assert.deepEqual(writesIn(m, f + 3), [[0x4000, 0x80 | 0x30], [0x4008, 0x00], [0x400c, 0x30]]);
  // The song does not loop: at its end every voice is silenced, then nothing more is written.
  assert.deepEqual(writesIn(m, f + 6), [[0x4008, 0x00], [0x4000, 0x30], [0x4004, 0x30], [0x400c, 0x30]]);
  assert.equal(m.apu.filter((w) => w.frame > f + 6).length, 0);
  // 1 789 773 / (32 x 428) = 130.7 Hz: the triangle sounds the written C3.
  assert.ok(Math.abs(1789773 / (32 * (0x1ab + 1)) - 130.81) < 0.2);
});

test("a looping song of 100 steps plays steps 64-99 from their own data, then step 0", () => {
  const notes = Array.from({ length: 100 }, (_, k) => (k * 5) % 48);
  const names = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"];
  const p1 = notes.map((i) => `${names[i % 12]}${Math.floor(i / 12) + 2}:1`).join(" ");
  const { m } = soundRom({ tracks: { p1 } });
  m.frames(3 * 104 + 4);
  const lo = m.apuWrites(0x4002), hi = m.apuWrites(0x4003);
  assert.ok(lo.length >= 103, `${lo.length} pulse-1 notes`);
  const f = lo[0].frame;
  for (let k = 0; k < 103; ++k) {
    const i = notes[k % 100];
    assert.deepEqual([lo[k].value, hi[k].value & 7], period(m, i), `step ${k}`);
    assert.equal(lo[k].frame, f + 3 * k, `step ${k} starts 3 frames after the one before`);
  }
});

test("an effect borrows pulse 2 and the noise, sounds its last step, then the music resumes at its next note", () => {
  // Music at 3 frames a step: pulse 2 changes note every step for 8 steps, then holds G4 for
  // 24. The effect at 6 frames a step: C5, E5, G5 held a step; hi-hats on the first two.
  const p2 = "E4:1 F4:1 E4:1 F4:1 E4:1 F4:1 E4:1 F4:1 G4:24";
  const { m } = soundRom({ tracks: { p1: "C4:32", p2 } }, [
    { tracks: { p1: "C5:1 E5:1 G5:2", drum: "H:1 H:1" }, fields: { speed: 6 } },
  ]);
  m.frames(6);
  const song = firstStep(m);
  m.callAt("sfxplay", { a: 0 });
  m.frames(1);
  const start = m.apu.find((w) => w.address === 0x4005 && w.frame > song);
  assert.ok(start, "sfxplay ran");
  assert.deepEqual(writesIn(m, start.frame).filter(([a]) => a === 0x400c), [[0x400c, 0x30]], "noise silenced with $30");
  m.frames(100);
  const first = m.apu.find((w) => w.address === 0x4006 && w.frame > start.frame).frame;
  const during = (a) => m.apu.filter((w) => w.address === a && w.frame >= first && w.frame < first + 24).map((w) => [w.frame - first, w.value]);
  const vol = 0x40 | 0x30 | 13;
  // Only the effect's writes while it plays: three notes 6 frames apart, the hold writes nothing.
  assert.deepEqual(during(0x4006), [72, 76, 79].map((midi, k) => [6 * k, period(m, midi - 36)[0]]));
  assert.deepEqual(during(0x4004), [[0, vol], [6, vol], [12, vol]]);
  assert.deepEqual(during(0x400e), [[0, 0x02], [6, 0x02]]);
  assert.deepEqual(during(0x400c), [[0, 0x38], [6, 0x38], [12, 0x30], [18, 0x30]]);
  // The last step has sounded its 6 frames: the end silences pulse 2 and the noise.
  const end = writesIn(m, first + 24);
  assert.ok(end.some(([a, v]) => a === 0x4004 && v === 0x30) && end.some(([a, v]) => a === 0x400c && v === 0x30), JSON.stringify(end));
  assert.equal(m.peek("sfxOn"), 0);
  // The effect ended inside the held G4, which stays silent; pulse 2 comes back with the
  // next note, E4 at the loop's step 0.
  assert.ok(first + 24 > song + 24 && first + 24 < song + 96, "the effect ends inside the held note");
  const next = m.apuWrites(0x4006).find((w) => w.frame > first + 24);
  assert.deepEqual([next.frame, next.value], [song + 96, period(m, 64 - 36)[0]]);
});

test("sfxplay switches the old effect off before it reads the new one and keeps X", () => {
  const { b, m } = soundRom({ tracks: { p1: "C4:4" } }, [
    { tracks: { p1: "C5:1 E5:1 G5:2" } },
    { tracks: { p1: "A4:8" }, fields: { speed: 20 } },
  ]);
  m.frames(4);
  m.callAt("sfxplay", { a: 1 });
  m.frames(30);  // effect 1 is half way through its first step
  const state = () => ["sfxOn", "sfxLo", "sfxHi", "sfxSteps", "sfxSpd", "sfxVol", "sfxPos", "sfxWait"].map((n) => m.peek(n));
  assert.equal(m.peek("sfxOn"), 1);
  assert.equal(m.peek("sfxSpd"), 20);
  let old = null;
  const rec = (k) => b.symbols.effTab + 6 * k;
  const fresh = [1, m.prg(rec(0)), m.prg(rec(0) + 1), m.prg(rec(0) + 2), m.prg(rec(0) + 3), m.prg(rec(0) + 4), 0, 1];
  let entryX = null, seen = 0;
  const bad = [];
  for (let a = b.symbols.sfxplay; a <= b.symbols.spout; ++a) {
    m.watch(a, (mm) => {
      const s = state();
      if (a === b.symbols.sfxplay) (entryX = mm.nes.cpu.REG_X), (old = s);
      seen++;
      if (s[0] && s.join() !== old.join() && s.join() !== fresh.join()) bad.push(`$${a.toString(16)}: ${s}`);
      if (a === b.symbols.spout) assert.equal(mm.nes.cpu.REG_X, entryX, "X kept");
    });
  }
  m.callAt("sfxplay", { a: 0 });
  m.frames(1);
  assert.ok(seen > 10);
  assert.deepEqual(bad, [], "sfxOn was set while the effect state was half written");
  assert.deepEqual(state(), fresh);
});

test("a song that ends while an effect plays leaves pulse 2 and the noise to the effect", () => {
  const { m } = soundRom({ tracks: { p1: "C4:1 D4:1", p2: "E4:2", drum: "K:1" }, fields: { loop: false } }, [
    { tracks: { p1: "C5:1 E5:1 G5:1", drum: "S:1" }, fields: { speed: 20 } },
  ]);
  m.callAt("sfxplay", { a: 0 });
  m.frames(30);
  const end = m.apu.filter((w) => w.address === 0x4000 && w.value === 0x30).pop();
  assert.ok(end && end.frame > 2, "the song ended");
  assert.equal(m.peek("audOn"), 0);
  assert.equal(m.peek("sfxOn"), 1);
  assert.deepEqual(writesIn(m, end.frame), [[0x4008, 0x00], [0x4000, 0x30]]);
  m.frames(60);
  // Effects still play after the song: its three steps, then the end.
  const fx = m.apuWrites(0x4006).filter((w) => w.frame > m.apuWrites(0x4005).pop().frame);
  assert.equal(fx.length, 3);
  assert.equal(m.peek("sfxOn"), 0);
});

test("a new project's song, rendered from the ROM's sound-chip writes, starts on E4 over a C3 bass", () => {
  const t = tempDir();
  try {
    const b = buildRom(t.dir, newProject(t.dir, "--mode", "platformer"));
    const m = new Machine(b.rom, b.symbols);
    m.frames(40);
    const rate = 22050;
    const lead = renderApu(m.apu, 40, { rate, voices: ["p1"] });
    const bass = renderApu(m.apu, 40, { rate, voices: ["tri"] });
    // E4 for the first two steps (16 frames), C3 for the first eight.
    const e4 = crossingRate(lead, Math.round(0.08 * rate), Math.round(0.24 * rate), rate);
    const c3 = crossingRate(bass, Math.round(0.1 * rate), Math.round(0.5 * rate), rate);
    assert.ok(Math.abs(e4 - 329.6) < 3, `lead ${e4} Hz`);
    assert.ok(Math.abs(c3 - 130.8) < 1.5, `bass ${c3} Hz`);
  } finally {
    t.remove();
  }
});
