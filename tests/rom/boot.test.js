// Published ROMs boot in the emulator and show their scene: palette, patterns, scroll,
// the player's sprite and the variables after 10 frames, for every shape of scene.
import { test } from "node:test";
import assert from "node:assert/strict";
import { Machine, buildRom, newProject, tempDir } from "./harness.js";
import { checkScreen, shapeScene, shownCamera } from "./scenes.js";

const shapes = [
  { cols: 32, rows: 30, mode: "x" },
  { cols: 38, rows: 30, mode: "x" },
  { cols: 256, rows: 30, mode: "x" },
  { cols: 32, rows: 60, mode: "y" },
  { cols: 32, rows: 128, mode: "y" },
  { cols: 64, rows: 60, mode: "x", startEntity: true },
  { cols: 128, rows: 30, mode: "x", auto: true },
];

for (const shape of shapes) {
  test(`${shape.cols}x${shape.rows}${shape.startEntity ? " with a start entity" : ""}${shape.auto ? " scrolling by itself" : ""} boots`, () => {
    const t = tempDir();
    try {
      const project = newProject(t.dir, "--mode", "platformer");
      project.meta.vars = { coins: 7, hp: 300, lost: -1 };
      const scene = shapeScene(project, shape.cols, shape.rows);
      if (shape.startEntity) {
        scene.entities = [{ id: "en_start", name: "起点", spriteId: "coin", c: 40, r: 50, spawn: 3 }];
        scene.tiles[51 * shape.cols + 40] = "tree";  // ground under it: the player stands there
        project.meta.playerSetup.start = { sceneId: "", spawn: 3 };
      }
      if (shape.auto) scene.scroll = { dir: "right", speed: 1 };
      const b = buildRom(t.dir, project);
      const m = new Machine(b.rom, b.symbols);
      m.frames(9);
      const before = { x: m.word("camxL", "camxH"), y: m.word("camyL", "camyH") };
      m.frames(1);
      const prg = (a) => b.rom[16 + a - 0x8000];

      // Colour 0 of every palette shows the backdrop (the console mirrors those entries).
      const shownColours = (bytes) => bytes.map((v, i) => (i % 4 === 0 ? bytes[0] : v) & 0x3f);
      assert.deepEqual(shownColours(m.palette()), shownColours(Array.from({ length: 32 }, (_, i) => prg(0xff00 + i))));
      // Pattern tables as encoded, animated tiles showing their current frame.
      const chr = m.chr();
      const animated = new Map();
      for (let i = 0; i < m.peek("animN"); ++i) {
        const entry = Array.from({ length: 8 }, (_, k) => prg(0xc800 + 8 * i + k));
        animated.set(entry[2], { i, entry });
      }
      for (let tile = 0; tile < 512; ++tile) {
        const a = animated.get(tile);
        let source = tile;
        // An animated tile shows the frame last uploaded (animS; a newer one waits its turn).
        if (a && tile < 256) source = a.entry[4 + m.peek("animS", a.i)];
        for (let k = 0; k < 16; ++k) assert.equal(chr[tile * 16 + k], prg(0xd800 + source * 16 + k), `tile ${tile}`);
      }
      const cam = { x: m.word("camxL", "camxH"), y: m.word("camyL", "camyH") };
      const rowBase = shape.mode === "x" ? b.symbols.rowBase : 0;
      if (shape.mode === "x") assert.equal(cam.y, rowBase * 8);
      if (shape.startEntity) {
        assert.equal(m.word("pxl", "pxh"), 40 * 8);
        assert.equal(m.word("pyl", "pyh"), 50 * 8 - 1);
      }
      if (shape.auto) assert.ok(cam.x > 0, "the camera moves by itself");
      else if (shape.cols === 32 && shape.rows === 30) assert.deepEqual(cam, { x: 0, y: 0 });
      const shown = shownCamera(m, shape.mode, before);
      checkScreen(m, b.map, shape.mode, shown, rowBase);
      // The player's sprite at its slot.
      const slot = b.symbols.oamHero - 0x200;
      const oam = m.oam().slice(slot, slot + 4);
      const px = m.word("pxl", "pxh"), py = m.word("pyl", "pyh");
      assert.deepEqual(oam, [(py - shown.y) & 255, b.symbols.heroTile, b.symbols.heroAttr, (px - shown.x) & 255]);
      assert.ok(py - shown.y >= 0 && py - shown.y < 240, "the player is on screen");
      // Variables start from their initial values although the scene has no entities.
      assert.deepEqual([0, 1, 2].map((i) => m.peek("vars", i)), [7, 300 & 255, 255]);
    } finally {
      t.remove();
    }
  });
}

for (const mode of ["platformer", "topdown"]) {
  test(`a new ${mode} project as it comes boots and shows its scene at frame 60`, () => {
    const t = tempDir();
    try {
      const b = buildRom(t.dir, newProject(t.dir, "--mode", mode));
      const m = new Machine(b.rom, b.symbols);
      m.frames(59);
      const before = { x: m.word("camxL", "camxH"), y: m.word("camyL", "camyH") };
      m.frames(1);
      assert.ok(m.renderingOn());
      const sceneMode = b.map.rows > 30 && b.map.cols <= 32 ? "y" : "x";
      const shown = shownCamera(m, sceneMode, before);
      // A one-screen scene shows its status bar as a strip at the top of the background.
      const cells = /^hudCells = \$([0-9A-F]+)/m.exec(b.engine);
      const strip = cells && {
        tiles: Array.from({ length: parseInt(cells[1], 16) }, (_, i) => m.prg(b.symbols.hudbg + i)),
        attributes: Array.from({ length: 8 }, (_, i) => m.prg(b.symbols.hudbg + parseInt(cells[1], 16) + i)),
      };
      assert.equal(!!strip, b.map.cols <= 32 && b.map.rows <= 30, "the strip form exactly in a one-screen scene");
      checkScreen(m, b.map, sceneMode, shown, sceneMode === "x" ? b.symbols.rowBase : 0, mode, strip);
      const slot = b.symbols.oamHero - 0x200;
      const py = m.word("pyl", "pyh") - shown.y;
      assert.equal(m.oam()[slot], py & 255);
      assert.ok(py >= 0 && py < 240, "the player is on screen");
    } finally {
      t.remove();
    }
  });
}
