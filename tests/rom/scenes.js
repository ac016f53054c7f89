// Scene fixtures for the emulator tests, made from a new project, and the check that the
// screen shows the world the encoder wrote.
import assert from "node:assert/strict";

// A new project's scene resized to cols x rows with every column distinct (rows >= 2).
export function shapeScene(project, cols, rows, { keepEntities = false } = {}) {
  const images = project.assets.images.map((i) => i.id);
  const n = images.length;
  const scene = project.scenes[0];
  scene.cols = cols;
  scene.rows = rows;
  scene.tiles = [];
  for (let r = 0; r < rows; ++r) {
    for (let c = 0; c < cols; ++c) {
      let k;
      if (r === 0) k = c % n;
      else if (r === 1) k = Math.floor(c / n) % n;
      else k = (c * 7 + r * 13) % (n + 3);
      scene.tiles.push(k < n ? images[k] : null);
    }
  }
  if (!keepEntities) scene.entities = [];
  scene.ui = [];
  scene.spawn = { c: 2, r: Math.min(rows - 2, 10) };
  scene.scroll = { dir: "none", speed: 1 };
  project.meta.playerSetup.start = { sceneId: "", spawn: 0 };
  return scene;
}

// The camera the last picture was drawn with: the previous frame's camera, unless the last
// frame redrew the screen for the current one.
export function shownCamera(m, mode, previous) {
  const now = { x: m.word("camxL", "camxH"), y: m.word("camyL", "camyH") };
  const s = m.scroll();
  const matches = (c) =>
    mode === "x" ? (c.x & 511) === s.x : s.y === (Math.floor(c.y / 240) & 1) * 240 + (c.y % 240);
  if (previous && matches(previous)) return previous;
  assert.ok(matches(now), `scroll ${JSON.stringify(s)} is neither camera ${JSON.stringify(previous)} nor ${JSON.stringify(now)}`);
  return now;
}

function attrQuadrant(byte, row, col) {
  return (byte >> (((row >> 1) & 1) * 4 + ((col >> 1) & 1) * 2)) & 3;
}

// Every visible cell (through scroll and mirroring) against the encoded map; with `strip`
// ({ tiles, attributes }, a background status bar) the top of nametable 0 against the strip.
export function checkScreen(m, map, mode, cam, rowBase, label = "", strip = null) {
  const { cols, rows } = map;
  const bad = [];
  if (mode === "x") {
    const first = cam.x >> 3;
    const count = cam.x & 7 ? 33 : 32;
    for (let i = 0; i < count; ++i) {
      const wc = first + i;
      const nt = (wc >> 5) & 1;
      for (let j = 0; j < 30; ++j) {
        const wr = rowBase + j;
        const inside = wc < cols && wr < rows;
        let tile = inside ? map.tiles[wr * cols + wc] : 0;
        const arow = (rowBase >> 2) + (j >> 2);
        const acol = wc >> 2;
        let abyte = arow < map.attrRows && acol < map.attrCols ? map.attributes[arow * map.attrCols + acol] : 0;
        if (strip && nt === 0) {
          const at = j * 32 + (wc & 31);
          if (at < strip.tiles.length) tile = strip.tiles[at];
          if (j < 4) abyte = strip.attributes[(wc & 31) >> 2];
        }
        const got = m.cell(nt, wc & 31, j);
        if (got.tile !== tile || got.pal !== attrQuadrant(abyte, j, wc)) bad.push(`(${wc},${wr}) ${JSON.stringify(got)} want ${tile}/${attrQuadrant(abyte, j, wc)}`);
      }
    }
  } else {
    const first = cam.y >> 3;
    const count = cam.y & 7 ? 31 : 30;
    for (let j = 0; j < count; ++j) {
      const wr = first + j;
      const page = Math.floor(wr / 30);
      const nrow = wr % 30;
      const nt = (page & 1) * 2;
      for (let c = 0; c < 32; ++c) {
        const inside = c < cols && wr < rows;
        const tile = inside ? map.tiles[wr * cols + c] : 0;
        const arow = page * 8 + (nrow >> 2);
        const acol = c >> 2;
        const abyte = arow < map.pages * 8 && acol < map.attrCols ? map.pageAttributes[arow * map.attrCols + acol] : 0;
        const got = m.cell(nt, c, nrow);
        if (got.tile !== tile || got.pal !== attrQuadrant(abyte, nrow, c)) bad.push(`(${c},${wr}) ${JSON.stringify(got)} want ${tile}/${attrQuadrant(abyte, nrow, c)}`);
      }
    }
  }
  assert.deepEqual(bad.slice(0, 5), [], `${label} camera ${JSON.stringify(cam)}: ${bad.length} cells differ`);
}
