// Draws expressions of a tree with JSROOT's treeDraw and prints, per case, the histogram's
// bins (flow bins included, in ROOT's global bin order) and the labels of labelled axes,
// as one JSON array.
// Usage: node tree-draw.mjs JSROOT_PACKAGE_DIR FILE TREE CASES_JSON
//   CASES_JSON: [{"expr": "x>>h(10,0,10)", "cut": "y>0"}, ...]
import { pathToFileURL } from 'node:url';
import { join } from 'node:path';

const [jsrootDir, fileName, treeName, casesText] = process.argv.slice(2);
const jsroot = await import(pathToFileURL(join(jsrootDir, 'modules', 'main.mjs')).href);
const { treeDraw } = await import(pathToFileURL(join(jsrootDir, 'modules', 'tree.mjs')).href);

const file = await jsroot.openFile(fileName);
const cases = JSON.parse(casesText);
const out = [];
for (const c of cases) {
  try {
    // A tree is read afresh for each draw: treeDraw configures its branches for one.
    const tree = await file.readObject(treeName);
    const h = await treeDraw(tree, { expr: c.expr, cut: c.cut || '' });
    // Labelled axes: their labels by bin number (JSROOT orders the labels of strings itself).
    const labels = ax => (ax?.fLabels ? ax.fLabels.arr.map(s => s.fString) : null);
    out.push({ expr: c.expr, bins: Array.from(h.fArray), xlabels: labels(h.fXaxis), ylabels: labels(h.fYaxis) });
  } catch (e) {
    out.push({ expr: c.expr, error: String(e) });
  }
}
console.log(JSON.stringify(out));
