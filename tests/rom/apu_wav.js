// A small synthesizer of the sound chip's register writes: it plays a logged list of
// { frame, address, value } (the Machine's `apu` log) as the two pulses, the triangle and the
// noise would sound them, and writes a 16-bit mono WAV. Enough to hear and measure what a
// published ROM plays; the envelope, sweep and DMC units are not modelled (the engine keeps
// them off).
//
// As a program: node apu_wav.js PROJECT.json OUT.wav [--seconds 8] [--voices p1,p2,tri,drum]
// [--scene ID] builds the project's ROM, runs it in jsnes and renders what it wrote.
import { writeFileSync } from "node:fs";

const CPU = 1789773;
const FRAME_RATE = CPU / 29780.5;  // NTSC frames per second
const DUTY = [
  [0, 1, 0, 0, 0, 0, 0, 0],
  [0, 1, 1, 0, 0, 0, 0, 0],
  [0, 1, 1, 1, 1, 0, 0, 0],
  [1, 0, 0, 1, 1, 1, 1, 1],
];
const NOISE = [4, 8, 16, 32, 64, 96, 128, 160, 202, 254, 380, 508, 762, 1016, 2034, 4068];
const TRIANGLE = Array.from({ length: 32 }, (_, i) => (i < 16 ? 15 - i : i - 16));

// Samples in -1..1 of `frames` frames; `voices` picks among p1, p2, tri, drum.
export function renderApu(log, frames, { rate = 44100, voices = ["p1", "p2", "tri", "drum"] } = {}) {
  const want = new Set(voices);
  const reg = new Uint8Array(0x18);
  const pulses = [0, 1].map(() => ({ phase: 0, step: 0 }));
  const tri = { phase: 0, step: 0, counter: 0, reload: false };
  const noise = { acc: 0, lfsr: 1 };
  let enabled = 0;
  const total = Math.ceil((frames / FRAME_RATE) * rate);
  const out = new Float32Array(total);
  let next = 0;
  let quarter = 0;  // CPU cycles to the next quarter frame (the triangle's linear counter)
  const cyclesPerSample = CPU / rate;
  for (let s = 0; s < total; ++s) {
    const frame = (s / rate) * FRAME_RATE;
    while (next < log.length && log[next].frame <= frame) {
      const { address, value } = log[next++];
      reg[address - 0x4000] = value;
      if (address === 0x4015) enabled = value;
      if (address === 0x4003) pulses[0].step = 0;
      if (address === 0x4007) pulses[1].step = 0;
      if (address === 0x400b) tri.reload = true;
    }
    quarter -= cyclesPerSample;
    while (quarter <= 0) {
      quarter += CPU / 240;
      if (tri.reload) tri.counter = reg[8] & 0x7f;
      else if (tri.counter > 0) tri.counter--;
      if (!(reg[8] & 0x80)) tri.reload = false;
    }
    let pulseSum = 0;
    for (let k = 0; k < 2; ++k) {
      const base = 4 * k, p = pulses[k];
      const period = reg[base + 2] | ((reg[base + 3] & 7) << 8);
      if (!(enabled & (1 << k)) || period < 8 || !want.has(k ? "p2" : "p1")) continue;
      p.phase += cyclesPerSample / (2 * (period + 1));
      while (p.phase >= 1) (p.phase -= 1), (p.step = (p.step + 7) & 7);
      const volume = reg[base] & 15;
      pulseSum += DUTY[reg[base] >> 6][p.step] ? volume : 0;
    }
    let t = 0;
    const tperiod = reg[0x0a] | ((reg[0x0b] & 7) << 8);
    if (enabled & 4 && want.has("tri") && tperiod >= 2) {
      if (tri.counter > 0) {
        tri.phase += cyclesPerSample / (tperiod + 1);
        while (tri.phase >= 1) (tri.phase -= 1), (tri.step = (tri.step + 1) & 31);
      }
      t = TRIANGLE[tri.step];
    }
    let n = 0;
    if (enabled & 8 && want.has("drum")) {
      noise.acc += cyclesPerSample;  // the periods are in CPU cycles
      const np = NOISE[reg[0x0e] & 15];
      while (noise.acc >= np) {
        noise.acc -= np;
        const tap = reg[0x0e] & 0x80 ? 6 : 1;
        const bit = (noise.lfsr ^ (noise.lfsr >> tap)) & 1;
        noise.lfsr = (noise.lfsr >> 1) | (bit << 14);
      }
      n = noise.lfsr & 1 ? 0 : reg[0x0c] & 15;
    }
    const pulseOut = pulseSum ? 95.88 / (8128 / pulseSum + 100) : 0;
    const tndIn = t / 8227 + n / 12241;
    const tndOut = tndIn ? 159.79 / (1 / tndIn + 100) : 0;
    out[s] = pulseOut + tndOut;
  }
  // Take out the constant part (the chip's output never goes below 0) with a gentle high-pass.
  let prevIn = 0, prevOut = 0;
  for (let s = 0; s < total; ++s) {
    const y = out[s] - prevIn + 0.999 * prevOut;
    prevIn = out[s];
    out[s] = prevOut = y;
  }
  return out;
}

// 16-bit mono PCM.
export function wavBytes(samples, rate = 44100) {
  const data = Buffer.alloc(samples.length * 2);
  for (let i = 0; i < samples.length; ++i)
    data.writeInt16LE(Math.max(-32768, Math.min(32767, Math.round(samples[i] * 32767 * 1.5))), 2 * i);
  const head = Buffer.alloc(44);
  head.write("RIFF", 0, "ascii");
  head.writeUInt32LE(36 + data.length, 4);
  head.write("WAVEfmt ", 8, "ascii");
  head.writeUInt32LE(16, 16);
  head.writeUInt16LE(1, 20);
  head.writeUInt16LE(1, 22);
  head.writeUInt32LE(rate, 24);
  head.writeUInt32LE(rate * 2, 28);
  head.writeUInt16LE(2, 32);
  head.writeUInt16LE(16, 34);
  head.write("data", 36, "ascii");
  head.writeUInt32LE(data.length, 40);
  return Buffer.concat([head, data]);
}

// Periods per second of samples[from, to): rising crossings counted with a hysteresis of a
// fifth of the largest amplitude, so ripple around zero is not taken for a period.
export function crossingRate(samples, from, to, rate = 44100) {
  let peak = 0;
  for (let i = from; i < to; ++i) peak = Math.max(peak, Math.abs(samples[i]));
  const h = peak / 5;
  let first = -1, last = -1, count = 0, low = false;
  for (let i = from; i < to; ++i) {
    if (samples[i] < -h) low = true;
    else if (low && samples[i] > h) {
      low = false;
      if (first < 0) first = i;
      else (count++, (last = i));
    }
  }
  return count > 0 ? (count * rate) / (last - first) : 0;
}

if (process.argv[1] && import.meta.filename === process.argv[1]) {
  const { Machine, buildRom, tempDir } = await import("./harness.js");
  const { readFileSync } = await import("node:fs");
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const i = args.indexOf(name);
    return i >= 0 ? args.splice(i, 2)[1] : fallback;
  };
  const seconds = Number(option("--seconds", "8"));
  const voices = option("--voices", "p1,p2,tri,drum").split(",");
  const scene = option("--scene", undefined);
  const [projectPath, outPath] = args;
  if (!projectPath || !outPath) {
    console.error("用法：node apu_wav.js 工程.json 输出.wav [--seconds 8] [--voices p1,p2,tri,drum] [--scene ID]");
    process.exit(2);
  }
  const t = tempDir();
  try {
    const b = buildRom(t.dir, JSON.parse(readFileSync(projectPath, "utf8")), scene);
    const m = new Machine(b.rom, b.symbols);
    const frames = Math.round(seconds * FRAME_RATE);
    m.frames(frames);
    writeFileSync(outPath, wavBytes(renderApu(m.apu, frames, { voices })));
    console.log(`${outPath}：${frames} 帧，${m.apu.length} 次声音寄存器写入`);
  } finally {
    t.remove();
  }
}
