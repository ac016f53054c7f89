// Runs published ROMs in the jsnes emulator: builds a project with tilwick-cli, loads the
// .nes, steps frames with both controllers, and reads RAM by symbol, sprite memory, palette
// RAM, CHR RAM and the nametables through the cartridge's mirroring; every write to the
// sound chip is logged as { frame, address, value }.
import { NES, Controller } from "jsnes";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { deflateSync } from "node:zlib";

const BIN = process.env.TW_BIN_DIR || join(import.meta.dirname, "../../build/bin");
export const CLI = join(BIN, "tilwick-cli");

export function cli(...args) {
  return execFileSync(CLI, args, { maxBuffer: 64 << 20 });
}

// A fresh folder removed by the returned function.
export function tempDir() {
  const dir = mkdtempSync(join(tmpdir(), "tilwick-rom-"));
  return { dir, remove: () => rmSync(dir, { recursive: true, force: true }) };
}

// A new project from "tilwick-cli new", as an object.
export function newProject(dir, ...options) {
  const path = join(dir, "new.json");
  cli("new", path, ...options);
  return JSON.parse(readFileSync(path, "utf8"));
}

// "name = $XXXX" lines of "tilwick-cli asm --symbols".
function parseSymbols(text) {
  const symbols = {};
  for (const line of text.split("\n")) {
    const m = /^(\S+) = \$([0-9A-F]{4})$/.exec(line);
    if (m) symbols[m[1]] = parseInt(m[2], 16);
  }
  return symbols;
}

// Writes the project, builds its ROM and returns { rom, symbols, map, engine } where map is
// "encode --what map" of the published scene.
export function buildRom(dir, project, scene) {
  const path = join(dir, "project.json");
  writeFileSync(path, JSON.stringify(project));
  const sceneArgs = scene ? ["--scene", scene] : [];
  const nes = join(dir, "game.nes");
  const asm = join(dir, "engine.s");
  cli("publish", path, ...sceneArgs, "-o", nes);
  cli("engine", path, ...sceneArgs, "-o", asm);
  const symbols = parseSymbols(cli("asm", asm, "-o", join(dir, "engine.bin"), "--symbols").toString());
  const map = JSON.parse(cli("encode", path, ...sceneArgs, "--what", "map", "-o", "-").toString());
  return { rom: readFileSync(nes), symbols, map, engine: readFileSync(asm, "utf8"), path };
}

export const Buttons = {
  a: Controller.BUTTON_A,
  b: Controller.BUTTON_B,
  select: Controller.BUTTON_SELECT,
  start: Controller.BUTTON_START,
  up: Controller.BUTTON_UP,
  down: Controller.BUTTON_DOWN,
  left: Controller.BUTTON_LEFT,
  right: Controller.BUTTON_RIGHT,
};

export class Machine {
  constructor(rom, symbols = {}) {
    this.symbols = symbols;
    this.pixels = null;
    this.nes = new NES({ emulateSound: false, onFrame: (buffer) => (this.pixels = buffer) });
    this.nes.loadROM(rom);
    this.nes.ppu.clipToTvSize = false;  // the whole 256 x 240 picture
    // loadROM made a new sound chip: log the writes it is given from here on.
    this.apu = [];
    const papu = this.nes.papu;
    const writeReg = papu.writeReg.bind(papu);
    papu.writeReg = (address, value) => {
      this.apu.push({ frame: this.frameCount, address, value });
      writeReg(address, value);
    };
    this.held = { 1: new Set(), 2: new Set() };
    this.watches = new Map();
    this.frameCount = 0;
  }

  // Runs n frames holding the given buttons: { 1: ["right"], 2: ["a"] }.
  frames(n = 1, pads = {}) {
    for (const pad of [1, 2]) {
      const want = new Set(pads[pad] || []);
      for (const b of this.held[pad]) if (!want.has(b)) this.nes.buttonUp(pad, Buttons[b]);
      for (const b of want) if (!this.held[pad].has(b)) this.nes.buttonDown(pad, Buttons[b]);
      this.held[pad] = want;
    }
    for (let i = 0; i < n; ++i) {
      if (this.watches.size) {
        this.watchedFrame();
      } else {
        this.nes.frame();
        this.frameCount++;
      }
    }
  }

  // Calls fn(machine) whenever the CPU is about to run the instruction at `address` (a
  // symbol or a number); slower frames while any watch is set.
  watch(address, fn) {
    this.watches.set(this.address(address), fn);
  }
  // Runs `routine` as a subroutine the next time the CPU reaches `at` (default: the top of
  // the frame loop), with A = a, as if the program had called it there.
  callAt(routine, { a = 0, at = "main" } = {}) {
    const where = this.address(at), target = this.address(routine);
    const previous = this.watches.get(where);
    this.watch(where, (m) => {
      if (previous) previous(m);
      if (previous) this.watches.set(where, previous);
      else this.watches.delete(where);
      const cpu = m.nes.cpu;
      const back = (where - 1) & 0xffff;  // rts returns to back + 1
      cpu.push(back >> 8);
      cpu.push(back & 0xff);
      cpu.REG_ACC = a & 0xff;
      cpu.REG_PC = target;
      const atTarget = this.watches.get(target);  // runs next, so its watch is due now
      if (atTarget) atTarget(m);
    });
  }
  // The writes to one sound register, or to all when no address is given.
  apuWrites(address) {
    return address === undefined ? this.apu : this.apu.filter((w) => w.address === address);
  }
  // CPU cycles run so far (the emulator's own count, DMA stalls included). Prefer it to the
  // PPU position for timing: the PPU is only brought up to date when the CPU touches it.
  cpuCycles() {
    return this.nes.cpu.cycles;
  }
  // Where the PPU is now; cyclesSince(then) gives the CPU cycles since (under one frame).
  position() {
    return { line: this.nes.ppu.line, dot: this.nes.ppu.dot };
  }
  cyclesSince(then) {
    const dots = ((this.nes.ppu.line - then.line + 262) % 262) * 341 + (this.nes.ppu.dot - then.dot);
    return dots / 3;
  }
  watchedFrame() {
    const { nes } = this;
    nes.controllers[1].clock();
    nes.controllers[2].clock();
    nes.ppu.startFrame();
    while (!nes.ppu.frameEnded) {
      const fn = this.watches.get(nes.cpu.REG_PC);
      if (fn) fn(this);
      nes.cpu.emulate();
    }
    nes.ppu.frameEnded = false;
    this.frameCount++;
  }
  renderingOn() {
    return this.nes.ppu.f_bgVisibility === 1;
  }

  address(name) {
    if (typeof name === "number") return name;
    const a = this.symbols[name];
    if (a === undefined) throw new Error(`no symbol ${name}`);
    return a;
  }
  peek(name, offset = 0) {
    return this.nes.cpu.mem[(this.address(name) + offset) & 0x7ff];
  }
  poke(name, value, offset = 0) {
    this.nes.cpu.mem[(this.address(name) + offset) & 0x7ff] = value & 0xff;
  }
  word(lo, hi, offset = 0) {
    return this.peek(lo, offset) | (this.peek(hi, offset) << 8);
  }
  pokeWord(lo, hi, value, offset = 0) {
    this.poke(lo, value, offset);
    this.poke(hi, value >> 8, offset);
  }
  prg(address) {
    return this.nes.cpu.mem[address];
  }

  oam() {
    return Array.from(this.nes.ppu.spriteMem);
  }
  palette() {
    return Array.from(this.nes.ppu.vramMem.slice(0x3f00, 0x3f20));
  }
  chr() {
    return this.nes.ppu.vramMem.slice(0, 0x2000);
  }
  // A PPU address $2000-$2FFF read through the cartridge's mirroring.
  vram(address) {
    return this.nes.ppu.vramMem[this.nes.ppu.vramMirrorTable[address]];
  }
  // Tile and palette of cell (x, y) of logical nametable n (0-3).
  cell(n, x, y) {
    const base = 0x2000 + n * 0x400;
    const tile = this.vram(base + y * 32 + x);
    const attr = this.vram(base + 0x3c0 + (y >> 2) * 8 + (x >> 2));
    const shift = ((y >> 1) & 1) * 4 + ((x >> 1) & 1) * 2;
    return { tile, pal: (attr >> shift) & 3 };
  }
  // The scroll the PPU will show: x, y in the 512 x 480 nametable space.
  scroll() {
    const t = this.nes.ppu.vramTmpAddress;
    return {
      x: ((t >> 10) & 1) * 256 + (t & 31) * 8 + this.nes.ppu.fineX,
      y: ((t >> 11) & 1) * 240 + ((t >> 5) & 31) * 8 + ((t >> 12) & 7),
    };
  }
  // The last finished picture as a PNG: the whole 256 x 240, or the part { x, y, w, h },
  // each pixel drawn as scale x scale.
  png({ x = 0, y = 0, w = 256, h = 240, scale = 1 } = {}) {
    const width = w * scale, height = h * scale, stride = 1 + width * 3;
    const raw = Buffer.alloc(height * stride);
    for (let row = 0; row < height; ++row) {
      for (let col = 0; col < width; ++col) {
        const sx = x + Math.floor(col / scale), sy = y + Math.floor(row / scale);
        const c = this.pixels ? this.pixels[sy * 256 + sx] : 0;
        const at = row * stride + 1 + col * 3;
        raw[at] = c & 0xff;
        raw[at + 1] = (c >> 8) & 0xff;
        raw[at + 2] = (c >> 16) & 0xff;
      }
    }
    return encodePng(width, height, raw);
  }
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, "ascii");
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}
function encodePng(w, h, raw) {
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(w, 0);
  ihdr.writeUInt32BE(h, 4);
  ihdr[8] = 8;
  ihdr[9] = 2;
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", ihdr),
    chunk("IDAT", deflateSync(raw)),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}
