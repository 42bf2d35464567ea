// Lists a ROOT file's keys as JSROOT reads them, entering directories and reading every
// object, one line a key: depth-indented "class<TAB>name;cycle<TAB>what the object holds".
// Usage: node list-keys.mjs JSROOT_PACKAGE_DIR FILE
import { pathToFileURL } from 'node:url';
import { join } from 'node:path';

const [jsrootDir, fileName] = process.argv.slice(2);
const { openFile } = await import(pathToFileURL(join(jsrootDir, 'modules', 'main.mjs')).href);

function describe(obj) {
  if (obj === null || obj === undefined) return 'unreadable';
  if (obj._typename === 'TObjString') return obj.fString;
  if (obj._typename === 'TList') return `list of ${obj.arr.length}`;
  if ('fTitle' in obj) return obj.fTitle;
  return obj._typename;
}

async function list(dir, depth) {
  for (const k of dir.fKeys) {
    const pad = '  '.repeat(depth);
    const namecycle = `${k.fName};${k.fCycle}`;
    if (k.fClassName === 'TDirectory' || k.fClassName === 'TDirectoryFile') {
      console.log(`${pad}${k.fClassName}\t${namecycle}\tdirectory`);
      await list(await dir.readDirectory(namecycle), depth + 1);
    } else {
      console.log(`${pad}${k.fClassName}\t${namecycle}\t${describe(await dir.readObject(namecycle))}`);
    }
  }
}

const file = await openFile(fileName);
await list(file, 0);
