// "tilwick-cli publish" as a user runs it: the file lands where asked (a folder gets the
// project's cleaned name), the summary is printed, the ROM boots; a failed build writes nothing.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { existsSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { CLI, Machine, newProject, tempDir } from "./harness.js";

test("publish into a folder names the file after the project and the ROM boots", () => {
  const t = tempDir();
  try {
    const project = newProject(t.dir);
    project.meta.name = "../../evil/游戏";
    const path = join(t.dir, "p.json");
    writeFileSync(path, JSON.stringify(project));
    const out = execFileSync(CLI, ["publish", path, "-o", t.dir + "/", "--log"]).toString().trim().split("\n");
    const file = join(t.dir, ".._.._evil_游戏.nes");
    assert.equal(out.at(-1), `已导出 ${file}`);
    assert.equal(out.at(-2), "32784 字节 · iNES（Mapper 0）");
    assert.match(out[0], /^iNES 头：PRG 32KB/);
    assert.equal(out.at(-3), "手感：俯视移动按项目「玩家设置 · 物理」的走速 1 像素/帧（斜向 ×0.707），和编辑器「运行」同一套");
    const rom = readFileSync(file);
    assert.equal(rom.length, 32784);
    const m = new Machine(rom);
    m.frames(10);
    assert.ok(m.renderingOn());
    const palette = Array.from({ length: 32 }, (_, i) => rom[16 + 0xff00 - 0x8000 + i] & 0x3f);
    assert.deepEqual(m.palette().slice(1, 4).map((v) => v & 0x3f), palette.slice(1, 4));
    // Nothing left beside the project but the one file.
    assert.deepEqual(readdirSync(t.dir).sort(), [".._.._evil_游戏.nes", "new.json", "p.json"].sort());
  } finally {
    t.remove();
  }
});

test("a build that fails writes nothing and says why", () => {
  const t = tempDir();
  try {
    const project = newProject(t.dir);
    const path = join(t.dir, "p.json");
    writeFileSync(path, JSON.stringify(project));
    const nes = join(t.dir, "x.nes");
    const r = spawnSync(CLI, ["publish", path, "--scene", "nope", "-o", nes]);
    assert.equal(r.status, 1);
    assert.equal(r.stderr.toString().trim(), "工程里没有 ID 为「nope」的场景");
    assert.equal(r.stdout.length, 0);
    assert.equal(existsSync(nes), false);
  } finally {
    t.remove();
  }
});
