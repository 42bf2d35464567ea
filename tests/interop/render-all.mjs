// Draws every TCanvas of a ROOT file (directories included) with JSROOT, as SVG at the
// canvas's own size (fCw x fCh), one line a canvas: "name;cycle WIDTHxHEIGHT BYTES bytes".
// Exits non-zero when a canvas cannot be read or drawn, when a drawing is empty, or when
// JSROOT reports an error while doing so. With OUTDIR, each SVG is written there as
// NAME_CYCLE.svg for a look.
// Usage: node render-all.mjs JSROOT_PACKAGE_DIR FILE [OUTDIR]
import { pathToFileURL } from 'node:url';
import { join } from 'node:path';
import { writeFileSync } from 'node:fs';

const [jsrootDir, fileName, outDir] = process.argv.slice(2);
const errors = [];
console.error = (...args) => errors.push(args.join(' '));
const { openFile, makeSVG } = await import(pathToFileURL(join(jsrootDir, 'modules', 'main.mjs')).href);

let failed = false;
function fail(what) {
  failed = true;
  process.stdout.write(`FAIL ${what}\n`);
}

async function renderAll(dir, prefix) {
  for (const k of dir.fKeys) {
    const namecycle = `${k.fName};${k.fCycle}`;
    if (k.fClassName === 'TDirectory' || k.fClassName === 'TDirectoryFile') {
      await renderAll(await dir.readDirectory(namecycle), `${prefix}${k.fName}/`);
      continue;
    }
    if (k.fClassName !== 'TCanvas') continue;
    const where = prefix + namecycle;
    try {
      const before = errors.length;
      const canvas = await dir.readObject(namecycle);
      if (!canvas || canvas._typename !== 'TCanvas') { fail(`${where}: not read as a TCanvas`); continue; }
      const width = canvas.fCw, height = canvas.fCh;
      if (!(width > 0 && height > 0)) { fail(`${where}: canvas size ${width}x${height}`); continue; }
      const svg = await makeSVG({ object: canvas, option: '', width, height });
      if (typeof svg !== 'string' || !svg.includes('<svg') || !svg.includes('</svg>')) {
        fail(`${where}: empty drawing`);
        continue;
      }
      if (errors.length > before) { fail(`${where}: ${errors.slice(before).join(' | ')}`); continue; }
      if (outDir) writeFileSync(join(outDir, `${prefix}${k.fName}_${k.fCycle}.svg`.replaceAll('/', '_')), svg);
      process.stdout.write(`${where} ${width}x${height} ${svg.length} bytes\n`);
    } catch (e) {
      fail(`${where}: ${e && e.stack ? e.stack : e}`);
    }
  }
}

try {
  await renderAll(await openFile(fileName), '');
} catch (e) {
  fail(`${fileName}: ${e && e.stack ? e.stack : e}`);
}
process.exitCode = failed ? 1 : 0;
