// The three.js peer of the extruded-text benchmark: TextGeometry with a bevel for a string in a TrueType font,
// timed per glyph, with the vertex count before and after welding equal positions.
//
// Install once: `npm install` in this folder (three and opentype.js), or set KINEMORA_NODE_MODULES to a folder
// holding both. Usage:
//   node three-text.mjs <font.ttf> <text> <size> <depth> <bevel> <curveSegments> <bevelSegments> <repeats>
// Prints one line: RESULT <ms per glyph> <vertices> <welded vertices>.
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const modules = process.env.KINEMORA_NODE_MODULES || join(here, 'node_modules');
const load = (path) => import(pathToFileURL(join(modules, path)).href);
const THREE = await load('three/build/three.module.js');
const { Font } = await load('three/examples/jsm/loaders/FontLoader.js');
const { TextGeometry } = await load('three/examples/jsm/geometries/TextGeometry.js');
const { mergeVertices } = await load('three/examples/jsm/utils/BufferGeometryUtils.js');
const opentypeModule = await load('opentype.js/dist/opentype.mjs');
const opentype = opentypeModule.default ?? opentypeModule;

const [fontPath, text, size, depth, bevel, curveSegments, bevelSegments, repeats] = process.argv.slice(2);
const ttf = opentype.parse(readFileSync(fontPath).buffer);

// The typeface description TextGeometry reads: each glyph's outline as m/l/q/b commands in font units.
function typeface(font, characters) {
  const glyphs = {};
  for (const ch of new Set(characters)) {
    const glyph = font.charToGlyph(ch);
    const words = [];
    for (const c of glyph.path.commands) {
      if (c.type === 'M') words.push('m', c.x, c.y);
      else if (c.type === 'L') words.push('l', c.x, c.y);
      else if (c.type === 'Q') words.push('q', c.x, c.y, c.x1, c.y1);
      else if (c.type === 'C') words.push('b', c.x, c.y, c.x1, c.y1, c.x2, c.y2);
    }
    glyphs[ch] = { ha: glyph.advanceWidth, x_min: glyph.xMin, x_max: glyph.xMax, o: words.join(' ') };
  }
  return {
    glyphs,
    familyName: 'peer',
    resolution: font.unitsPerEm,
    boundingBox: { yMin: font.tables.head.yMin, yMax: font.tables.head.yMax },
    underlineThickness: font.tables.post.underlineThickness,
  };
}

const font = new Font(typeface(ttf, text));
const options = {
  font, size: Number(size), depth: Number(depth), curveSegments: Number(curveSegments), bevelEnabled: true,
  bevelThickness: Number(bevel), bevelSize: Number(bevel), bevelSegments: Number(bevelSegments),
};
const glyphCount = [...text].filter((c) => c !== ' ').length;
const times = [];
let geometry = null;
for (let r = 0; r < Number(repeats); ++r) {
  if (geometry) geometry.dispose();
  const start = process.hrtime.bigint();
  geometry = new TextGeometry(text, options);
  times.push(Number(process.hrtime.bigint() - start) / 1e6);
}
times.sort((a, b) => a - b);
const vertices = geometry.getAttribute('position').count;
const positions = new THREE.BufferGeometry();
positions.setAttribute('position', geometry.getAttribute('position'));
const welded = mergeVertices(positions).getAttribute('position').count;
console.log(`RESULT ${times[times.length >> 1] / glyphCount} ${vertices} ${welded}`);
